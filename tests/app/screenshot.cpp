// The README's picture: the unchanged program on the headless machine, a few steps made with
// the scripted hand, the screen saved as PNG.  Usage: giornata_screenshot OUT.png
#include <cstdio>

#include "platform/hosted/framebuffer.h"
#include "tests/app/scripted_run.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    // From 17 March 1976: day "+" three times, month "+" twice, year "+" once: 20 May 1977.
    const std::vector<Step> script = {rest(kDayPlus, 3), rest(kMonthPlus, 2), rest(kYearPlus, 1), rest(kAway, 1),
                                      close_box()};
    bool saved = false;
    const Recording run = run_giornata(script, false, {}, [&](std::size_t turns) {
        if (turns == 7) saved = write_png(argv[1]);
    });
    if (!saved || run.status != 0 || run.ran_out) {
        std::fprintf(stderr, "%s: the run did not go as scripted\n", argv[0]);
        return 1;
    }
    std::printf("%s: %s %s %s, %s\n", argv[1], run.end.gi.c_str(), run.end.me.c_str(), run.end.an.c_str(),
                run.end.data.c_str());
    return 0;
}
