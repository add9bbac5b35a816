// The whole program on the headless machine: the unchanged main, a scripted hand on the mouse,
// and what the screen and the globals show after each loop turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/giornata.h"
#include "graphics/grafica.h"
#include "platform/graphics.h"
#include "platform/headless/mouse_script.h"
#include "platform/library/library.h"
#include "tests/app/scripted_run.h"
#include "tests/support/screen_test.h"

namespace {

// What the window looks like after start-up and then the given redraws.
Picture window_with(const std::function<void()>& redraws) {
    return reference_screen([&] {
        draw_start_up();
        redraws();
    });
}

enum Row { kDay = 140, kMonth = 180, kYear = 220 };
void value_box(Row row, const char* text) { opzione(240, row, row == kYear ? 46 : 30, text, 0); }
void weekday(const char* name) {
    setfillstyle(SOLID_FILL, 3);
    bar(190, 250, 330, 285);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    outtextxy(200, 250, name);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
}

TEST(EndToEnd, StartUpDrawsTheWindowTheEmblemAndSixButtonsOnly) {
    const Recording run = run_giornata({close_box()});
    ASSERT_EQ(run.turns.size(), 1u);
    ASSERT_TRUE(run.turns[0].screen);
    const Picture& s = *run.turns[0].screen;
    EXPECT_TRUE(same_picture(window_with([] {}), s));

    // No value box and no weekday yet: the client area's dark grey shows there.
    for (int y = 140; y <= 160; ++y)
        for (int x = 240; x <= 286; ++x) ASSERT_EQ(s.at(x, y + 0), 1) << x << "," << y;
    for (int y = 250; y <= 285; ++y)
        for (int x = 190; x <= 330; ++x) ASSERT_EQ(s.at(x, y), 1) << x << "," << y;
    // Outside the window and the emblem's square, the screen is as initgraph cleared it.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool window = x >= 160 && x <= 360 && y >= 80 && y <= 310;
            const bool emblem = x >= 331 && x <= 355 && y >= 85 && y <= 109;
            if (!window && !emblem) {
                ASSERT_EQ(s.at(x, y), 0) << x << "," << y;
            }
        }
    EXPECT_EQ(shown_colour(3), (Rgb8{scale6to8(42), scale6to8(42), scale6to8(42)})) << "the fixed palette";

    // The mouse: reset, placed at (100, 100), shown; and nothing of it at shut-down.
    EXPECT_EQ(run.start_x, 100);
    EXPECT_EQ(run.start_y, 100);
    EXPECT_TRUE(run.start_shown);
    ASSERT_GE(run.functions.size(), 3u);
    EXPECT_EQ(run.functions[0], 0x21);
    EXPECT_EQ(run.functions[1], 0x04);
    EXPECT_EQ(run.functions[2], 0x01);
    for (std::size_t i = 3; i < run.functions.size(); ++i)
        EXPECT_TRUE(run.functions[i] == 0x03 || run.functions[i] == 0x05) << "query " << i << ": " << run.functions[i];

    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.ran_out);
    EXPECT_FALSE(graphics_open()) << "closegraph before the end";
}

struct FirstHit {
    const char* name;
    Hand hand;
    Row row;
    const char* text;
    std::int16_t giorno, mese, anno;
    const char* weekday;
};

void PrintTo(const FirstHit& c, std::ostream* os) { *os << c.name; }

class FirstHitFromTheStartDate : public ::testing::TestWithParam<FirstHit> {};

TEST_P(FirstHitFromTheStartDate, StepsThatFieldAndNamesTheDay) {
    const FirstHit& c = GetParam();
    const Recording run = run_giornata({rest(c.hand, 1), close_box()});
    ASSERT_EQ(run.turns.size(), 2u);
    const Globals& g = run.after(1);
    EXPECT_EQ(g.giorno, c.giorno);
    EXPECT_EQ(g.mese, c.mese);
    EXPECT_EQ(g.anno, c.anno);
    EXPECT_EQ(g.data, c.weekday);
    EXPECT_EQ(g.ritardo, 0);
    // Only the changed field's box is drawn, then the weekday.
    EXPECT_TRUE(same_picture(window_with([&] {
        value_box(c.row, c.text);
        weekday(c.weekday);
    }), *run.turns[1].screen));
    EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EndToEnd, FirstHitFromTheStartDate,
    ::testing::Values(FirstHit{"DayPlus", kDayPlus, kDay, "18", 18, 3, 1976, "GIOVEDI'"},
                      FirstHit{"DayMinus", kDayMinus, kDay, "16", 16, 3, 1976, "MARTEDI'"},
                      FirstHit{"MonthPlus", kMonthPlus, kMonth, "4", 17, 4, 1976, "SABATO"},
                      FirstHit{"MonthMinus", kMonthMinus, kMonth, "2", 17, 2, 1976, "MARTEDI'"},
                      FirstHit{"YearPlus", kYearPlus, kYear, "1977", 17, 3, 1977, "GIOVEDI'"},
                      FirstHit{"YearMinus", kYearMinus, kYear, "1975", 17, 3, 1975, "LUNEDI'"}),
    [](const ::testing::TestParamInfo<FirstHit>& i) { return std::string(i.param.name); });

