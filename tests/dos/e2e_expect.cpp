// The desktop's run of the end-to-end script (e2e.cpp's hand): the unchanged program on the
// headless machine, its screen and palette at the start of the close-box turn (nothing is drawn
// after it) written as E2E.EXP in frame.h's layout.
#include <cstdio>
#include <vector>

#include "platform/framebuffer/framebuffer.h"
#include "platform/library/library.h"
#include "tests/app/scripted_run.h"
#include "tests/dos/frame.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    constexpr std::size_t kCloseTurn = 5;
    std::vector<std::uint8_t> frame;
    const auto take = [&](std::size_t turn) {
        if (turn != kCloseTurn) return;
        frame.assign(kFrameBytes, 0);
        const std::uint8_t* px = framebuffer_pixels();
        for (int at = 0; at < kFrameOffsets; ++at)
            for (int bit = 0; bit < 8; ++bit)
                for (int plane = 0; plane < 4; ++plane)
                    if (px[at * 8 + bit] >> plane & 1) frame[at * 4 + plane] |= static_cast<std::uint8_t>(0x80 >> bit);
        for (int index = 0; index < 16; ++index) {
            const Rgb8 c = shown_colour(index);
            frame[kFramePlaneBytes + index * 3 + 0] = c.r;
            frame[kFramePlaneBytes + index * 3 + 1] = c.g;
            frame[kFramePlaneBytes + index * 3 + 2] = c.b;
        }
    };
    const Recording run = run_giornata({rest(kDayPlus, 3), rest(kYearMinus, 2), close_box()}, false, {}, take);
    if (run.status != 0 || frame.empty()) {
        std::fprintf(stderr, "the desktop run did not reach the close box (status %d)\n", run.status);
        return 1;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(frame.data(), 1, frame.size(), out) != frame.size() || std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
