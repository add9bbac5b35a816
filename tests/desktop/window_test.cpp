// The desktop machine in a real window on a virtual X display: the pointer as xdotool moves and
// clicks it reaches the driver, the window shows the framebuffer's colours, and the window's
// life (close button, closegraph, a new initgraph) behaves as a PC would.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/desktop/xvfb.h"

namespace {

using namespace std::chrono_literals;

// The window probe as a child process: one command line in, one reply line out.
class Probe {
public:
    // env: NAME=VALUE to set, or NAME alone to unset.
    Probe(const std::vector<std::string>& args, const std::vector<std::string>& env) {
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            dup2(err[1], STDERR_FILENO);
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
            // The sanitizer build: what the system's libraries keep is not ours to report.
            setenv("LSAN_OPTIONS", "suppressions=" LSAN_SUPPRESSIONS ":print_suppressions=0", 1);
            for (const std::string& e : env) {
                const auto eq = e.find('=');
                if (eq == std::string::npos) {
                    unsetenv(e.c_str());
                } else {
                    setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
                }
            }
            std::vector<char*> argv{const_cast<char*>(WINDOW_PROBE)};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(WINDOW_PROBE, argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        close(err[1]);
        in_ = in[1];
        out_ = out[0];
        err_ = err[0];
    }
    ~Probe() {
        if (in_ >= 0) close(in_);
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status_, 0);
        }
        close(out_);
        close(err_);
    }

    // The next line of its output, without the newline; "" after timeout or end.
    std::string line(std::chrono::milliseconds timeout = 10s) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const auto nl = buffer_.find('\n');
            if (nl != std::string::npos) {
                std::string l = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return l;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return "";
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return "";
            char buf[256];
            const ssize_t n = read(out_, buf, sizeof buf);
            if (n <= 0) return "";
            buffer_.append(buf, static_cast<size_t>(n));
        }
    }

    std::string ask(const std::string& command) {
        const std::string l = command + "\n";
        if (write(in_, l.data(), l.size()) != static_cast<ssize_t>(l.size())) return "";
        return line();
    }

    // Asks until the reply is want, for at most timeout: X events reach the window a little
    // after xdotool returns.
    std::string ask_until(const std::string& command, const std::string& want,
                          std::chrono::milliseconds timeout = 5s) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        std::string got;
        do {
            got = ask(command);
            if (got == want) break;
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < end);
        return got;
    }

    // Waits for the end; returns the wait status, or -1 after timeout.
    int wait(std::chrono::milliseconds timeout = 10s) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            if (waitpid(pid_, &status_, WNOHANG) == pid_) {
                ended_ = true;
                return status_;
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }

    std::string rest_of_output() { return buffer_ + drain(out_); }
    std::string errors() { return drain(err_); }

    void end_input() {
        close(in_);
        in_ = -1;
    }

    pid_t pid() const { return pid_; }

private:
    // What is written to fd until its end, or until timeout: a probe that does not end fails
    // the test rather than holding it for ever.
    static std::string drain(int fd, std::chrono::milliseconds timeout = 5s) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        std::string all;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd p{fd, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return all;
            char buf[256];
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) return all;
            all.append(buf, static_cast<size_t>(n));
        }
    }

    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    int status_ = 0;
    bool ended_ = false;
    std::string buffer_;
};

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Rgb& c) {
    return o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The X server's own picture of its screen, as ImageMagick's import takes it.
struct Shot {
    int w = 0, h = 0;
    std::string data;
    Rgb at(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return {-1, -1, -1};
        const size_t i = (static_cast<size_t>(y) * w + x) * 3;
        return {static_cast<unsigned char>(data[i]), static_cast<unsigned char>(data[i + 1]),
                static_cast<unsigned char>(data[i + 2])};
    }
};

Shot screenshot(const Xvfb& x) {
    Shot s;
    const std::string ppm = x.run("import -window root -depth 8 ppm:-");
    std::istringstream in(ppm);
    std::string magic;
    int maxval = 0;
    in >> magic >> s.w >> s.h >> maxval;
    in.get();
    if (magic != "P6" || maxval != 255) return Shot{};
    s.data = ppm.substr(static_cast<size_t>(in.tellg()));
    if (s.data.size() < static_cast<size_t>(s.w) * s.h * 3) return Shot{};
    return s;
}

// xdotool's --shell output as a map.
std::map<std::string, int> shell_values(const std::string& text) {
    std::map<std::string, int> v;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) {
        const auto eq = l.find('=');
        if (eq != std::string::npos) v[l.substr(0, eq)] = std::atoi(l.c_str() + eq + 1);
    }
    return v;
}