// A turn asks about the six buttons in their order, each with a query of its own, and steps a
// field as soon as its button is found, before the next is asked: a hand that is on the k-th
// button at the turn's k-th position query is found every time, and the date seen at each next
// query has taken that one step.
TEST(EndToEnd, ATurnAsksTheSixButtonsInOrderAndStepsEachAtOnce) {
    const Hand order[6] = {kDayMinus, kDayPlus, kMonthMinus, kMonthPlus, kYearMinus, kYearPlus};
    struct Date {
        std::int16_t giorno, mese, anno;
        bool operator==(const Date&) const = default;
    };
    std::vector<Date> seen;  // at each position query of the first turn, then at its press test
    headless_runtime_reset();
    uscita = ritardo = 0;
    giorno = 17, mese = 3, anno = 1976;
    int position_queries = 0;
    set_mouse_script([&](const REGPACK& loaded, MouseDriver& driver) {
        if (uscita || (loaded.r_ax != 3 && loaded.r_ax != 5)) return;
        seen.push_back({giorno, mese, anno});
        if (loaded.r_ax == 5) {
            uscita = 1;  // one turn is enough
            return;
        }
        const Hand& h = order[position_queries++ % 6];
        driver.motion(h.x, h.y);
    });
    EXPECT_EQ(giornata_main(), 0);
    set_mouse_script(nullptr);
    const std::vector<Date> want = {{17, 3, 1976}, {16, 3, 1976}, {17, 3, 1976}, {17, 2, 1976},
                                    {17, 3, 1976}, {17, 3, 1975}, {17, 3, 1976}};
    EXPECT_EQ(seen, want);
}

TEST(EndToEnd, RestingOnAButtonStepsOncePerLoopTurn) {
    const int turns = 16;
    const Recording run = run_giornata({rest(kDayPlus, turns), close_box()});
    ASSERT_FALSE(run.ran_out);
    ASSERT_EQ(run.turns.size(), static_cast<std::size_t>(turns + 1));
    for (int k = 1; k <= turns; ++k) {
        const int expected = (17 + k - 1) % 31 + 1;  // 18 .. 31, then 1, 2: the month never moves
        EXPECT_EQ(run.after(k).giorno, expected) << "after " << k << " turns";
        EXPECT_EQ(run.after(k).gi, std::to_string(expected));
        EXPECT_EQ(run.after(k).mese, 3);
    }
    EXPECT_EQ(run.after(turns).data, "MARTEDI'");  // 2 March 1976
    EXPECT_TRUE(same_picture(window_with([] {
        value_box(kDay, "2");
        weekday("MARTEDI'");
    }), *run.turns[turns].screen));
    // Moving away stops it.
    EXPECT_EQ(run.end.giorno, 2);
}

TEST(EndToEnd, DayAndMonthWrapWithoutCarrying) {
    const Recording run = run_giornata(
        {rest(kDayMinus, 1), rest(kMonthMinus, 1), rest(kMonthPlus, 1), rest(kDayPlus, 1), close_box()}, false,
        {1976, 1, 1, "DOMENICA"});
    ASSERT_FALSE(run.ran_out);
    EXPECT_EQ(run.after(1).giorno, 31);
    EXPECT_EQ(run.after(1).mese, 1);
    EXPECT_EQ(run.after(1).data, "SABATO");  // 31 January 1976
    EXPECT_EQ(run.after(2).mese, 12);
    EXPECT_EQ(run.after(2).anno, 1976);
    EXPECT_EQ(run.after(3).mese, 1);
    EXPECT_EQ(run.after(3).anno, 1976);
    EXPECT_EQ(run.after(4).giorno, 1);
    EXPECT_EQ(run.after(4).mese, 1);
}

