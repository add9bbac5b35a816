// The emulated int 33h driver, register by register.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/hosted/mouse_driver.h"

namespace {

// Registers the functions must not touch carry marks, so a stray write shows.
REGPACK block(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0) {
    return REGPACK{ax, bx, cx, dx, 0xB0B0, 0x5151, 0xD1D1, 0xD5D5, 0xE5E5, 0xF1A6};
}

void expect_untouched_tail(const REGPACK& r) {
    EXPECT_EQ(r.r_bp, 0xB0B0);
    EXPECT_EQ(r.r_si, 0x5151);
    EXPECT_EQ(r.r_di, 0xD1D1);
    EXPECT_EQ(r.r_ds, 0xD5D5);
    EXPECT_EQ(r.r_es, 0xE5E5);
    EXPECT_EQ(r.r_flags, 0xF1A6);
}

// Plays a little script on the hardware side: "m x y" motion, "d b" button down, "u b" up,
// "q AX BX CX DX" a query whose results are thrown away (AX in hex, the others signed decimal).
void play(MouseDriver& d, const std::string& script) {
    std::istringstream in(script);
    std::string op;
    while (in >> op) {
        if (op == "m") {
            int x, y;
            in >> x >> y;
            d.motion(x, y);
        } else if (op == "d" || op == "u") {
            int b;
            in >> b;
            op == "d" ? d.button_down(b) : d.button_up(b);
        } else if (op == "q") {
            int ax, bx, cx, dx;
            in >> std::hex >> ax >> std::dec >> bx >> cx >> dx;
            REGPACK r = block(ax, bx, cx, dx);
            d.serve(r);
        } else {
            FAIL() << "bad script word " << op;
        }
    }
}

REGPACK query(MouseDriver& d, std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0,
              std::uint16_t dx = 0) {
    REGPACK r = block(ax, bx, cx, dx);
    d.serve(r);
    return r;
}

struct RegCase {
    const char* name;
    std::uint16_t in[4];   // AX BX CX DX loaded
    std::uint16_t out[4];  // AX BX CX DX stored back
};

// From a known state: the left button went down at (100, 50) and up at (120, 60), then the
// right button went down at (120, 60) and is still held.
class DriverRegisters : public ::testing::TestWithParam<RegCase> {};

TEST_P(DriverRegisters, EveryFunctionStoresOnlyItsResults) {
    const RegCase& c = GetParam();
    MouseDriver d;
    play(d, "q 0 0 0 0  m 100 50 d 0 m 120 60 u 0 d 1");
    REGPACK r = block(c.in[0], c.in[1], c.in[2], c.in[3]);
    d.serve(r);
    EXPECT_EQ(r.r_ax, c.out[0]);
    EXPECT_EQ(r.r_bx, c.out[1]);
    EXPECT_EQ(r.r_cx, c.out[2]);
    EXPECT_EQ(r.r_dx, c.out[3]);
    expect_untouched_tail(r);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DriverRegisters,
    ::testing::Values(
        RegCase{"reset", {0x00, 7, 8, 9}, {0xFFFF, 3, 8, 9}},
        RegCase{"software_reset", {0x21, 7, 8, 9}, {0xFFFF, 3, 8, 9}},
        RegCase{"show", {0x01, 7, 8, 9}, {0x01, 7, 8, 9}},
        RegCase{"hide", {0x02, 7, 8, 9}, {0x02, 7, 8, 9}},
        RegCase{"position", {0x03, 7, 8, 9}, {0x03, 2, 120, 60}},
        RegCase{"set_position", {0x04, 7, 8, 9}, {0x04, 7, 8, 9}},
        RegCase{"press_left", {0x05, 0, 8, 9}, {2, 1, 100, 50}},
        RegCase{"press_right", {0x05, 1, 8, 9}, {2, 1, 120, 60}},
        RegCase{"press_middle_never", {0x05, 2, 8, 9}, {2, 0, 0, 0}},
        RegCase{"press_no_such_button", {0x05, 9, 8, 9}, {2, 0, 0, 0}},
        RegCase{"release_left", {0x06, 0, 8, 9}, {2, 1, 120, 60}},
        RegCase{"release_right_held", {0x06, 1, 8, 9}, {2, 0, 0, 0}},
        RegCase{"release_no_such_button", {0x06, 0xFFFF, 8, 9}, {2, 0, 0, 0}},
        RegCase{"horizontal_range", {0x07, 7, 8, 9}, {0x07, 7, 8, 9}},
        RegCase{"vertical_range", {0x08, 7, 8, 9}, {0x08, 7, 8, 9}},
        // Functions this driver does not have leave everything as loaded.
        RegCase{"unknown_09", {0x09, 7, 8, 9}, {0x09, 7, 8, 9}},
        RegCase{"unknown_0b", {0x0B, 7, 8, 9}, {0x0B, 7, 8, 9}},
        RegCase{"unknown_20", {0x20, 7, 8, 9}, {0x20, 7, 8, 9}},
        RegCase{"unknown_22", {0x22, 7, 8, 9}, {0x22, 7, 8, 9}},
        RegCase{"unknown_0100", {0x0100, 7, 8, 9}, {0x0100, 7, 8, 9}},
        RegCase{"unknown_ffff", {0xFFFF, 7, 8, 9}, {0xFFFF, 7, 8, 9}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Driver, NotInstalledReturnsEveryRegisterAsLoaded) {
    MouseDriver d;
    d.installed = false;
    play(d, "m 100 50 d 0 u 0 d 1");
    for (std::uint16_t ax : {0x00, 0x21, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x33}) {
        REGPACK r = block(ax, 1, 2, 3);
        d.serve(r);
        EXPECT_EQ(r.r_ax, ax);
        EXPECT_EQ(r.r_bx, 1);
        EXPECT_EQ(r.r_cx, 2);
        EXPECT_EQ(r.r_dx, 3);
        expect_untouched_tail(r);
    }
    // What the mouse interface's callers then read: position (0, 0) from a zeroed block,
    // status words 5 and 6 from press and release queries.
    EXPECT_EQ(query(d, 0x03).r_cx, 0);
    EXPECT_EQ(query(d, 0x05).r_ax, 5);
    EXPECT_EQ(query(d, 0x06).r_ax, 6);
    EXPECT_EQ(query(d, 0x00).r_ax, 0);
}

struct CountCase {
    const char* name;
    const char* events;  // between the reset and the query
    std::uint16_t ax, bx;
    std::uint16_t status, count, x, y;
    std::uint16_t count_again;  // the same query once more, with nothing in between
};

class DriverCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(DriverCounts, CountsAndStatusFollowTheEventsInOrder) {
    const CountCase& c = GetParam();
    MouseDriver d;
    play(d, std::string("q 0 0 0 0 ") + c.events);
    const REGPACK r = query(d, c.ax, c.bx);
    EXPECT_EQ(r.r_ax, c.status);
    EXPECT_EQ(r.r_bx, c.count);
    EXPECT_EQ(r.r_cx, c.x);
    EXPECT_EQ(r.r_dx, c.y);
    EXPECT_EQ(query(d, c.ax, c.bx).r_bx, c.count_again);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DriverCounts,
    ::testing::Values(
        // A click wholly between two queries: both counts rise, the status word shows nothing.
        CountCase{"click_unseen_by_status_press", "m 10 20 d 0 u 0", 5, 0, 0, 1, 10, 20, 0},
        CountCase{"click_unseen_by_status_release", "m 10 20 d 0 u 0", 6, 0, 0, 1, 10, 20, 0},
        CountCase{"two_clicks_and_held", "m 1 2 d 0 u 0 m 3 4 d 0 u 0 m 5 6 d 0", 5, 0, 1, 3, 5, 6, 0},
        CountCase{"releases_of_two_clicks_and_held", "m 1 2 d 0 u 0 m 3 4 d 0 u 0 m 5 6 d 0", 6, 0, 1, 2, 3, 4, 0},
        CountCase{"press_positions_follow_motion", "m 10 10 d 2 m 30 40 u 2", 5, 2, 0, 1, 10, 10, 0},
        CountCase{"release_positions_follow_motion", "m 10 10 d 2 m 30 40 u 2", 6, 2, 0, 1, 30, 40, 0},
        // The hardware cannot press a held button again nor release a free one.
        CountCase{"repeated_down_counts_once", "d 1 d 1 d 1", 5, 1, 2, 1, 320, 240, 0},
        CountCase{"up_without_down_ignored", "u 0 u 0", 6, 0, 0, 0, 0, 0, 0},
        CountCase{"out_of_range_buttons_ignored", "d 3 d -1 u 3", 5, 0, 0, 0, 0, 0, 0},
        // A query of one kind and button clears only that count.
        CountCase{"press_query_keeps_release_count", "d 0 u 0 q 5 0 0 0", 6, 0, 0, 1, 320, 240, 0},
        CountCase{"left_query_keeps_right_count", "d 0 d 1 q 5 0 0 0", 5, 1, 3, 1, 320, 240, 0},
        CountCase{"status_word_all_three", "d 0 d 1 d 2", 5, 0, 7, 1, 320, 240, 0},
        // A press position is where the driver's cursor was, inside its ranges.
        CountCase{"press_position_clamped", "q 7 0 100 200 m 5 5 d 0", 5, 0, 1, 1, 100, 5, 0},
        // A reset clears counts and positions but the hand still holds the button.
        CountCase{"reset_clears_counts_not_buttons", "m 9 9 d 0 u 0 d 0 q 21 0 0 0", 5, 0, 1, 0, 0, 0, 0},
        CountCase{"press_after_reset_counts", "d 0 q 0 0 0 0 u 0 d 0", 5, 0, 1, 1, 320, 240, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Driver, CountsStopAtTheLargestPositiveInt) {
    MouseDriver d;
    for (int i = 0; i < 40000; ++i) {
        d.button_down(0);
        d.button_up(0);
    }
    EXPECT_EQ(query(d, 0x05, 0).r_bx, 0x7FFF);
    EXPECT_EQ(query(d, 0x06, 0).r_bx, 0x7FFF);
}

struct ShowCase {
    const char* name;
    const char* calls;  // 'r' reset 00h, 'w' software reset 21h, 's' show, 'h' hide
    bool visible;
    int changes;  // cursor_changed notifications along the way
};

int g_changes = 0;
void count_change() { ++g_changes; }

class DriverShowHide : public ::testing::TestWithParam<ShowCase> {};

TEST_P(DriverShowHide, CounterNestsAndNeverGoesAboveZero) {
    const ShowCase& c = GetParam();
    MouseDriver d;
    g_changes = 0;
    d.hooks.cursor_changed = count_change;
    for (const char* p = c.calls; *p; ++p) {
        const std::uint16_t ax = *p == 'r' ? 0x00 : *p == 'w' ? 0x21 : *p == 's' ? 0x01 : 0x02;
        query(d, ax);
    }
    EXPECT_EQ(d.cursor_visible(), c.visible);
    EXPECT_EQ(g_changes, c.changes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DriverShowHide,
    ::testing::Values(ShowCase{"hidden_after_reset", "r", false, 0},
                      ShowCase{"one_show", "rs", true, 1},
                      ShowCase{"show_stops_at_zero", "rsss", true, 1},
                      ShowCase{"show_stops_at_zero_then_hide", "rsssh", false, 2},
                      ShowCase{"two_hides_need_two_shows", "rshhs", false, 2},
                      ShowCase{"two_hides_two_shows", "rshhss", true, 3},
                      ShowCase{"reset_hides", "rsr", false, 2},
                      ShowCase{"software_reset_hides", "rsw", false, 2},
                      ShowCase{"reset_forgets_deep_hides", "rhhhhrs", true, 1}),
    [](const auto& p) { return std::string(p.param.name); });

struct RangeCase {
    const char* name;
    const char* script;  // after the reset
    int x, y;            // what 03h reports then
};

class DriverRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(DriverRanges, PositionStaysInsideTheRanges) {
    const RangeCase& c = GetParam();
    MouseDriver d;
    play(d, std::string("q 0 0 0 0 ") + c.script);
    const REGPACK r = query(d, 0x03);
    EXPECT_EQ(static_cast<std::int16_t>(r.r_cx), c.x);
    EXPECT_EQ(static_cast<std::int16_t>(r.r_dx), c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DriverRanges,
    ::testing::Values(
        RangeCase{"reset_centre", "", 320, 240},
        RangeCase{"set_position", "q 4 0 100 100", 100, 100},
        RangeCase{"set_position_past_screen", "q 4 0 700 500", 639, 479},
        RangeCase{"set_position_negative", "q 4 0 -1 -32768", 0, 0},
        RangeCase{"motion", "m 17 400", 17, 400},
        RangeCase{"motion_past_range", "q 7 0 100 200 q 8 0 50 60 m 0 479", 100, 60},
        RangeCase{"range_clamps_position_now", "q 7 0 0 99 q 8 0 300 400", 99, 300},
        RangeCase{"swapped_range", "q 7 0 200 100 m 250 0", 200, 0},
        RangeCase{"swapped_range_low_end", "q 7 0 200 100 m 50 0", 100, 0},
        RangeCase{"swapped_vertical_range", "q 8 0 60 50 m 0 0", 0, 50},
        RangeCase{"one_pixel_range", "q 7 0 5 5 q 8 0 7 7 m 600 400", 5, 7},
        RangeCase{"negative_range", "q 7 0 -10 -5 m 300 0", -5, 0},
        RangeCase{"range_past_screen", "q 7 0 0 2000 q 4 0 1500 0", 1500, 0},
        RangeCase{"set_position_clamped_to_range", "q 7 0 10 20 q 4 0 5 5", 10, 5},
        RangeCase{"reset_restores_ranges", "q 7 0 10 20 q 21 0 0 0 m 639 479", 639, 479}),
    [](const auto& p) { return std::string(p.param.name); });

std::vector<std::pair<int, int>> g_warps;
void record_warp(int x, int y) { g_warps.emplace_back(x, y); }

TEST(Driver, SetPositionAndResetMoveTheHostPointerInsideTheScreen) {
    MouseDriver d;
    g_warps.clear();
    d.hooks.warp = record_warp;
    play(d, "q 0 0 0 0 q 4 0 100 100 q 7 0 0 3000 q 4 0 2000 7 q 21 0 0 0");
    const std::vector<std::pair<int, int>> want = {{320, 240}, {100, 100}, {639, 7}, {320, 240}};
    EXPECT_EQ(g_warps, want);
    // Motion is the host pointer itself: it never warps.
    d.motion(5, 5);
    EXPECT_EQ(g_warps.size(), want.size());
}

TEST(Driver, ResetAndSoftwareResetLeaveTheSameState) {
    for (std::uint16_t ax : {0x00, 0x21}) {
        MouseDriver d;
        play(d, "q 7 0 10 20 q 8 0 30 40 q 1 0 0 0 m 15 35 d 0 u 0 d 2");
        query(d, ax);
        MouseDriver fresh;
        fresh.button[kMouseMiddle].down = true;  // still held by the hand
        SCOPED_TRACE(ax);
        EXPECT_EQ(d.x, fresh.x);
        EXPECT_EQ(d.y, fresh.y);
        EXPECT_EQ(d.min_x, fresh.min_x);
        EXPECT_EQ(d.max_x, fresh.max_x);
        EXPECT_EQ(d.min_y, fresh.min_y);
        EXPECT_EQ(d.max_y, fresh.max_y);
        EXPECT_EQ(d.shown, fresh.shown);
        EXPECT_EQ(d.status(), 4);
        for (int b = 0; b < kMouseButtons; ++b) {
            EXPECT_EQ(d.button[b].presses, 0);
            EXPECT_EQ(d.button[b].releases, 0);
        }
    }
}

TEST(Driver, CursorChangesAreReportedOnlyWhileShown) {
    MouseDriver d;
    g_changes = 0;
    d.hooks.cursor_changed = count_change;
    d.motion(10, 10);  // hidden: nothing to redraw
    EXPECT_EQ(g_changes, 0);
    query(d, 0x01);
    EXPECT_EQ(g_changes, 1);
    d.motion(10, 10);  // no move
    EXPECT_EQ(g_changes, 1);
    d.motion(11, 10);
    query(d, 0x04, 0, 50, 50);
    query(d, 0x07, 0, 0, 20);  // clamps x from 50 to 20
    query(d, 0x07, 0, 0, 639);  // no move
    EXPECT_EQ(g_changes, 4);
}

TEST(Driver, CursorBitmapHasItsTipAtTheHotSpot) {
    EXPECT_EQ(kCursorBitmap[0][0], 'X');
    for (int row = 0; row < kCursorHeight; ++row) {
        ASSERT_EQ(std::string(kCursorBitmap[row]).size(), static_cast<size_t>(kCursorWidth)) << row;
        for (int col = 0; col < kCursorWidth; ++col)
            EXPECT_NE(std::string(" X.").find(kCursorBitmap[row][col]), std::string::npos);
    }
}

}  // namespace