// Asks the window to close as a window manager's close button does.
bool send_close(const std::string& display, unsigned long window) {
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    const Status ok = XSendEvent(d, window, False, NoEventMask, &e);
    XSync(d, False);
    XCloseDisplay(d);
    return ok != 0;
}

class Window : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(x_.display().empty()) << "Xvfb did not start";
        probe_ = std::make_unique<Probe>(std::vector<std::string>{"window"},
                                         std::vector<std::string>{"DISPLAY=" + x_.display(), "WAYLAND_DISPLAY",
                                                                  "SDL_VIDEODRIVER", "SDL_RENDER_DRIVER"});
        ASSERT_EQ(probe_->line(), "ready") << probe_->errors();
        find_window();
    }

    void find_window() {
        int status = 0;
        const std::string ids = x_.run("xdotool search --sync --onlyvisible --name '^GIORNATA$'", &status);
        ASSERT_EQ(status, 0) << "no GIORNATA window appeared";
        window_ = std::stoul(ids);
        geometry();
    }

    void geometry() {
        auto g = shell_values(x_.run("xdotool getwindowgeometry --shell " + std::to_string(window_)));
        wx_ = g["X"];
        wy_ = g["Y"];
        ww_ = g["WIDTH"];
        wh_ = g["HEIGHT"];
    }

    // Puts the X pointer on the middle of screen pixel (sx, sy) at scale s with the letterbox
    // offset (ox, oy), in window pixels.
    void point(int sx, int sy, int s = 2, int ox = 0, int oy = 0) {
        move_to(wx_ + ox + sx * s + s / 2, wy_ + oy + sy * s + s / 2);
    }
    void move_to(int rx, int ry) {
        x_.run("xdotool mousemove --sync " + std::to_string(rx) + " " + std::to_string(ry));
    }
    void xdo(const std::string& what) { x_.run("xdotool " + what); }

    Rgb pixel(const Shot& s, int sx, int sy, int scale = 2, int ox = 0, int oy = 0, int dx = 0, int dy = 0) {
        return s.at(wx_ + ox + sx * scale + dx, wy_ + oy + sy * scale + dy);
    }

    Xvfb x_{1920, 1080};
    std::unique_ptr<Probe> probe_;
    unsigned long window_ = 0;
    int wx_ = 0, wy_ = 0, ww_ = 0, wh_ = 0;
};

TEST_F(Window, OpensAtTheLargestWholeScaleThatFitsTheDesktop) {
    EXPECT_EQ(ww_, 1280);
    EXPECT_EQ(wh_, 960);
}

TEST_F(Window, PointerPositionsReachTheDriverFlooredAndClamped) {
    point(100, 50);
    EXPECT_EQ(probe_->ask_until("q", "pos 100 50 0"), "pos 100 50 0");
    move_to(wx_ + 2 * 321, wy_ + 2 * 7 + 1);  // the left half of pixel 321 and the lower of row 7
    EXPECT_EQ(probe_->ask_until("q", "pos 321 7 0"), "pos 321 7 0");
    move_to(wx_ + ww_ - 1, wy_ + wh_ - 1);  // the window's last pixel is the screen's last
    EXPECT_EQ(probe_->ask_until("q", "pos 639 479 0"), "pos 639 479 0");
    move_to(wx_, wy_);
    EXPECT_EQ(probe_->ask_until("q", "pos 0 0 0"), "pos 0 0 0");
}

