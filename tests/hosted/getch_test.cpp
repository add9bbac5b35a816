// getch in a child process: closed input, a pipe, and a terminal (a pseudo-terminal).
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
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

PtyChild spawn_on_pty() {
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
        dup2(slave, STDOUT_FILENO);
        dup2(slave, STDERR_FILENO);
        close(master);
        execl(probe(), probe(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return PtyChild{pid, master};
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

TEST(Getch, CtrlCWhileWaitingEndsAsTheSignalAndRestoresTheTerminal) {
    PtyChild c = spawn_on_pty();
    const std::string prompt = read_until(c.master, "halt:", 5000);
    ASSERT_NE(prompt.find("halt:"), std::string::npos) << prompt;
    EXPECT_EQ(write(c.master, "\x03", 1), 1);  // the terminal's interrupt key
    const int status = wait_child(c.pid, 5000);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
    termios t{};
    ASSERT_EQ(tcgetattr(c.master, &t), 0);
    EXPECT_TRUE(t.c_lflag & ICANON);
    EXPECT_TRUE(t.c_lflag & ECHO);
    close(c.master);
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
    usleep(200000);  // the job, continued, takes the terminal again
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
