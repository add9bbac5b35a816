// Start-up without a display: the program's one failure path, run in a child process since it
// ends the process.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/hosted/framebuffer.h"
#include "platform/headless/headless.h"
#include "platform/headless/mouse_script.h"
#include "tests/app/scripted_run.h"

namespace {

int g_report_fd = -1;
int g_mouse_queries = 0;
Picture g_before;

// At exit, the child tells what it left behind: pixels changed since main began, whether the
// screen is open, and how often the mouse was asked.
void report() {
    const std::uint8_t* p = framebuffer_pixels();
    int drawn = 0;
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i) drawn += p[i] != g_before.px[static_cast<std::size_t>(i)];
    char line[96];
    const int n = std::snprintf(line, sizeof line, "drawn=%d open=%d queries=%d", drawn, headless_screen_open() ? 1 : 0,
                                g_mouse_queries);
    if (write(g_report_fd, line, static_cast<std::size_t>(n)) < 0) std::_Exit(99);
}

std::string read_all(int fd) {
    std::string s;
    char buf[256];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<std::size_t>(n));
    return s;
}

TEST(StartUpFailure, ReportsWaitsForOneKeyAndEndsWithStatus1) {
    int out[2], rep[2], in[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(rep), 0);
    ASSERT_EQ(pipe(in), 0);
    std::fflush(nullptr);  // what this process has yet to write must not reach the child's pipe
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(in[0], STDIN_FILENO);
        close(out[0]);
        close(rep[0]);
        close(in[1]);
        g_report_fd = rep[1];
        headless_runtime_reset();
        set_mouse_script([](const REGPACK&, MouseDriver&) { ++g_mouse_queries; });
        headless_fail_next_open("no display in this test");
        g_before = screen_picture();
        std::atexit(report);
        giornata_main();
        std::_Exit(42);  // never: grafica ends the process itself
    }
    close(out[1]);
    close(rep[1]);
    close(in[0]);
    // One key, and then more that must stay unread.
    ASSERT_EQ(write(in[1], "xyz", 3), 3);
    const std::string text = read_all(out[0]);
    const std::string what = read_all(rep[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(in[1]);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(text,
              "Graphics error: no graphics display could be opened: no display in this test\n"
              "Press any key to halt:");
    EXPECT_EQ(what, "drawn=0 open=0 queries=0");
}

TEST(StartUpFailure, EndOfInputCountsAsTheKey) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, STDIN_FILENO);
        dup2(devnull, STDOUT_FILENO);
        headless_runtime_reset();
        headless_fail_next_open("none");
        giornata_main();
        std::_Exit(42);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