TEST(EndToEnd, TheYearWrapsAt32767AndAWrappedSumKeepsTheName) {
    const Recording run = run_giornata({rest(kYearPlus, 1), rest(kYearMinus, 1), close_box()}, true,
                                 {32767, 3, 17, "DOMENICA"});
    ASSERT_FALSE(run.ran_out);
    EXPECT_EQ(run.after(1).anno, -32768);
    EXPECT_EQ(run.after(1).an, "-32768");
    EXPECT_EQ(run.after(1).data, "VENERDI'");  // the 16-bit sum of 17 March -32768 is 24848
    EXPECT_EQ(run.after(2).anno, 32767);
    EXPECT_EQ(run.after(2).an, "32767");
    EXPECT_EQ(run.after(2).data, "VENERDI'") << "17 March 32767: remainder -4, the name stays";
    EXPECT_TRUE(same_picture(window_with([] {
        value_box(kYear, "-32768");
        weekday("VENERDI'");
        value_box(kYear, "32767");
        weekday("VENERDI'");
    }), *run.turns[2].screen));
}

TEST(EndToEnd, ButtonsTogetherNeitherQuitNorDelay) {
    const unsigned combos[] = {kLeft | kRight, kLeft | kMiddle, kLeft | kRight | kMiddle, kMiddle, kRight | kMiddle};
    std::vector<Step> script;
    for (unsigned b : combos) script.push_back(rest(kCloseBox, 1, b));
    script.push_back(close_box());
    const Recording run = run_giornata(script);
    ASSERT_FALSE(run.ran_out);
    ASSERT_EQ(run.turns.size(), std::size(combos) + 1);
    for (std::size_t k = 1; k <= std::size(combos); ++k) {
        EXPECT_EQ(run.after(k).uscita, 0) << "buttons " << combos[k - 1];
        EXPECT_EQ(run.after(k).ritardo, 0) << "buttons " << combos[k - 1];
        EXPECT_TRUE(same_picture(*run.turns[0].screen, *run.turns[k].screen));
    }
    EXPECT_EQ(run.status, 0);
}

TEST(EndToEnd, TheRightButtonDelaysButNeverQuits) {
    const Recording run = run_giornata({rest(kCloseBox, 3, kRight), close_box()});
    ASSERT_FALSE(run.ran_out);
    ASSERT_EQ(run.turns.size(), 4u);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(run.after(k).uscita, 0);
        EXPECT_EQ(run.after(k).ritardo, 1);
    }
    EXPECT_EQ(run.end.uscita, 1);
    EXPECT_EQ(run.status, 0);
}

TEST(EndToEnd, APressAnywhereDelaysTheNextWeekdayRedrawOnce) {
    const Recording run = run_giornata(
        {rest(kAway, 1, kRight), rest(kAway, 2), rest(kDayPlus, 1), rest(kDayPlus, 2, kRight), close_box()}, false);
    ASSERT_FALSE(run.ran_out);
    EXPECT_EQ(run.after(1).ritardo, 1);
    EXPECT_EQ(run.after(3).ritardo, 1) << "kept until a weekday is redrawn";
    EXPECT_EQ(run.after(4).ritardo, 0) << "the redraw took the extra delay";
    EXPECT_EQ(run.after(5).ritardo, 1) << "the step came before the press test";
    EXPECT_EQ(run.after(5).giorno, 19);
    EXPECT_EQ(run.after(6).giorno, 20);
}

struct ClosePoint {
    const char* name;
    int x, y;
    bool quits;
};

void PrintTo(const ClosePoint& c, std::ostream* os) { *os << c.name << " (" << c.x << ", " << c.y << ")"; }

class LeftButtonAt : public ::testing::TestWithParam<ClosePoint> {};

TEST_P(LeftButtonAt, QuitsOnlyInTheCloseBox) {
    const ClosePoint& c = GetParam();
    const Recording run = run_giornata({rest({c.x, c.y}, 1, kLeft), rest(kAway, 1), close_box()}, false);
    ASSERT_FALSE(run.ran_out);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.after(1).ritardo, 1);
    if (c.quits) {
        EXPECT_EQ(run.turns.size(), 1u) << "the loop ended after that turn";
        EXPECT_EQ(run.end.uscita, 1);
    } else {
        EXPECT_EQ(run.after(1).uscita, 0);
        EXPECT_EQ(run.turns.size(), 3u);
    }
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, LeftButtonAt,
                         ::testing::Values(ClosePoint{"TopLeft", 160, 80, true},
                                           ClosePoint{"BottomRight", 180, 100, true},
                                           ClosePoint{"Middle", 170, 90, true},
                                           ClosePoint{"RightOfIt", 181, 100, false},
                                           ClosePoint{"BelowIt", 180, 101, false},
                                           ClosePoint{"LeftOfIt", 159, 90, false},
                                           ClosePoint{"AboveIt", 170, 79, false},
                                           ClosePoint{"OnDayPlus", 310, 150, false}),
                         [](const ::testing::TestParamInfo<ClosePoint>& i) { return std::string(i.param.name); });

}  // namespace