// Outside the window, over another client's window that takes the pointer's motion itself, the
// machine hears of a hand's move (a device's motion, which XTest makes; a warp is not one) only
// from XInput's raw motion: the driver still follows it along the nearest edge.
TEST_F(Window, AwayTheDriverFollowsTheHandOverAnotherWindow) {
    Display* d = XOpenDisplay(x_.display().c_str());
    ASSERT_NE(d, nullptr);
    const ::Window other = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, wx_ - 20, 1080, 0, 0, 0);
    XSelectInput(d, other, PointerMotionMask);
    XMapWindow(d, other);
    XSync(d, False);
    point(100, 200);
    ASSERT_EQ(probe_->ask_until("q", "pos 100 200 0"), "pos 100 200 0");
    for (const int y : {300, 150, 420}) {
        XTestFakeMotionEvent(d, -1, 40 + y / 10, wy_ + 2 * y + 1, CurrentTime);
        XSync(d, False);
        const std::string want = "pos 0 " + std::to_string(y) + " 0";
        EXPECT_EQ(probe_->ask_until("q", want), want) << "with the pointer at row " << y << " left of the window";
    }
    XDestroyWindow(d, other);
    XCloseDisplay(d);
}

TEST_F(Window, ButtonsCountInOrderAndDragsOutsideAreClamped) {
    // A click wholly between two queries: counted, the status word never shows it.
    point(300, 200);
    ASSERT_EQ(probe_->ask_until("q", "pos 300 200 0"), "pos 300 200 0");
    xdo("click 1");
    EXPECT_EQ(probe_->ask_until("press 0", "press 0 1 300 200"), "press 0 1 300 200");
    EXPECT_EQ(probe_->ask("release 0"), "release 0 1 300 200");
    EXPECT_EQ(probe_->ask("press 0"), "press 0 0 300 200");  // the count was cleared

    // The right button (X button 3) is the driver's button 1, the middle (2) its button 2.
    xdo("mousedown 3");
    EXPECT_EQ(probe_->ask_until("q", "pos 300 200 2"), "pos 300 200 2");
    xdo("click 2");
    EXPECT_EQ(probe_->ask_until("press 2", "press 2 1 300 200"), "press 2 1 300 200");
    EXPECT_EQ(probe_->ask("press 1"), "press 2 1 300 200");
    xdo("mouseup 3");
    EXPECT_EQ(probe_->ask_until("q", "pos 300 200 0"), "pos 300 200 0");

    // Held, the pointer leaves the window: positions still come and are clamped to the edge.
    point(200, 100);
    xdo("mousedown 1");
    ASSERT_EQ(probe_->ask_until("q", "pos 200 100 1"), "pos 200 100 1");
    move_to(wx_ - 150, wy_ + 2 * 100 + 1);
    EXPECT_EQ(probe_->ask_until("q", "pos 0 100 1"), "pos 0 100 1");
    move_to(wx_ + 400, wy_ + wh_ + 50);
    EXPECT_EQ(probe_->ask_until("q", "pos 200 479 1"), "pos 200 479 1");
    xdo("mouseup 1");
    EXPECT_EQ(probe_->ask_until("release 0", "release 0 1 200 479"), "release 0 1 200 479");
}

