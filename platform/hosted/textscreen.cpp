// The text screen's one-key wait, shared by the desktop and headless machines.
#include <cerrno>
#include <csignal>
#include <cstdio>

#include <termios.h>
#include <unistd.h>

#include "platform/runtime.h"

namespace {

// The terminal as it was before getch made it raw, restored by a signal that arrives while the
// key is awaited, so Ctrl+C never leaves a shell without echo.
termios g_saved;
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction g_old_actions[sizeof kSignals / sizeof kSignals[0]];

extern "C" void restore_and_reraise(int sig) {
    tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
    for (unsigned i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
        if (kSignals[i] == sig) sigaction(sig, &g_old_actions[i], nullptr);
    raise(sig);
}

int read_byte() {
    unsigned char c = 0;
    ssize_t n;
    do n = read(STDIN_FILENO, &c, 1);
    while (n < 0 && errno == EINTR);
    return n == 1 ? c : EOF;  // end of input or no input at all: that counts as the key
}

}  // namespace

int getch() {
    std::fflush(stdout);  // the prompt must be on the screen before we wait
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &g_saved) != 0) return read_byte();

    struct sigaction act = {};
    act.sa_handler = restore_and_reraise;
    sigemptyset(&act.sa_mask);
    for (unsigned i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
        sigaction(kSignals[i], &act, &g_old_actions[i]);

    termios raw = g_saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);  // one key, unseen; Ctrl+C still signals
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    const int key = read_byte();
    tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);

    for (unsigned i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
        sigaction(kSignals[i], &g_old_actions[i], nullptr);
    return key;
}
