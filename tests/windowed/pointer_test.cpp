// The core's pointer side with a machine of the test's own: where the driver goes while nobody
// points at the window, and the warp that follows the program's 04h.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/hosted/machine.h"
#include "platform/hosted/mouse_driver.h"
#include "platform/windowed/windowed.h"

// ---- The test's machine: a window of the case's size, the host pointer where the case puts it.
namespace {

struct FakeMachine {
    bool over = false;     // the pointer over the visible window
    bool known = true;     // the window system can say where the pointer is
    int where_x = 0, where_y = 0;
    int warps = 0;  // the machine thread's (the test's own) only
    int warp_x = -1, warp_y = -1;
} g_machine;

}  // namespace

int giornata_main() { return 0; }
bool machine_window_open(std::string*) { return true; }
void machine_window_close() {}
void machine_speaker_open() {}
void machine_wake() {}
bool machine_pointer_over_window() { return g_machine.over; }
bool machine_pointer_where(int* wx, int* wy) {
    *wx = g_machine.where_x;
    *wy = g_machine.where_y;
    return g_machine.known;
}
void machine_pointer_warp(int wx, int wy) {
    g_machine.warp_x = wx;
    g_machine.warp_y = wy;
    ++g_machine.warps;
}
FrameTarget machine_frame_target() { return {}; }
void machine_frame_put(const FrameRect*, int, bool) {}

namespace {

REGPACK int33(unsigned ax, unsigned cx = 0, unsigned dx = 0) {
    REGPACK r{};
    r.r_ax = static_cast<std::uint16_t>(ax);
    r.r_cx = static_cast<std::uint16_t>(cx);
    r.r_dx = static_cast<std::uint16_t>(dx);
    machine_int33(r);
    return r;
}

class Pointer : public ::testing::Test {
protected:
    void open(int w, int h) {
        g_machine = {};
        windowed_open(fit_viewport(w, h, w, h), 60);
    }
    void TearDown() override { windowed_close(); }
    // Where the driver is now, as int 33h 03h tells the program.
    std::pair<int, int> driver() {
        const REGPACK r = int33(0x03);
        return {static_cast<std::int16_t>(r.r_cx), static_cast<std::int16_t>(r.r_dx)};
    }
};

struct AwayCase {
    const char* name;
    int window_w, window_h;
    bool known;
    int wx, wy;          // the host pointer, window points
    int sx, sy;          // where the driver must go
};

class Away : public Pointer, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(Away, NobodyPointingTheDriverGoesWhereNothingSteps) {
    const AwayCase& c = GetParam();
    open(c.window_w, c.window_h);
    windowed_motion(200, 400);  // last seen over the window
    g_machine.known = c.known;
    g_machine.where_x = c.wx;
    g_machine.where_y = c.wy;
    windowed_pointer_over(false);
    EXPECT_EQ(driver(), std::make_pair(c.sx, c.sy));
    int wait = -1;
    EXPECT_TRUE(windowed_pointer_turn(&wait));  // and it keeps following, a refresh at a time
    EXPECT_GE(wait, 0);
    EXPECT_LE(wait, 16);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Away,
    ::testing::Values(
        // 1280 x 960 at 2x. Outside the window: clamped, which is already an edge.
        AwayCase{"right_of_the_window", 1280, 960, true, 1400, 500, 639, 250},
        AwayCase{"above_the_window", 1280, 960, true, 300, -40, 150, 0},
        // Over where the window is (another window covers it, or it is unmapped): the nearest
        // edge of the screen, here the top (150 rows against 300, 339 and 329).
        AwayCase{"over_it_but_covered", 1280, 960, true, 600, 300, 300, 0},
        AwayCase{"over_it_nearest_the_bottom", 1280, 960, true, 700, 940, 350, 479},
        // The window system cannot say: the last place seen (200, 400 points: 100, 200) to the
        // nearest edge, the left.
        AwayCase{"unknown_place", 1280, 960, false, 0, 0, 0, 200},
        // A 320 x 200 window showing the screen's middle: just right of it is still inside the
        // screen (490, 240), so to the nearest edge, the right.
        AwayCase{"right_of_a_small_window", 320, 200, true, 330, 100, 639, 240}),
    [](const auto& p) { return std::string(p.param.name); });

// A drag is the button's to follow: the pointer leaving with a button held moves nothing.
TEST_F(Pointer, ADragOutsideIsNotTakenToTheEdge) {
    open(1280, 960);
    windowed_button(kMouseLeft, true, 100, 60);
    g_machine.where_x = 2000;
    g_machine.where_y = 2000;
    windowed_pointer_over(false);
    int wait = -1;
    windowed_pointer_turn(&wait);
    EXPECT_EQ(driver(), std::make_pair(50, 30));
    windowed_button(kMouseLeft, false, 2000, 2000);  // the release, where the X server saw it
    EXPECT_EQ(driver(), std::make_pair(639, 479));
}

// 04h returns once the host pointer is over the pixel it named: the machine thread does the warp
// at its next turn. Not over the window, the pointer is not moved and 04h returns all the same.
TEST_F(Pointer, SetPositionWaitsForTheWarpOverTheWindow) {
    for (const bool over : {true, false}) {
        open(1280, 960);
        windowed_pointer_over(true);  // the core last heard the pointer come in
        g_machine.over = over;       // where the window system says it is when the warp is due
        std::atomic<bool> returned{false};
        std::thread program([&] {
            int33(0x04, 100, 50);
            returned = true;
        });
        for (int turns = 0; !returned && turns < 100000; ++turns) {
            int wait = -1;
            windowed_pointer_turn(&wait);
            std::this_thread::yield();
        }
        program.join();
        EXPECT_TRUE(returned);
        EXPECT_EQ(g_machine.warps, over ? 1 : 0) << "over " << over;
        if (over) {
            EXPECT_EQ(g_machine.warp_x, 201);  // the middle of screen pixel 100 at 2x
            EXPECT_EQ(g_machine.warp_y, 101);
        }
        EXPECT_EQ(driver(), std::make_pair(100, 50));
        windowed_close();
    }
}

// With the window closed nobody can move the pointer: 04h does not wait for it.
TEST(PointerClosed, SetPositionReturnsWithNoWindow) {
    g_machine = {};
    int33(0x04, 10, 20);
    EXPECT_EQ(g_machine.warps, 0);
}

}  // namespace
