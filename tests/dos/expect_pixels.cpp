// The desktop's side of "same pixels on both machines": every scene drawn on the headless
// framebuffer and written as NAME.EXP (frame.h's layout) into the folder given, for the DOS test
// to compare with what it reads back from the VGA.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/hosted/framebuffer.h"
#include "platform/graphics.h"
#include "platform/library/library.h"
#include "tests/dos/frame.h"
#include "tests/dos/scenes.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    for (int i = 0; i < kSceneCount; ++i) {
        std::int16_t driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        if (graphresult() != grOk) {
            std::fprintf(stderr, "initgraph failed on the headless machine\n");
            return 1;
        }
        kScenes[i].draw();

        std::vector<std::uint8_t> frame(kFrameBytes, 0);
        const std::uint8_t* px = framebuffer_pixels();
        for (int at = 0; at < kFrameOffsets; ++at) {
            for (int bit = 0; bit < 8; ++bit) {
                const int index = px[at * 8 + bit];
                for (int plane = 0; plane < 4; ++plane)
                    if (index >> plane & 1) frame[at * 4 + plane] |= static_cast<std::uint8_t>(0x80 >> bit);
            }
        }
        for (int index = 0; index < 16; ++index) {
            const Rgb8 c = shown_colour(index);
            frame[kFramePlaneBytes + index * 3 + 0] = c.r;
            frame[kFramePlaneBytes + index * 3 + 1] = c.g;
            frame[kFramePlaneBytes + index * 3 + 2] = c.b;
        }
        closegraph();

        const std::string path = std::string(argv[1]) + "/" + kScenes[i].name + ".EXP";
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
