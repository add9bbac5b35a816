// The desktop machine as a test drives it: opens the window, draws a known pattern, then answers
// one command a line on standard input with one line on standard output.
#include <cstdio>
#include <cstring>

#include <chrono>

#include "platform/desktop/machine.h"
#include "platform/graphics.h"
#include "platform/runtime.h"

namespace {

REGPACK call(unsigned ax, unsigned bx = 0, unsigned cx = 0, unsigned dx = 0) {
    REGPACK r{};
    r.r_ax = static_cast<std::uint16_t>(ax);
    r.r_bx = static_cast<std::uint16_t>(bx);
    r.r_cx = static_cast<std::uint16_t>(cx);
    r.r_dx = static_cast<std::uint16_t>(dx);
    intr(0x33, &r);
    return r;
}

// Colours whose look the test knows: index 6 shows register 20, loaded here; index 1 the VGA
// default blue; index 2 pointed at register 63 (white); one pixel of index 12 in the corner.
void pattern() {
    setrgbpalette(20, 63, 32, 1);
    setpalette(2, 63);
    setfillstyle(SOLID_FILL, 6);
    bar(10, 10, 49, 29);
    setfillstyle(SOLID_FILL, 1);
    bar(60, 10, 99, 29);
    setfillstyle(SOLID_FILL, 2);
    bar(110, 10, 149, 29);
    putpixel(639, 479, 12);
}

bool open_graphics() {
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    const int code = graphresult();
    if (code != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(code));
        return false;
    }
    pattern();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc > 1 && std::strcmp(argv[1], "nodisplay") == 0) {
        // As the program does it: the message, then status 1.
        if (!open_graphics()) exit(1);
        closegraph();
        return 0;
    }
    if (!open_graphics()) return 1;
    call(0x00);
    printf("ready\n");
    char line[128];
    while (std::fgets(line, sizeof line, stdin)) {
        int a = 0, b = 0;
        if (line[0] == 'q') {
            const REGPACK r = call(0x03);
            printf("pos %d %d %d\n", r.r_cx, r.r_dx, r.r_bx);
        } else if (std::sscanf(line, "press %d", &a) == 1 || std::sscanf(line, "release %d", &b) == 1) {
            const bool press = line[0] == 'p';
            const REGPACK r = call(press ? 0x05 : 0x06, press ? a : b);
            printf("%s %d %d %d %d\n", press ? "press" : "release", r.r_ax, r.r_bx, r.r_cx, r.r_dx);
        } else if (std::sscanf(line, "set %d %d", &a, &b) == 2) {
            call(0x04, 0, a, b);
            delay(30);  // long enough for a frame
            printf("ok\n");
        } else if (std::sscanf(line, "get %d %d", &a, &b) == 2) {
            printf("pixel %u\n", getpixel(a, b));
        } else if (std::strncmp(line, "show", 4) == 0 || std::strncmp(line, "hide", 4) == 0) {
            call(line[0] == 's' ? 0x01 : 0x02);
            delay(30);
            printf("ok\n");
        } else if (unsigned vector = 0; std::sscanf(line, "int %x", &vector) == 1) {
            // Another interrupt with a mouse function loaded: the block comes back as it went.
            REGPACK r{0x0000, 1, 2, 3, 4, 5, 6, 7, 8, 9};
            const REGPACK before = r;
            intr(static_cast<int>(vector), &r);
            printf("%s\n", std::memcmp(&r, &before, sizeof r) == 0 ? "unchanged" : "changed");
        } else if (std::strncmp(line, "fullscreen", 10) == 0) {
            delay(10);  // a platform call: the keys are handled there
            printf("fullscreen %d\n", desktop_fullscreen() ? 1 : 0);
        } else if (std::strncmp(line, "frame", 5) == 0) {
            delay(30);  // a platform call after a refresh: whatever changed is on the window now
            printf("ok\n");
        } else if (std::strncmp(line, "close", 5) == 0) {
            closegraph();
            printf("ok\n");
        } else if (std::strncmp(line, "open", 4) == 0) {
            printf(open_graphics() ? "ok\n" : "failed\n");
        } else if (std::sscanf(line, "draw %d", &a) == 1) {
            // Draws without pause for a ms, then tells how many frames were shown meanwhile.
            const unsigned long before = desktop_frames_presented();
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(a);
            int n = 0;
            while (std::chrono::steady_clock::now() < end) {
                putpixel(n % 640, 200, n & 15);
                ++n;
            }
            printf("frames %lu\n", desktop_frames_presented() - before);
        } else if (std::sscanf(line, "idle %d", &a) == 1) {
            // Platform calls with nothing changed: nothing to show.
            const unsigned long before = desktop_frames_presented();
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(a);
            while (std::chrono::steady_clock::now() < end) getpixel(0, 0);
            printf("frames %lu\n", desktop_frames_presented() - before);
        } else if (std::sscanf(line, "tone %d", &a) == 1) {
            sound(static_cast<unsigned>(a));
            delay(50);
            nosound();
            printf("ok\n");
        } else if (std::strncmp(line, "spin", 4) == 0) {
            printf("spinning\n");
            for (;;) getpixel(0, 0);  // only the window's close button ends this
        } else {
            printf("what?\n");
        }
    }
    return 0;
}
