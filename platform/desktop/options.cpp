// The program's command line on the desktop: --help and --version answered, anything else
// refused, all before the window or the program starts. Linked into giornata only; the test
// programs built on the machine read their own arguments (desktop_argv).
#include <cstdio>
#include <cstring>

#include "platform/desktop/desktop.h"

namespace {

constexpr const char kUsage[] =
    "Usage: giornata [--help | --version]\n"
    "Tells the day of the week of a date, in a 640 x 480 window.\n"
    "\n"
    "The window opens with six \"-\" and \"+\" buttons and no date shown yet. Rest the\n"
    "pointer on one, no click needed, to step the day, the month or the year, from\n"
    "17 March 1976; the weekday appears in Italian. To quit, hold the left button down\n"
    "on the small grey box at the window's top-left corner until the window closes\n"
    "(about a tenth of a second on a current PC). The program keeps one processor\n"
    "core busy while it runs: it paces itself by counting, as it did on DOS.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n";

// What was written reached standard output (not a full disk, not a closed pipe).
int written() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    std::fputs("giornata: cannot write to standard output\n", stderr);
    return 1;
}

}  // namespace

int desktop_command_line(int argc, char** argv) {
    if (argc < 2) return -1;
    const char* arg = argv[1];
    if (argc == 2 && std::strcmp(arg, "--help") == 0) {
        std::fputs(kUsage, stdout);
        return written();
    }
    if (argc == 2 && std::strcmp(arg, "--version") == 0) {
        std::fputs("giornata " GIORNATA_VERSION "\n", stdout);
        return written();
    }
    if (argc > 2 && (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "--version") == 0)) {
        std::fprintf(stderr, "giornata: takes one option at most, but was also given '%s'\n", argv[2]);
    } else if (arg[0] == '-' && arg[1] != '\0') {
        std::fprintf(stderr, "giornata: unknown option '%s'\n", arg);
    } else {
        std::fprintf(stderr, "giornata: takes no arguments, but was given '%s'\n", arg);
    }
    std::fputs(kUsage, stderr);
    return 2;
}
