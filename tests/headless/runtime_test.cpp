// The headless machine's runtime: int 33h through the test's script to the driver, other
// interrupts untouched, the speaker and the clock as records.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/headless/mouse_script.h"

namespace {

class HeadlessRuntime : public ::testing::Test {
protected:
    void SetUp() override { headless_runtime_reset(); }
    void TearDown() override { headless_runtime_reset(); }
};

REGPACK marked(std::uint16_t ax) {
    return REGPACK{ax, 0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666, 0x7777, 0x8888, 0x9999};
}

TEST_F(HeadlessRuntime, OnlyInterrupt33hReachesTheDriver) {
    for (int n : {0x00, 0x10, 0x21, 0x32, 0x34, 0x133, -0x33}) {
        REGPACK r = marked(0x0000);  // a driver reset, were it the mouse
        const REGPACK before = r;
        intr(n, &r);
        EXPECT_EQ(std::memcmp(&r, &before, sizeof r), 0) << n;
    }
    REGPACK r = marked(0x0000);
    intr(0x33, &r);
    EXPECT_EQ(r.r_ax, 0xFFFF);
    EXPECT_EQ(r.r_bx, 3);
    EXPECT_EQ(r.r_flags, 0x9999);  // not an input, comes back as it was
    intr(0x33, nullptr);            // never a crash
}

TEST_F(HeadlessRuntime, TheScriptPlaysTheHandBeforeEachQueryIsServed) {
    std::vector<std::uint16_t> seen;
    set_mouse_script([&](const REGPACK& loaded, MouseDriver& d) {
        seen.push_back(loaded.r_ax);
        if (seen.size() == 2) {  // before the second query: a click at (300, 140)
            d.motion(300, 140);
            d.button_down(kMouseLeft);
            d.button_up(kMouseLeft);
        }
    });
    REGPACK r = marked(0x21);
    intr(0x33, &r);
    r = marked(0x03);
    intr(0x33, &r);
    EXPECT_EQ(r.r_cx, 300);
    EXPECT_EQ(r.r_dx, 140);
    EXPECT_EQ(r.r_bx, 0);  // released already
    r = marked(0x05);
    r.r_bx = 0;
    intr(0x33, &r);
    EXPECT_EQ(r.r_bx, 1);
    EXPECT_EQ((std::vector<std::uint16_t>{0x21, 0x03, 0x05}), seen);

    REGPACK other = marked(0x03);
    intr(0x10, &other);  // the script hears only the mouse
    EXPECT_EQ(seen.size(), 3u);

    set_mouse_script(nullptr);
    r = marked(0x03);
    intr(0x33, &r);
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(HeadlessRuntime, ScriptCanUninstallTheDriver) {
    set_mouse_script([](const REGPACK&, MouseDriver& d) { d.installed = false; });
    REGPACK r = marked(0x00);
    intr(0x33, &r);
    EXPECT_EQ(r.r_ax, 0);
    headless_runtime_reset();  // installed again
    intr(0x33, &r);
    EXPECT_EQ(r.r_ax, 0xFFFF);
}

TEST_F(HeadlessRuntime, ToneAndDelayAreRecordedOnAVirtualClock) {
    sound(440);
    delay(1000);
    sound(880);
    delay(250);
    nosound();
    delay(5);
    EXPECT_EQ(headless_clock_ms(), 1255u);
    const std::vector<ToneEvent> want = {{0, 440}, {1000, 880}, {1250, 0}};
    EXPECT_EQ(headless_tones(), want);
    headless_runtime_reset();
    EXPECT_EQ(headless_clock_ms(), 0u);
    EXPECT_TRUE(headless_tones().empty());
}

}  // namespace