TEST_F(Window, PressesOutsideRightAfterAClickInsideLeaveNoButtonDown) {
    point(300, 270);
    xdo("mousedown 1");
    ASSERT_EQ(probe_->ask_until("q", "pos 300 270 1"), "pos 300 270 1");  // the press is read
    // While the program is busy elsewhere: the release inside, then a click of two buttons
    // outside the window, all before the program reads any of it.
    xdo("mouseup 1 mousemove " + std::to_string(wx_ / 2) + " " + std::to_string(wy_ + 300) +
        " mousedown 1 mousedown 3 sleep 0.1 mouseup 3 mouseup 1");
    EXPECT_EQ(probe_->ask_until("release 0", "release 0 1 300 270"), "release 0 1 300 270");
    EXPECT_EQ(probe_->ask("q").substr(0, 4), "pos ");
    EXPECT_EQ(probe_->ask("q").back(), '0') << "a button is still down";
    // And the next click inside is seen as the left button alone.
    point(100, 100);
    xdo("mousedown 1");
    EXPECT_EQ(probe_->ask_until("q", "pos 100 100 1"), "pos 100 100 1");
    xdo("mouseup 1");
}

TEST_F(Window, AReleaseThatNeverReachesTheWindowStillLetsTheButtonGo) {
    point(50, 60);
    xdo("mousedown 1");
    ASSERT_EQ(probe_->ask_until("q", "pos 50 60 1"), "pos 50 60 1");
    // The window vanishes under the held button (minimised, say): the X server ends its grab
    // and the release goes elsewhere.
    const std::string id = std::to_string(window_);
    xdo("windowunmap --sync " + id + " mouseup 1 windowmap --sync " + id);
    EXPECT_EQ(probe_->ask_until("q", "pos 50 60 0"), "pos 50 60 0");
    EXPECT_EQ(probe_->ask("release 0"), "release 0 1 50 60");
}

TEST_F(Window, OnlyInterrupt33hReachesTheDriver) {
    EXPECT_EQ(probe_->ask("int 10"), "unchanged");
    EXPECT_EQ(probe_->ask("int 32"), "unchanged");
    EXPECT_EQ(probe_->ask("int 33"), "changed");  // a reset: AX = FFFFh
}

TEST_F(Window, SetPositionMovesTheHostPointerThere) {
    point(10, 10);
    ASSERT_EQ(probe_->ask_until("q", "pos 10 10 0"), "pos 10 10 0");
    EXPECT_EQ(probe_->ask("set 200 100"), "ok");
    auto where = shell_values(x_.run("xdotool getmouselocation --shell"));
    EXPECT_EQ(where["X"], wx_ + 401);
    EXPECT_EQ(where["Y"], wy_ + 201);
    // The pointer event that the move causes lands on the same pixel: the two agree.
    EXPECT_EQ(probe_->ask_until("q", "pos 200 100 0", 1s), "pos 200 100 0");
}

TEST_F(Window, ShowsTheFramebufferThroughThePaletteWithTheCursorOnTop) {
    ASSERT_EQ(probe_->ask("frame"), "ok");
    Shot s = screenshot(x_);
    ASSERT_GT(s.w, 0);
    const Rgb orange{255, 130, 4}, blue{0, 0, 170}, white{255, 255, 255}, light_red{255, 85, 85}, black{0, 0, 0};
    // Every one of the scale x scale window pixels of a screen pixel shows it.
    for (int d = 0; d < 4; ++d) {
        EXPECT_EQ(pixel(s, 10, 10, 2, 0, 0, d & 1, d >> 1), orange);   // register loaded by setrgbpalette
        EXPECT_EQ(pixel(s, 49, 29, 2, 0, 0, d & 1, d >> 1), orange);
        EXPECT_EQ(pixel(s, 50, 29, 2, 0, 0, d & 1, d >> 1), black);    // just past the bar
        EXPECT_EQ(pixel(s, 60, 10, 2, 0, 0, d & 1, d >> 1), blue);     // the VGA default of entry 1
        EXPECT_EQ(pixel(s, 149, 29, 2, 0, 0, d & 1, d >> 1), white);   // entry 2 pointed at register 63
        EXPECT_EQ(pixel(s, 639, 479, 2, 0, 0, d & 1, d >> 1), light_red);
    }

    // The cursor: its tip and outline black, its body white, transparent elsewhere; the
    // framebuffer under it unchanged.
    EXPECT_EQ(probe_->ask("set 20 12"), "ok");
    EXPECT_EQ(probe_->ask("show"), "ok");
    s = screenshot(x_);
    EXPECT_EQ(pixel(s, 20, 12), black);
    EXPECT_EQ(pixel(s, 21, 14), white);
    EXPECT_EQ(pixel(s, 23, 12), orange);
    EXPECT_EQ(probe_->ask("get 20 12"), "pixel 6");
    EXPECT_EQ(probe_->ask("hide"), "ok");
    s = screenshot(x_);
    EXPECT_EQ(pixel(s, 20, 12), orange);
    EXPECT_EQ(pixel(s, 21, 14), orange);
}

