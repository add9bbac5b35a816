// What the headless machine shows after a hand, for the web tests to hold the canvas against:
// the unchanged program run with a scripted mouse, the screen after every loop turn written as
// RGB through the palette the program loaded.
//   web_expect OUT.rgb STEP...   STEP: PLACE:TURNS, PLACE one of day-, day+, month-, month+,
//                                year-, year+, away, close
// OUT.rgb holds one 640 x 480 x 3 frame per turn, after 0, 1, 2, ... turns. Standard output is
// one line of JSON: the number of frames and the driver's arrow, row by row.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/hosted/mouse_driver.h"
#include "platform/library/library.h"
#include "tests/app/scripted_run.h"

namespace {

bool parse(const char* arg, Step* step) {
    struct Place {
        const char* name;
        Hand hand;
        unsigned buttons;
    };
    static const Place places[] = {
        {"day-", kDayMinus, 0},     {"day+", kDayPlus, 0},   {"month-", kMonthMinus, 0}, {"month+", kMonthPlus, 0},
        {"year-", kYearMinus, 0},   {"year+", kYearPlus, 0}, {"away", kAway, 0},         {"close", kCloseBox, kLeft},
    };
    const char* colon = std::strchr(arg, ':');
    if (!colon) return false;
    const std::string name(arg, colon);
    int turns = 0;
    if (std::sscanf(colon + 1, "%d", &turns) != 1 || turns < 1 || turns > 1000) return false;
    for (const Place& p : places) {
        if (name == p.name) {
            *step = rest(p.hand, turns, p.buttons);
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Step> script;
    for (int i = 2; i < argc; ++i) {
        Step s{};
        if (!parse(argv[i], &s)) {
            std::fprintf(stderr, "web_expect: %s: not PLACE:TURNS\n", argv[i]);
            return 2;
        }
        script.push_back(s);
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: web_expect OUT.rgb PLACE:TURNS...\n");
        return 2;
    }
    Rgb8 colour[16] = {};
    const Recording run = run_giornata(script, true, {}, [&](std::size_t turns) {
        if (turns == 0)
            for (int i = 0; i < 16; ++i) colour[i] = shown_colour(i);
    });
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<std::uint8_t> rgb(kScreenWidth * kScreenHeight * 3);
    for (const Recording::Turn& t : run.turns) {
        for (std::size_t i = 0; i < t.screen->px.size(); ++i) {
            const Rgb8 c = colour[t.screen->px[i] & 15];
            rgb[3 * i] = c.r;
            rgb[3 * i + 1] = c.g;
            rgb[3 * i + 2] = c.b;
        }
        std::fwrite(rgb.data(), 1, rgb.size(), out);
    }
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::printf("{\"frames\": %zu, \"arrow\": [", run.turns.size());
    for (int r = 0; r < kCursorHeight; ++r) std::printf("%s\"%s\"", r ? ", " : "", kCursorBitmap[r]);
    std::printf("]}\n");
    return 0;
}
