// The text screen's one-key wait, shared by the desktop and headless machines.
#include <cerrno>
#include <csignal>
#include <cstdio>

#include <pthread.h>
#include <termios.h>
#include <unistd.h>

#include "platform/runtime.h"

namespace {

// The terminal as it was before getch made it raw, restored by a signal that arrives while the
// key is awaited, so neither Ctrl+C nor a kill leaves a shell without echo; and the one-key mode
// getch set. Every signal whose default is to end the process, and the two of job control.
termios g_saved, g_raw;
constexpr int kSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1,  SIGUSR2, SIGVTALRM,
                            SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,   SIGPWR,  SIGSTKFLT, SIGTSTP, SIGCONT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
struct sigaction g_old_actions[kSignalCount];

extern "C" void restore_and_reraise(int sig) {
    tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
    for (int i = 0; i < kSignalCount; ++i)
        if (kSignals[i] == sig) sigaction(sig, &g_old_actions[i], nullptr);
    raise(sig);
}

// Ctrl+Z: the shell gets the terminal back as it was, and the process stops as it would have.
// Continued (fg), or after any stop (SIGSTOP cannot be caught), the shell has set its own modes:
// one-key mode again.
extern "C" void stop_and_resume(int sig) {
    if (sig == SIGTSTP) {
        tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
        struct sigaction dfl = {}, ours = {};
        dfl.sa_handler = SIG_DFL;
        sigemptyset(&dfl.sa_mask);
        sigaction(SIGTSTP, &dfl, &ours);
        sigset_t tstp;
        sigemptyset(&tstp);
        sigaddset(&tstp, SIGTSTP);
        pthread_sigmask(SIG_UNBLOCK, &tstp, nullptr);
        raise(SIGTSTP);  // stops here until continued
        sigaction(SIGTSTP, &ours, nullptr);
    }
    tcsetattr(STDIN_FILENO, TCSANOW, &g_raw);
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
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &g_saved) != 0) {
        std::fflush(stdout);  // the prompt must be on the screen before we wait
        return read_byte();
    }

    g_raw = g_saved;
    g_raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);  // one key, unseen; Ctrl+C still signals
    g_raw.c_cc[VMIN] = 1;
    g_raw.c_cc[VTIME] = 0;

    // A signal the program was started with ignored (a job started in the background by a script,
    // nohup) stays ignored: caught, it would put the terminal back in line mode while we still wait.
    struct sigaction act = {};
    sigemptyset(&act.sa_mask);
    for (int i = 0; i < kSignalCount; ++i) {
        sigaction(kSignals[i], nullptr, &g_old_actions[i]);
        if (g_old_actions[i].sa_handler == SIG_IGN) continue;
        const bool job_control = kSignals[i] == SIGTSTP || kSignals[i] == SIGCONT;
        act.sa_handler = job_control ? stop_and_resume : restore_and_reraise;
        sigaction(kSignals[i], &act, nullptr);
    }

    // One-key mode before the prompt shows: a key pressed as soon as it is seen is neither echoed
    // nor held for Enter.
    tcsetattr(STDIN_FILENO, TCSANOW, &g_raw);
    std::fflush(stdout);
    const int key = read_byte();
    tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);

    for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &g_old_actions[i], nullptr);
    return key;
}
