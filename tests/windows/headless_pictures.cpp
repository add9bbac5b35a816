// What the headless machine shows after a hand rests on one place for 0, 1, ... TURNS loop turns:
// DIR/N.ppm, the screen through the palette as the window would show it. The window tests find
// among these the picture a window shows after the same hand, whose number of turns they cannot
// know.  Usage: windows_headless_pictures DIR X Y TURNS
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/hosted/framebuffer.h"
#include "platform/library/library.h"
#include "tests/app/scripted_run.h"

namespace {

bool write_ppm(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", kScreenWidth, kScreenHeight);
    const std::uint8_t* px = framebuffer_pixels();
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) {
        const Rgb8 c = shown_colour(px[i]);
        const unsigned char rgb[3] = {c.r, c.g, c.b};
        std::fwrite(rgb, 1, 3, f);
    }
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s DIR X Y TURNS\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]), turns = std::atoi(argv[4]);
    bool ok = true;
    const Recording run = run_giornata({rest({x, y}, turns), close_box()}, false, {}, [&](std::size_t n) {
        if (n <= static_cast<std::size_t>(turns)) ok = write_ppm(dir + "/" + std::to_string(n) + ".ppm") && ok;
    });
    if (!ok || run.status != 0 || run.ran_out) {
        std::fprintf(stderr, "%s: the run did not go as scripted, or a picture could not be written\n", argv[0]);
        return 1;
    }
    return 0;
}
