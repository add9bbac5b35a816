// getch in a child process: closed input, a pipe, and a terminal (a pseudo-terminal).
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace {

const char* probe() { return GETCH_PROBE; }

// Reads what fd has until want appears, the fd closes or the time runs out.
std::string read_until(int fd, const std::string& want, int timeout_ms) {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (got.find(want) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buf[256];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        got.append(buf, static_cast<size_t>(n));
    }
    return got;
}

// Waits for the child at most timeout_ms; kills it if it is still there.
int wait_child(pid_t pid, int timeout_ms) {
    int status = 0;
    for (int waited = 0; waited < timeout_ms; waited += 10) {
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    ADD_FAILURE() << "the probe did not end in " << timeout_ms << " ms";
    return status;
}

struct Child {
    pid_t pid;
    int in;   // our end of its stdin, -1 when closed
    int out;  // our end of its stdout
};

// stdin_mode: "closed" (no fd 0 at all), "devnull", "pipe".
Child spawn(const std::string& stdin_mode) {
    int in_pipe[2] = {-1, -1}, out_pipe[2];
    if (stdin_mode == "pipe") {
        EXPECT_EQ(pipe(in_pipe), 0);
    }
    EXPECT_EQ(pipe(out_pipe), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out_pipe[1], STDOUT_FILENO);
        if (stdin_mode == "closed") {
            close(STDIN_FILENO);
        } else if (stdin_mode == "devnull") {
            const int fd = open("/dev/null", O_RDONLY);
            dup2(fd, STDIN_FILENO);
        } else {
            dup2(in_pipe[0], STDIN_FILENO);
            close(in_pipe[1]);
        }
        close(out_pipe[0]);
        execl(probe(), probe(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out_pipe[1]);
    if (in_pipe[0] >= 0) close(in_pipe[0]);
    return Child{pid, in_pipe[1], out_pipe[0]};
}

TEST(Getch, ClosedOrEmptyInputCountsAsAKeyAtOnce) {
    for (const char* mode : {"closed", "devnull"}) {
        SCOPED_TRACE(mode);
        Child c = spawn(mode);
        const std::string out = read_until(c.out, "echo=", 5000);
        const int status = wait_child(c.pid, 5000);
        close(c.out);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_NE(out.find("Press any key to halt:"), std::string::npos) << out;
        EXPECT_NE(out.find("key=-1 tty=0"), std::string::npos) << out;
    }
}

TEST(Getch, PromptIsFlushedBeforeTheWaitAndOneByteIsRead) {
    Child c = spawn("pipe");
    // Nothing written yet: the child is waiting, and the prompt must already be readable.
    const std::string prompt = read_until(c.out, "halt:", 5000);
    EXPECT_NE(prompt.find("Press any key to halt:"), std::string::npos) << prompt;
    EXPECT_EQ(write(c.in, "ab", 2), 2);
    const std::string out = read_until(c.out, "echo=", 5000);
    const int status = wait_child(c.pid, 5000);
    close(c.in);
    close(c.out);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(out.find("key=97 tty=0"), std::string::npos) << out;
}

// The probe on a pseudo-terminal of its own, as a shell would start it.
struct PtyChild {
    pid_t pid;
    int master;
};

// sigint_ignored: started with Ctrl+C ignored, as a script's background job is. out_fd: its
// stdout instead of the terminal.
PtyChild spawn_on_pty(bool sigint_ignored = false, int out_fd = -1) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    EXPECT_EQ(grantpt(master), 0);
    EXPECT_EQ(unlockpt(master), 0);
    const std::string slave_name = ptsname(master);
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        const int slave = open(slave_name.c_str(), O_RDWR);
        ioctl(slave, TIOCSCTTY, 0);
        dup2(slave, STDIN_FILENO);
        dup2(out_fd >= 0 ? out_fd : slave, STDOUT_FILENO);
        dup2(slave, STDERR_FILENO);
        close(master);
        signal(SIGINT, sigint_ignored ? SIG_IGN : SIG_DFL);  // whatever the test runner was given
        execl(probe(), probe(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return PtyChild{pid, master};
}

// Whether the terminal behind master is in one-key mode (no line editing, no echo).
bool one_key_mode(int master) {
    termios t{};
    return tcgetattr(master, &t) == 0 && !(t.c_lflag & ICANON) && !(t.c_lflag & ECHO);
}

// Waits until the terminal's one-key mode is `want`, at most timeout_ms; false if it never was.
bool wait_for_mode(int master, bool want, int timeout_ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (one_key_mode(master) != want) {
        if (std::chrono::steady_clock::now() >= end) return false;
        usleep(1000);
    }
    return true;
}

TEST(Getch, TerminalGivesOneKeyWithoutEnterUnechoedAndIsRestored) {
    PtyChild c = spawn_on_pty();
    const std::string prompt = read_until(c.master, "halt:", 5000);
    ASSERT_NE(prompt.find("halt:"), std::string::npos) << prompt;
    EXPECT_EQ(write(c.master, "q", 1), 1);  // no Enter
    const std::string out = read_until(c.master, "echo=", 5000);
    const int status = wait_child(c.pid, 5000);
    close(c.master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(out.find("key=113 tty=1 icanon=1 echo=1"), std::string::npos) << out;
    // The key itself was not echoed (the pty would have shown "q" before the report).
    EXPECT_EQ(out.find("q"), std::string::npos) << out;
}

// The prompt held back (its output blocked, as on a paused screen): the terminal must already be in
// one-key mode while it waits to be shown, or a key pressed the moment the prompt appears is echoed.
TEST(Getch, TerminalIsInOneKeyModeBeforeThePromptIsShown) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(fcntl(out[1], F_SETFL, O_NONBLOCK), 0);
    const std::string filler(4096, '.');
    while (write(out[1], filler.data(), filler.size()) > 0) {
    }
    ASSERT_EQ(errno, EAGAIN);
    ASSERT_EQ(fcntl(out[1], F_SETFL, 0), 0);  // the probe's own writes block
    PtyChild c = spawn_on_pty(false, out[1]);
    close(out[1]);
    EXPECT_TRUE(wait_for_mode(c.master, true, 5000)) << "not in one-key mode while the prompt waits";
    const std::string prompt = read_until(out[0], "halt:", 5000);
    ASSERT_NE(prompt.find("Press any key to halt:"), std::string::npos);
    EXPECT_EQ(write(c.master, "q", 1), 1);
    const std::string report = read_until(out[0], "echo=", 5000);
    const int status = wait_child(c.pid, 5000);
    close(out[0]);
    close(c.master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(report.find("key=113 tty=1 icanon=1 echo=1"), std::string::npos) << report;
}

TEST(Getch, CtrlCWhileWaitingEndsAsTheSignalAndRestoresTheTerminal) {
    PtyChild c = spawn_on_pty();
    const std::string prompt = read_until(c.master, "halt:", 5000);
    ASSERT_NE(prompt.find("halt:"), std::string::npos) << prompt;
    EXPECT_TRUE(one_key_mode(c.master));  // so that the mode after it shows the restoring
    EXPECT_EQ(write(c.master, "\x03", 1), 1);  // the terminal's interrupt key
    const int status = wait_child(c.pid, 5000);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
    termios t{};
    ASSERT_EQ(tcgetattr(c.master, &t), 0);
    EXPECT_TRUE(t.c_lflag & ICANON);
    EXPECT_TRUE(t.c_lflag & ECHO);
    close(c.master);
}

// Any signal that ends a process by default, sent while the key is awaited: the process ends by
// that signal and the terminal is back in line mode with echo.
TEST(Getch, AnEndingSignalWhileWaitingRestoresTheTerminal) {
    const int signals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2,
                           SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO, SIGPWR, SIGSTKFLT};
    for (const int sig : signals) {
        SCOPED_TRACE(strsignal(sig));
        PtyChild c = spawn_on_pty();
        const std::string prompt = read_until(c.master, "halt:", 5000);
        ASSERT_NE(prompt.find("halt:"), std::string::npos) << prompt;
        EXPECT_TRUE(one_key_mode(c.master));
        kill(c.pid, sig);
        const int status = wait_child(c.pid, 5000);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
        EXPECT_TRUE(wait_for_mode(c.master, false, 0)) << "the terminal was left in one-key mode";
        close(c.master);
    }
}

// Started with Ctrl+C ignored, the program goes on waiting, and the wait stays one key, unechoed.
TEST(Getch, CtrlCIgnoredFromTheStartLeavesTheWaitInOneKeyMode) {
    PtyChild c = spawn_on_pty(true);
    const std::string prompt = read_until(c.master, "halt:", 5000);
    ASSERT_NE(prompt.find("halt:"), std::string::npos) << prompt;
    EXPECT_EQ(write(c.master, "\x03", 1), 1);
    // Caught, the signal would put the terminal back in line mode at once; give it the time to.
    EXPECT_FALSE(wait_for_mode(c.master, false, 300)) << "Ctrl+C left the wait in line mode";
    EXPECT_EQ(write(c.master, "q", 1), 1);
    const std::string out = read_until(c.master, "echo=", 3000);
    if (out.find("echo=") == std::string::npos) {
        EXPECT_EQ(write(c.master, "\n", 1), 1);  // a line-mode wait ends at Enter
    }
    const int status = wait_child(c.pid, 5000);
    close(c.master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(out.find("key=113 tty=1 icanon=1 echo=1"), std::string::npos) << out;
    EXPECT_EQ(out.find("q"), std::string::npos) << "the key was echoed: " << out;
}

// Ctrl+Z and fg, with a small job-control shell between the test and the probe: the shell owns
// the terminal's session, runs the probe as a job in a process group of its own, and when the job
// stops it reports the terminal's modes, sets its own (line mode with echo, as a shell does) and
// continues the job in the foreground. The probe must have handed back the terminal as it found
// it when it stopped, and be in one-key mode again once continued.
TEST(Getch, CtrlZAndFgRestoreTheTerminalWhileStoppedAndOneKeyModeAfter) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string slave_name = ptsname(master);
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t shell = fork();
    if (shell == 0) {
        close(report[0]);
        setsid();
        const int slave = open(slave_name.c_str(), O_RDWR);
        ioctl(slave, TIOCSCTTY, 0);
        signal(SIGTTOU, SIG_IGN);  // the shell sets the terminal while the job has it
        const pid_t job = fork();
        if (job == 0) {
            setpgid(0, 0);
            signal(SIGTTOU, SIG_DFL);
            dup2(slave, STDIN_FILENO);
            dup2(slave, STDOUT_FILENO);
            dup2(slave, STDERR_FILENO);
            close(master);
            execl(probe(), probe(), static_cast<char*>(nullptr));
            _exit(127);
        }
        setpgid(job, job);
        tcsetpgrp(slave, job);
        int status = 0;
        std::string said;
        while (waitpid(job, &status, WUNTRACED) == job && WIFSTOPPED(status)) {
            tcsetpgrp(slave, getpgrp());
            termios t{};
            tcgetattr(slave, &t);
            said += "stopped icanon=" + std::to_string((t.c_lflag & ICANON) ? 1 : 0) +
                    " echo=" + std::to_string((t.c_lflag & ECHO) ? 1 : 0) + "\n";
            t.c_lflag |= ICANON | ECHO;
            tcsetattr(slave, TCSANOW, &t);
            tcsetpgrp(slave, job);
            kill(-job, SIGCONT);
            said += "continued\n";
            (void)!write(report[1], said.data(), said.size());
            said.clear();
        }
        said = "ended " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + "\n";
        (void)!write(report[1], said.data(), said.size());
        _exit(0);
    }
    close(report[1]);
    const std::string prompt = read_until(master, "halt:", 5000);
    ASSERT_NE(prompt.find("halt:"), std::string::npos) << prompt;
    EXPECT_EQ(write(master, "\x1a", 1), 1);  // the terminal's suspend key
    const std::string stop = read_until(report[0], "continued", 5000);
    EXPECT_NE(stop.find("stopped icanon=1 echo=1"), std::string::npos) << "the terminal while stopped: " << stop;
    // The job, continued, takes the terminal again and sets one-key mode over the shell's.
    EXPECT_TRUE(wait_for_mode(master, true, 5000)) << "not back in one-key mode after fg";
    EXPECT_EQ(write(master, "q", 1), 1);  // one key, no Enter
    const std::string out = read_until(master, "echo=", 3000);
    EXPECT_NE(out.find("key=113 tty=1 icanon=1 echo=1"), std::string::npos) << out;
    EXPECT_EQ(out.find("q"), std::string::npos) << "the key was echoed: " << out;
    if (out.find("echo=") == std::string::npos) {
        EXPECT_EQ(write(master, "\n", 1), 1);  // a line-mode wait ends at Enter
    }
    const std::string end = read_until(report[0], "ended", 5000);
    EXPECT_NE(end.find("ended 0"), std::string::npos) << end;
    wait_child(shell, 5000);
    close(report[0]);
    close(master);
}

}  // namespace
