// Start-up, shut-down, errors, the drawing state and the simple primitives.
#include "platform/graphics.h"
#include "platform/library/core.h"
#include "platform/library/library.h"
#include "platform/library/raster.h"
#include "platform/library/screen.h"
#include "platform/library/state.h"

namespace {

constexpr const char kNotDetected[] = "no graphics display could be opened";

// grNotDetected's message with the machine's reason appended, kept until the next initgraph.
char g_detect_message[160];

void append(char* out, int& at, int size, const char* s) {
    while (s && *s && at < size - 1) out[at++] = *s++;
    out[at] = 0;
}

void record_detect_failure(const char* why) {
    int at = 0;
    g_detect_message[0] = 0;
    append(g_detect_message, at, sizeof g_detect_message, kNotDetected);
    if (why && *why) {
        append(g_detect_message, at, sizeof g_detect_message, ": ");
        append(g_detect_message, at, sizeof g_detect_message, why);
    }
}

}  // namespace

bool graphics_open() { return g_library.open; }

void initgraph(std::int16_t* driver, std::int16_t* mode, const char*) {
    const int wanted = driver ? *driver : static_cast<int>(DETECT);
    if (wanted != DETECT && wanted != VGA) {
        library_fail(grNotDetected);
        record_detect_failure("only the VGA driver is available");
        if (driver) *driver = grNotDetected;
        return;
    }
    if (!g_library.open) {
        const char* why = nullptr;
        if (!screen_open(&why)) {
            library_fail(grNotDetected);
            record_detect_failure(why);
            if (driver) *driver = grNotDetected;
            return;
        }
    }
    // A fresh start whether or not the screen was open: same state as the first time.
    g_library = LibraryState{};
    g_library.open = true;
    palette_reset();
    screen_clear(0);
    if (driver) *driver = VGA;
    if (mode) *mode = VGAHI;
}

void closegraph() {
    if (!g_library.open) {
        library_fail(grNoInitGraph);
        return;
    }
    g_library.open = false;
    screen_close();
}

int graphresult() {
    const int code = g_library.error;
    g_library.error = grOk;
    return code;
}

const char* grapherrormsg(int code) {
    switch (code) {
        case grOk: return "no error";
        case grNoInitGraph: return "graphics not initialised (call initgraph)";
        case grNotDetected: return g_detect_message[0] ? g_detect_message : kNotDetected;
        case grNoFloodMem: return "out of flood fill memory";
        case grError: return "graphics error: argument not accepted";
        case grInvalidFont: return "invalid font number";
        default: return "unknown graphics error";
    }
}

void setcolor(int color) {
    g_library.colour = static_cast<std::uint8_t>(color & 15);
}

int getcolor() {
    return g_library.colour;
}

int getbkcolor() {
    return 0;
}

void setfillstyle(int pattern, int color) {
    if (pattern != EMPTY_FILL && pattern != SOLID_FILL) {
        library_fail(grError);
        return;
    }
    g_library.fill_pattern = static_cast<std::uint8_t>(pattern);
    g_library.fill_colour = static_cast<std::uint8_t>(color & 15);
}

void getfillsettings(fillsettingstype* info) {
    if (!info) return;
    info->pattern = g_library.fill_pattern;
    info->color = g_library.fill_colour;
}

void putpixel(int x, int y, int color) {
    if (!library_enter()) return;
    raster_pixel(x, y, static_cast<std::uint8_t>(color & 15));
}

unsigned getpixel(int x, int y) {
    if (!library_enter()) return 0;
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return 0;
    return screen_get(x, y);
}

void line(int x0, int y0, int x1, int y1) {
    if (!library_enter()) return;
    raster_line(x0, y0, x1, y1, g_library.colour);
}

void rectangle(int left, int top, int right, int bottom) {
    if (!library_enter()) return;
    const std::uint8_t c = g_library.colour;
    // Top and bottom as spans; the sides between them, so no pixel is set twice.
    raster_span(top, left, right, c);
    if (bottom != top) raster_span(bottom, left, right, c);
    const std::int64_t y0 = top < bottom ? top : bottom, y1 = top < bottom ? bottom : top;
    if (y1 - y0 < 2) return;
    const std::int64_t first = y0 + 1 < 0 ? 0 : y0 + 1;
    const std::int64_t last = y1 - 1 >= kScreenHeight ? kScreenHeight - 1 : y1 - 1;
    for (std::int64_t y = first; y <= last; ++y) {
        raster_pixel(left, static_cast<int>(y), c);
        raster_pixel(right, static_cast<int>(y), c);
    }
}

void bar(int left, int top, int right, int bottom) {
    if (!library_enter()) return;
    raster_fill(left, top, right, bottom, library_fill_colour());
}
