// Start-up, its one failure path (run in a child process, since it ends the process), and the
// tone.
#include <gtest/gtest.h>

#if !defined(_WIN32)  // the failure path runs in a child made by fork
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>

#include "graphics/grafica.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/headless/mouse_script.h"
#include "platform/library/library.h"
#include "tests/support/screen_test.h"

namespace {

TEST(Grafica, OpensTheScreenClearedWithTheLibrarysStartUpState) {
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
    const int colour = getcolor();
    fillsettingstype start{};
    getfillsettings(&start);
    setfillstyle(SOLID_FILL, 5);
    bar(0, 0, 639, 479);
    closegraph();

    grafica();
    EXPECT_TRUE(graphics_open());
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(getcolor(), colour);
    fillsettingstype fill{};
    getfillsettings(&fill);
    EXPECT_EQ(fill.pattern, start.pattern);
    EXPECT_EQ(fill.color, start.color);
    EXPECT_TRUE(pixels_not(screen_picture(), 0).empty());
    closegraph();
}

#if !defined(_WIN32)  // on Windows the real GIORNATA.EXE shows its failure path (tests/windows)
// What a child that calls grafica with a display that will not open leaves behind.
struct Outcome {
    std::string text_screen;  // its standard output
    bool exited = false;
    int status = -1;
    std::string at_exit;      // written by an exit handler: whether graphics was open, unread keys
};

int g_report_fd = -1;
constexpr const char* kWhy = "the test's display is off";

void report_at_exit() {
    std::string r = graphics_open() || headless_screen_open() ? "open;" : "closed;";
    char c;
    while (read(STDIN_FILENO, &c, 1) == 1) r += c;  // the keys grafica did not take
    (void)!write(g_report_fd, r.data(), r.size());
}

std::string read_all(int fd) {
    std::string s;
    char buf[256];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<std::size_t>(n));
    return s;
}

Outcome grafica_without_a_display(const std::string& keys) {
    int in[2], out[2], rep[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(rep) != 0) return {};
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        close(in[0]), close(in[1]), close(out[0]), close(out[1]), close(rep[0]);
        g_report_fd = rep[1];
        std::atexit(report_at_exit);
        headless_fail_next_open(kWhy);
        grafica();
        _exit(99);  // grafica came back: the failure path did not end the process
    }
    close(in[0]), close(out[1]), close(rep[1]);
    (void)!write(in[1], keys.data(), keys.size());
    close(in[1]);  // and then the end of input
    Outcome o;
    o.text_screen = read_all(out[0]);
    o.at_exit = read_all(rep[0]);
    close(out[0]), close(rep[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    o.exited = WIFEXITED(status);
    o.status = o.exited ? WEXITSTATUS(status) : -1;
    return o;
}

TEST(Grafica, WithoutADisplayReportsWaitsForOneKeyAndEndsWithStatusOne) {
    // The library's words for this failure, from the same failure here.
    headless_fail_next_open(kWhy);
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grNotDetected);
    const std::string message = std::string("Graphics error: ") + grapherrormsg(grNotDetected) +
                                "\nPress any key to halt:";
    struct Case {
        const char* keys;
        const char* unread;
    };
    const Case cases[] = {
        {"ab", "b"},   // one key taken, the next left
        {"\n\n", "\n"},
        {"", ""},      // the end of input counts as the key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "keys \"" << c.keys << "\"");
        const Outcome o = grafica_without_a_display(c.keys);
        EXPECT_TRUE(o.exited);
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.text_screen, message);
        EXPECT_EQ(o.at_exit, std::string("closed;") + c.unread) << "graphics open at exit, or keys taken";
    }
}
#endif

TEST(Beep, SoundsOneThousandHertzForOneHundredMilliseconds) {
    headless_runtime_reset();
    beep();
    const std::vector<ToneEvent> want = {{0, 1000}, {100, 0}};
    EXPECT_EQ(headless_tones(), want);
    EXPECT_EQ(headless_clock_ms(), 100u);
    beep();
    const std::vector<ToneEvent> twice = {{0, 1000}, {100, 0}, {100, 1000}, {200, 0}};
    EXPECT_EQ(headless_tones(), twice);
}

}  // namespace