TEST_F(Window, ResizedWindowIsLetterboxedAndThePointerMapsThroughIt) {
    xdo("windowsize " + std::to_string(window_) + " 1400 1000");
    for (int i = 0; i < 100 && ww_ != 1400; ++i) {
        std::this_thread::sleep_for(20ms);
        geometry();
    }
    ASSERT_EQ(ww_, 1400);
    ASSERT_EQ(probe_->ask("frame"), "ok");
    // At 2x the image is 1280 x 960: 60 columns of black at each side, 20 rows above and below.
    const int ox = 60, oy = 20;
    Rgb orange{}, edge{};
    for (int i = 0; i < 50; ++i) {  // the resize reaches the program at one of its calls
        const Shot s = screenshot(x_);
        orange = pixel(s, 10, 10, 2, ox, oy);
        edge = s.at(wx_ + ox - 1, wy_ + oy + 20);
        if (orange == Rgb{255, 130, 4}) break;
        probe_->ask("frame");
    }
    EXPECT_EQ(orange, (Rgb{255, 130, 4}));
    EXPECT_EQ(edge, (Rgb{0, 0, 0}));
    move_to(wx_ + 30, wy_ + 500);  // over the left bar
    EXPECT_EQ(probe_->ask_until("q", "pos 0 240 0"), "pos 0 240 0");
    point(639, 0, 2, ox, oy);
    EXPECT_EQ(probe_->ask_until("q", "pos 639 0 0"), "pos 639 0 0");
}

// Xvfb has no window manager to make a window fullscreen: the machine does it itself, and says so.
TEST_F(Window, AltEnterTogglesFullscreen) {
    xdo("windowfocus --sync " + std::to_string(window_));
    xdo("key alt+Return");
    EXPECT_EQ(probe_->ask_until("fullscreen", "fullscreen 1"), "fullscreen 1");
    xdo("key Return");  // Enter alone is no toggle
    xdo("key alt+Return");
    EXPECT_EQ(probe_->ask_until("fullscreen", "fullscreen 0"), "fullscreen 0");
    xdo("key Return");
    probe_->ask("frame");
    EXPECT_EQ(probe_->ask("fullscreen"), "fullscreen 0");
}

