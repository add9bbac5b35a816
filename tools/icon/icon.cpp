// The desktop icon: the program's emblem, drawn by its own sigillo on the headless machine,
// cut out of the screen and scaled by whole pixels into a square icon with a transparent
// background. Usage: giornata_icon SIZE OUT.png
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "graphics/grafica.h"
#include "platform/hosted/framebuffer.h"
#include "platform/graphics.h"
#include "platform/library/library.h"

namespace {

// sigillo(x, y) draws in the 25-pixel square from (x - 29, y + 5) to (x - 5, y + 29).
constexpr int kSide = 25;
constexpr int kAnchorX = 100, kAnchorY = 100;
constexpr int kLeft = kAnchorX - 29, kTop = kAnchorY + 5;
constexpr int kBackdrop = 5;  // a colour the emblem does not use: what shows of it is transparent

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
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    for (int y = 0; y < kSide * scale; ++y) {
        for (int x = 0; x < kSide * scale; ++x) {
            const int index = pixels[(kTop + y / scale) * kScreenWidth + kLeft + x / scale];
            if (index == kBackdrop) continue;
            const Rgb8 c = shown_colour(index);
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(margin + y) * static_cast<std::size_t>(size) +
                                 static_cast<std::size_t>(margin + x)) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = 255;
        }
    }
    closegraph();
    return write_png_image(argv[2], size, size, true, rgba.data()) ? 0 : 1;
}
