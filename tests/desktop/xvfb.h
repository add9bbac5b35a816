// A virtual X display of the test's own, on a display number the server picks itself (so tests
// running at the same time never meet), and small helpers to run X tools against it.
#pragma once

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

class Xvfb {
public:
    // Starts Xvfb with one screen of width x height, 24-bit. display() is empty on failure.
    Xvfb(int width, int height) {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number once it accepts connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 10000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status;
            // A server that does not end within 5 s is killed: teardown never hangs.
            bool ended = false;
            for (int i = 0; i < 500 && !(ended = waitpid(pid_, &status, WNOHANG) == pid_); ++i) usleep(10000);
            if (!ended) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
            }
        }
    }
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;

    const std::string& display() const { return display_; }

    // Makes this server the display of this process and of every program it starts, so SDL finds
    // it and nothing else.
    void use() const {
        setenv("DISPLAY", display_.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
    }

    // Runs a shell command with DISPLAY set to this server, at most timeout_s seconds; returns its
    // standard output, and its exit status through *status.
    std::string run(const std::string& command, int* status = nullptr, int timeout_s = 10) const {
        const std::string full = "DISPLAY=" + display_ + " timeout " + std::to_string(timeout_s) + " " + command;
        std::string out;
        FILE* f = popen(full.c_str(), "r");
        if (!f) return out;
        char buf[512];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        const int rc = pclose(f);
        if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        return out;
    }

private:
    pid_t pid_ = -1;
    std::string display_;
};