// As on a PC, the window is hardware beside the program: while the program counts and makes no
// platform call at all, the arrow follows the pointer, an uncovered window is drawn again and
// the close button ends the process.
TEST_F(Window, WhileTheProgramCountsTheWindowLivesOn) {
    const Rgb white{255, 255, 255}, black{0, 0, 0}, orange{255, 130, 4};
    point(100, 100);
    ASSERT_EQ(probe_->ask_until("q", "pos 100 100 0"), "pos 100 100 0");
    ASSERT_EQ(probe_->ask("show"), "ok");
    ASSERT_EQ(probe_->ask("count"), "counting");

    // The arrow's body is white one pixel right of its tip and two down; the screen is black.
    point(300, 200);
    Shot s;
    auto until = [&](auto seen) {
        const auto end = std::chrono::steady_clock::now() + 3s;
        do {
            s = screenshot(x_);
            if (seen()) return true;
        } while (std::chrono::steady_clock::now() < end);
        return false;
    };
    EXPECT_TRUE(until([&] { return pixel(s, 301, 202) == white && pixel(s, 101, 102) == black; }))
        << "the arrow did not follow the pointer: " << pixel(s, 301, 202) << " at the new place, "
        << pixel(s, 101, 102) << " at the old";

    // Unmapped and mapped again: what the X server shows there is gone until the window draws.
    const std::string id = std::to_string(window_);
    xdo("windowunmap --sync " + id);
    xdo("windowmap --sync " + id);
    EXPECT_TRUE(until([&] { return pixel(s, 10, 10) == orange && pixel(s, 301, 202) == white; }))
        << "the window was not drawn again: " << pixel(s, 10, 10);

    ASSERT_TRUE(send_close(x_.display(), window_));
    const int status = probe_->wait(5s);
    ASSERT_NE(status, -1) << "still running after the close button";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// The machine sleeps while nothing changes; the program's next drawing wakes it, with no
// platform call after it.
TEST_F(Window, ADrawingAfterAQuietSpellIsShownWhileTheProgramCounts) {
    ASSERT_EQ(probe_->ask("frame"), "ok");
    std::this_thread::sleep_for(1500ms);
    ASSERT_EQ(probe_->ask("mark"), "counting");
    const Rgb blue{0, 0, 170};
    Shot s;
    const auto end = std::chrono::steady_clock::now() + 3s;
    do s = screenshot(x_);
    while (pixel(s, 210, 310) != blue && std::chrono::steady_clock::now() < end);
    EXPECT_EQ(pixel(s, 210, 310), blue) << "the bar drawn is not on the window";
}

// The program's main returning with the window open ends the process, also when the machine
// has long had nothing to show.
TEST_F(Window, MainReturningAfterAQuietSpellEndsTheProcess) {
    ASSERT_EQ(probe_->ask("frame"), "ok");
    std::this_thread::sleep_for(1500ms);
    probe_->end_input();
    const int status = probe_->wait(5s);
    ASSERT_NE(status, -1) << "still running after main returned";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(Window, CloseButtonEndsTheProgramAtOnceWithStatusZero) {
    ASSERT_EQ(probe_->ask("spin"), "spinning");
    ASSERT_TRUE(send_close(x_.display(), window_));
    const int status = probe_->wait(5s);
    ASSERT_NE(status, -1) << "still running after the close button";
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(Window, PresentsAtMostOncePerRefreshAndOnlyWhenSomethingChanged) {
    // Xvfb reports no refresh rate: the machine takes 60 Hz, so 300 ms hold at most 19 frames.
    const std::string busy = probe_->ask("draw 300");
    const unsigned long drawn = std::stoul(busy.substr(busy.find(' ') + 1));
    EXPECT_GE(drawn, 3u) << busy;
    EXPECT_LE(drawn, 19u) << busy;
    probe_->ask("frame");  // the last change shown
    EXPECT_EQ(probe_->ask("idle 200"), "frames 0");
}

TEST_F(Window, CtrlCEndsTheProgramAsTheSignalDoes) {
    ASSERT_EQ(probe_->ask("spin"), "spinning");
    kill(probe_->pid(), SIGINT);
    const int status = probe_->wait(5s);
    ASSERT_NE(status, -1) << "SIGINT did not end the program";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
}

TEST_F(Window, ToneWithoutASoundCardIsSilenceNotAnError) {
    // Whether or not this machine has an audio device, the calls return and say nothing.
    EXPECT_EQ(probe_->ask("tone 440"), "ok");
    EXPECT_EQ(probe_->ask("tone 30000"), "ok");
    EXPECT_EQ(probe_->ask("q").substr(0, 4), "pos ");
    probe_->end_input();
    const int status = probe_->wait(5s);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(probe_->errors(), "");
}

// The probe's threads on one processor with two busy threads of ours: what SDL runs at the
// lowest priority there barely runs at all, and the process ends all the same. (Under the
// thread sanitizer, where SDL's look for a sound card is slow, the end once waited for it half a minute
// for such a thread.)
TEST_F(Window, ToneOnABusyMachineStillLetsTheProcessEnd) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    int cpu = CPU_SETSIZE - 1;
    while (cpu > 0 && !CPU_ISSET(cpu, &allowed)) --cpu;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    // Threads the probe starts later inherit this from the one that starts them.
    const std::string tasks = "/proc/" + std::to_string(probe_->pid()) + "/task";
    DIR* dir = opendir(tasks.c_str());
    ASSERT_NE(dir, nullptr);
    while (const dirent* e = readdir(dir))
        if (e->d_name[0] != '.') sched_setaffinity(std::atoi(e->d_name), sizeof one, &one);
    closedir(dir);
    std::atomic<bool> stop{false};
    std::vector<std::thread> busy;
    for (int i = 0; i < 2; ++i)
        busy.emplace_back([&] {
            pthread_setaffinity_np(pthread_self(), sizeof one, &one);
            while (!stop.load(std::memory_order_relaxed)) {
            }
        });
    EXPECT_EQ(probe_->ask("tone 440"), "ok");
    EXPECT_EQ(probe_->ask("q").substr(0, 4), "pos ");
    probe_->end_input();
    const int status = probe_->wait(10s);
    stop = true;
    for (std::thread& t : busy) t.join();
    ASSERT_NE(status, -1) << "still running 10 s after main returned";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(Window, ClosegraphClosesTheWindowAndInitgraphOpensANewOne) {
    ASSERT_EQ(probe_->ask("close"), "ok");
    int status = 0;
    x_.run("xdotool search --onlyvisible --name '^GIORNATA$'", &status);
    EXPECT_NE(status, 0) << "the window is still there after closegraph";
    ASSERT_EQ(probe_->ask("open"), "ok");
    find_window();
    EXPECT_EQ(ww_, 1280);
    ASSERT_EQ(probe_->ask("frame"), "ok");
    const Shot s = screenshot(x_);
    EXPECT_EQ(pixel(s, 10, 10), (Rgb{255, 130, 4}));
    // The driver kept its state across: it still answers, and the pointer still reaches it.
    point(5, 6);
    EXPECT_EQ(probe_->ask_until("q", "pos 5 6 0"), "pos 5 6 0");
}

// Without a display: the library's failure, with the reason, and no crash.
struct NoDisplayCase {
    const char* name;
    std::vector<std::string> env;
    int status;
    std::vector<std::string> says;
};

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, FailsWithAClearReason) {
    const NoDisplayCase& c = GetParam();
    Probe p({"nodisplay"}, c.env);
    const int status = p.wait(20s);
    ASSERT_NE(status, -1);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    const std::string out = p.rest_of_output();
    for (const std::string& s : c.says) EXPECT_NE(out.find(s), std::string::npos) << out;
    EXPECT_EQ(p.errors(), "");  // SDL says nothing on the terminal itself
}

INSTANTIATE_TEST_SUITE_P(
    Table, NoDisplay,
    ::testing::Values(
        NoDisplayCase{"no_display_variables",
                      {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                      1,
                      {"Graphics error: ", "neither DISPLAY nor WAYLAND_DISPLAY is set", "SDL: "}},
        NoDisplayCase{"empty_display_variables",
                      {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="},
                      1,
                      {"Graphics error: ", "neither DISPLAY nor WAYLAND_DISPLAY is set"}},
        NoDisplayCase{"display_nobody_serves",
                      {"DISPLAY=:4093", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                      1,
                      {"Graphics error: ", "SDL cannot reach the display"}},
        NoDisplayCase{"named_driver_that_does_not_exist",
                      {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=nosuchdriver"},
                      1,
                      {"Graphics error: ", "nosuchdriver"}},
        // A driver the environment names is taken, even one without a visible window.
        NoDisplayCase{"named_dummy_driver_is_accepted",
                      {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=dummy"},
                      0,
                      {}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
