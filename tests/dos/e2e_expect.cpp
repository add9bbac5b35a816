// The desktop's runs of what the DOS launchers do, each screen and palette written in frame.h's
// layout:
//   e2e_expect FILE              the end-to-end script (e2e.cpp's hand), at the start of the
//                                close-box turn (nothing is drawn after it): E2E.EXP
//   e2e_expect --no-driver FILE  the program with no driver behind int 33h (nodriver.cpp),
//                                after a few loop turns: NODRV.EXP
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/giornata.h"
#include "platform/hosted/framebuffer.h"
#include "platform/headless/mouse_script.h"
#include "platform/library/library.h"
#include "tests/app/scripted_run.h"
#include "tests/dos/frame.h"

namespace {

std::vector<std::uint8_t> frame_now() {
    std::vector<std::uint8_t> frame(kFrameBytes, 0);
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
    return frame;
}

// The script ends on the close box: the screen as that turn begins.
int end_to_end(std::vector<std::uint8_t>& frame) {
    constexpr std::size_t kCloseTurn = 5;
    const auto take = [&](std::size_t turn) {
        if (turn == kCloseTurn) frame = frame_now();
    };
    return run_giornata({rest(kDayPlus, 3), rest(kYearMinus, 2), close_box()}, false, {}, take).status;
}

// No driver: int 33h answers nothing from the first call on. The loop cannot end by itself, so
// after two turns (six position queries each) the run is told to quit, as a test would end it.
int no_driver(std::vector<std::uint8_t>& frame) {
    constexpr int kTurns = 2;
    headless_runtime_reset();
    int queries = 0;
    set_mouse_script([&](const REGPACK& loaded, MouseDriver& driver) {
        driver.installed = false;
        if (loaded.r_ax == 0x03 && ++queries == 6 * kTurns + 1) {
            frame = frame_now();
            uscita = 1;
        }
    });
    const int status = giornata_main();
    set_mouse_script(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const bool nodriver = argc == 3 && std::strcmp(argv[1], "--no-driver") == 0;
    if (argc != 2 && !nodriver) {
        std::fprintf(stderr, "usage: %s [--no-driver] FILE\n", argv[0]);
        return 2;
    }
    const char* name = argv[argc - 1];
    std::vector<std::uint8_t> frame;
    const int status = nodriver ? no_driver(frame) : end_to_end(frame);
    if (status != 0 || frame.empty()) {
        std::fprintf(stderr, "the desktop run did not reach its last turn (status %d)\n", status);
        return 1;
    }
    std::FILE* out = std::fopen(name, "wb");
    if (!out || std::fwrite(frame.data(), 1, frame.size(), out) != frame.size() || std::fclose(out) != 0) {
        std::perror(name);
        return 1;
    }
    return 0;
}
