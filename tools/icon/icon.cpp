// The desktop icon: the program's emblem, drawn by its own sigillo on the headless machine,
// cut out of the screen and scaled by whole pixels into a square icon with a transparent
// background. Usage: giornata_icon SIZE OUT.png
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "graphics/grafica.h"
#include "platform/framebuffer/framebuffer.h"
#include "platform/graphics.h"
#include "platform/library/library.h"

namespace {

// sigillo(x, y) draws in the 25-pixel square from (x - 29, y + 5) to (x - 5, y + 29).
constexpr int kSide = 25;
constexpr int kAnchorX = 100, kAnchorY = 100;
constexpr int kLeft = kAnchorX - 29, kTop = kAnchorY + 5;
constexpr int kBackdrop = 5;  // a colour the emblem does not use: what shows of it is transparent

bool write_rgba(const char* path, int size, const std::vector<png_byte>& rgba) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) {
        std::perror(path);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(file);
        std::fprintf(stderr, "%s: libpng failed\n", path);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(size), static_cast<png_uint_32>(size), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < size; ++y)
        png_write_row(png, &rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(file) != 0) {
        std::perror(path);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SIZE OUT.png\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < kSide || size > 1024) {
        std::fprintf(stderr, "%s: size must be %d..1024\n", argv[0], kSide);
        return 2;
    }

    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    if (graphresult() != grOk) {
        std::fprintf(stderr, "%s: the headless screen did not open\n", argv[0]);
        return 1;
    }
    grafica_palette(0, 0);
    setfillstyle(SOLID_FILL, kBackdrop);
    bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    sigillo(kAnchorX, kAnchorY);

    // The largest whole-pixel scale that fits, centred.
    const int scale = size / kSide;
    const int margin = (size - kSide * scale) / 2;
    const std::uint8_t* pixels = framebuffer_pixels();
    std::vector<png_byte> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    for (int y = 0; y < kSide * scale; ++y) {
        for (int x = 0; x < kSide * scale; ++x) {
            const int index = pixels[(kTop + y / scale) * kScreenWidth + kLeft + x / scale];
            if (index == kBackdrop) continue;
            const Rgb8 c = shown_colour(index);
            png_byte* p = &rgba[(static_cast<std::size_t>(margin + y) * static_cast<std::size_t>(size) +
                                 static_cast<std::size_t>(margin + x)) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    }
    closegraph();
    return write_rgba(argv[2], size, rgba) ? 0 : 1;
}
