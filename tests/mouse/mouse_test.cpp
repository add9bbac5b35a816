// The mouse interface against the emulated driver of the headless machine: what each call loads
// into the register block, what it reads back, and what the predicates make of the driver's
// answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "mouse/mouse.h"
#include "platform/graphics.h"
#include "platform/headless/mouse_script.h"
#include "tests/support/screen_test.h"

namespace {

// Every query as the program loaded it, and a hand that can act on the driver at a query.
class Mouse : public ::testing::Test {
protected:
    void SetUp() override {
        headless_runtime_reset();
        cmxp = 0;
        cmyp = 0;
        set_mouse_script([this](const REGPACK& loaded, MouseDriver& driver) {
            queries.push_back(loaded);
            if (hand) hand(driver);
        });
    }
    void TearDown() override { headless_runtime_reset(); }

    MouseDriver& driver() { return mouse_driver(); }
    std::vector<std::uint16_t> functions() const {
        std::vector<std::uint16_t> f;
        for (const REGPACK& q : queries) f.push_back(q.r_ax);
        return f;
    }

    std::vector<REGPACK> queries;
    std::function<void(MouseDriver&)> hand;
};

std::string dump(const REGPACK& r) {
    char s[160];
    std::snprintf(s, sizeof s, "ax=%04x bx=%04x cx=%04x dx=%04x bp=%04x si=%04x di=%04x ds=%04x es=%04x fl=%04x",
                  r.r_ax, r.r_bx, r.r_cx, r.r_dx, r.r_bp, r.r_si, r.r_di, r.r_ds, r.r_es, r.r_flags);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Driver calls: each loads one block, the whole of it.

struct Loaded {
    const char* call;
    std::function<void()> run;
    std::uint16_t ax, bx, cx, dx;
};

TEST_F(Mouse, EachDriverCallLoadsTheWholeBlockOnce) {
    std::int16_t a, b;
    const std::vector<Loaded> cases = {
        {"mousereset", [] { mousereset(); }, 0x21, 0, 0, 0},
        {"mouseinit", [] { mouseinit(); }, 0x00, 0, 0, 0},
        {"mostramouse", [] { mostramouse(); }, 0x01, 0, 0, 0},
        {"nascondimouse", [] { nascondimouse(); }, 0x02, 0, 0, 0},
        {"coordmouse", [&] { coordmouse(a, b); }, 0x03, 0, 0, 0},
        {"mouseimpostaposizione", [] { mouseimpostaposizione(123, 45); }, 0x04, 0, 123, 45},
        {"mouseimpostaposizione negative", [] { mouseimpostaposizione(-1, -32768); }, 0x04, 0, 0xFFFF, 0x8000},
        {"mouseottinfoppremuto", [&] { mouseottinfoppremuto(a, b, 1); }, 0x05, 1, 0, 0},
        {"mouseottinfoppremuto any button", [&] { mouseottinfoppremuto(a, b, -2); }, 0x05, 0xFFFE, 0, 0},
        {"mouseottinfoprilasciato", [&] { mouseottinfoprilasciato(a, b, 2); }, 0x06, 2, 0, 0},
        {"mouseimpminmaxorz", [] { mouseimpminmaxorz(10, 600); }, 0x07, 0, 10, 600},
        {"mouseimpminmaxorz reversed", [] { mouseimpminmaxorz(600, -10); }, 0x07, 0, 600, 0xFFF6},
        {"mouseimpminmaxvrt", [] { mouseimpminmaxvrt(5, 400); }, 0x08, 0, 5, 400},
    };
    for (const Loaded& c : cases) {
        SCOPED_TRACE(c.call);
        queries.clear();
        c.run();
        ASSERT_EQ(queries.size(), 1u);
        const REGPACK& q = queries[0];
        EXPECT_EQ(dump(q), dump(REGPACK{c.ax, c.bx, c.cx, c.dx, 0, 0, 0, 0, 0, 0}));
    }
}

TEST_F(Mouse, CallsReadTheirResultsFromTheRightRegisters) {
    // A range that puts the cursor at negative columns: the registers come back as signed ints.
    mouseimpminmaxorz(-100, -50);
    mouseimpminmaxvrt(7, 9);
    std::int16_t x = 1, y = 1;
    coordmouse(x, y);
    EXPECT_EQ(x, -50);
    EXPECT_EQ(y, 9);

    // Press data: status word from AX, count from BX, and not the position of the press in CX, DX.
    mouseimpminmaxorz(0, 639);
    mouseimpminmaxvrt(0, 479);
    driver().motion(17, 29);
    driver().button_down(kMouseRight);
    driver().button_up(kMouseRight);
    driver().button_down(kMouseRight);
    driver().button_down(kMouseMiddle);
    std::int16_t stato = -1, conteggio = -1;
    mouseottinfoppremuto(stato, conteggio, 1);
    EXPECT_EQ(stato, 6);
    EXPECT_EQ(conteggio, 2);
    mouseottinfoppremuto(stato, conteggio, 1);  // the driver cleared it
    EXPECT_EQ(conteggio, 0);

    mouseottinfoprilasciato(stato, conteggio, 1);
    EXPECT_EQ(stato, 6);
    EXPECT_EQ(conteggio, 1);

    EXPECT_EQ(mouseinit(), 1);
}

TEST_F(Mouse, ResetHidesAndShowHideNests) {
    mostramouse();
    EXPECT_TRUE(driver().cursor_visible());
    mousereset();
    EXPECT_FALSE(driver().cursor_visible());
    mostramouse();
    nascondimouse();
    nascondimouse();
    mostramouse();
    EXPECT_FALSE(driver().cursor_visible());
    mostramouse();
    EXPECT_TRUE(driver().cursor_visible());

    mouseimpostaposizione(100, 100);
    std::int16_t x, y;
    coordmouse(x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
}

// ---------------------------------------------------------------------------------------------
// Predicates.

struct Held {
    const char* name;
    bool left, right, middle;
    std::int16_t spremuto, dpremuto, premuto;
};

TEST_F(Mouse, PressPredicatesCompareTheWholeStatusWord) {
    const Held cases[] = {
        {"none", false, false, false, 0, 0, 0},
        {"left", true, false, false, 1, 0, 1},
        {"right", false, true, false, 0, 1, 1},
        {"middle", false, false, true, 0, 0, 0},
        {"left+right", true, true, false, 0, 0, 0},
        {"left+middle", true, false, true, 0, 0, 0},
        {"right+middle", false, true, true, 0, 0, 0},
        {"all three", true, true, true, 0, 0, 0},
    };
    for (const Held& c : cases) {
        SCOPED_TRACE(c.name);
        driver().power_on();
        if (c.left) driver().button_down(kMouseLeft);
        if (c.right) driver().button_down(kMouseRight);
        if (c.middle) driver().button_down(kMouseMiddle);
        EXPECT_EQ(mousespremuto(), c.spremuto);
        EXPECT_EQ(mousedpremuto(), c.dpremuto);
        EXPECT_EQ(mousepremuto(), c.premuto);
        // Nothing was released: the release predicates say so whatever is held.
        EXPECT_EQ(mousesrilasciato(), 0);
        EXPECT_EQ(mousedrilasciato(), 0);
    }
}

TEST_F(Mouse, PremutoAsksTheRightButtonOnlyWhenTheLeftIsNotAloneDown) {
    driver().button_down(kMouseLeft);
    queries.clear();
    EXPECT_EQ(mousepremuto(), 1);
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0].r_ax, 0x05);
    EXPECT_EQ(queries[0].r_bx, 0);

    driver().button_up(kMouseLeft);
    queries.clear();
    EXPECT_EQ(mousepremuto(), 0);
    ASSERT_EQ(queries.size(), 2u);
    EXPECT_EQ(queries[1].r_ax, 0x05);
    EXPECT_EQ(queries[1].r_bx, 1);
}

TEST_F(Mouse, PressesBetweenQueriesAreNotSeen) {
    driver().button_down(kMouseLeft);
    driver().button_up(kMouseLeft);
    EXPECT_EQ(mousespremuto(), 0);
    driver().button_down(kMouseRight);
    driver().button_up(kMouseRight);
    EXPECT_EQ(mousedpremuto(), 0);
    EXPECT_EQ(mousepremuto(), 0);
}

TEST_F(Mouse, ReleaseIsSeenOnceAndOnlyWithNoButtonDown) {
    driver().button_down(kMouseLeft);
    driver().button_up(kMouseLeft);
    EXPECT_EQ(mousesrilasciato(), 1);
    EXPECT_EQ(mousesrilasciato(), 0);

    driver().button_down(kMouseRight);
    driver().button_up(kMouseRight);
    EXPECT_EQ(mousesrilasciato(), 0) << "the right button's release is not the left's";
    EXPECT_EQ(mousedrilasciato(), 1);
    EXPECT_EQ(mousedrilasciato(), 0);

    // Left released while the right is held: 0, and that call used up the release.
    driver().button_down(kMouseRight);
    driver().button_down(kMouseLeft);
    driver().button_up(kMouseLeft);
    EXPECT_EQ(mousesrilasciato(), 0);
    driver().button_up(kMouseRight);
    EXPECT_EQ(mousesrilasciato(), 0);
    EXPECT_EQ(mousedrilasciato(), 1);

    // The middle button held spoils a release too: the whole word must be 0.
    driver().button_down(kMouseMiddle);
    driver().button_down(kMouseRight);
    driver().button_up(kMouseRight);
    EXPECT_EQ(mousedrilasciato(), 0);
}

TEST_F(Mouse, WithoutADriverEverythingReadsAsNothing) {
    driver().installed = false;
    driver().motion(200, 150);
    driver().button_down(kMouseLeft);
    driver().button_up(kMouseLeft);
    std::int16_t x = 9, y = 9;
    coordmouse(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    std::int16_t stato, conteggio;
    mouseottinfoppremuto(stato, conteggio, 0);
    EXPECT_EQ(stato, 5) << "AX comes back as loaded";
    EXPECT_EQ(conteggio, 0);
    mouseottinfoprilasciato(stato, conteggio, 1);
    EXPECT_EQ(stato, 6);
    EXPECT_EQ(conteggio, 1) << "BX comes back as loaded: the button number";
    EXPECT_EQ(mousespremuto(), 0);
    EXPECT_EQ(mousedpremuto(), 0);
    EXPECT_EQ(mousepremuto(), 0);
    EXPECT_EQ(mousesrilasciato(), 0);
    EXPECT_EQ(mousedrilasciato(), 0);
    EXPECT_EQ(mouseinit(), 0);
    EXPECT_EQ(getmouse(0, 0, 0, 0), 1) << "the position reads as (0, 0)";
    EXPECT_EQ(getmouse(1, 0, 5, 5), 0);
}

// ---------------------------------------------------------------------------------------------
// Hot-area test.

TEST_F(Mouse, GetmouseIncludesEveryEdgeAndNothingBeyond) {
    struct Case {
        int x, y;
        std::int16_t in;
    };
    // Rectangle (300, 140)-(320, 160), the day "+" button.
    const Case cases[] = {
        {300, 140, 1}, {320, 140, 1}, {300, 160, 1}, {320, 160, 1},  // corners
        {310, 140, 1}, {310, 160, 1}, {300, 150, 1}, {320, 150, 1},  // edges
        {310, 150, 1},                                               // inside
        {299, 150, 0}, {321, 150, 0}, {310, 139, 0}, {310, 161, 0},  // one pixel beyond each edge
        {299, 139, 0}, {321, 161, 0}, {0, 0, 0}, {639, 479, 0},
    };
    for (const Case& c : cases) {
        driver().motion(c.x, c.y);
        queries.clear();
        EXPECT_EQ(getmouse(300, 140, 320, 160), c.in) << c.x << "," << c.y;
        ASSERT_EQ(functions(), std::vector<std::uint16_t>{0x03}) << "one position query, nothing else";
    }
}

TEST_F(Mouse, GetmouseOnOnePixelAndOnEmptyRectangles) {
    driver().motion(50, 60);
    EXPECT_EQ(getmouse(50, 60, 50, 60), 1);
    EXPECT_EQ(getmouse(51, 60, 51, 60), 0);
    EXPECT_EQ(getmouse(50, 61, 50, 61), 0);

    // A rectangle with x > x1 or y > y1 holds no position at all.
    for (int y = 0; y < 100; y += 3) {
        for (int x = 0; x < 100; x += 3) {
            driver().motion(x, y);
            ASSERT_EQ(getmouse(60, 10, 40, 90), 0) << x << "," << y;
            ASSERT_EQ(getmouse(10, 60, 90, 40), 0) << x << "," << y;
        }
    }
}

TEST_F(Mouse, GetmouseComparesSigned) {
    driver().motion(0, 0);
    EXPECT_EQ(getmouse(-10, -10, 5, 5), 1);
    EXPECT_EQ(getmouse(-32768, -32768, 32767, 32767), 1);
    EXPECT_EQ(getmouse(-10, -10, -1, -1), 0);
}

// ---------------------------------------------------------------------------------------------
// Coordinate readout: needs the graphics screen.

class Readout : public Mouse {
protected:
    void SetUp() override {
        Mouse::SetUp();
        open_screen();
        // A backdrop that shows what the readout clears and what it leaves.
        setfillstyle(SOLID_FILL, 5);
        bar(0, 0, 639, 479);
        setcolor(12);
    }
    void TearDown() override {
        closegraph();
        Mouse::TearDown();
    }
};

TEST_F(Readout, FirstCallAtTheOriginDrawsNothing) {
    driver().motion(0, 0);
    const auto before = screen_picture();
    mostracoord(100, 100);
    EXPECT_TRUE(same_picture(before, screen_picture()));
    EXPECT_EQ(cmxp, 0);
    EXPECT_EQ(cmyp, 0);
}

TEST_F(Readout, DrawsBothNumbersOnAClearedStripOnlyWhenThePositionChanged) {
    driver().motion(123, 45);
    queries.clear();
    mostracoord(200, 300);
    EXPECT_EQ(functions(), std::vector<std::uint16_t>{0x03});
    EXPECT_EQ(cmxp, 123);
    EXPECT_EQ(cmyp, 45);
    const auto drawn = screen_picture();

    // What it should be: the strip (200, 300)-(280, 306) in the background colour, "123" at
    // (200, 300) and "45" at (240, 300) in colour 12, everything else as it was.
    setfillstyle(SOLID_FILL, 5);
    bar(0, 0, 639, 479);
    setfillstyle(SOLID_FILL, 0);
    bar(200, 300, 280, 306);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    outtextxy(200, 300, "123");
    outtextxy(240, 300, "45");
    EXPECT_TRUE(same_picture(screen_picture(), drawn));
    // The strip stops at row y + 6: row y + 7 keeps the backdrop wherever no digit touched it.
    EXPECT_EQ(getpixel(281, 306), 5u);
    EXPECT_EQ(getpixel(279, 307), 5u);

    // Unmoved: nothing drawn, even at another place.
    setfillstyle(SOLID_FILL, 5);
    bar(0, 0, 639, 479);
    const auto blank = screen_picture();
    mostracoord(10, 10);
    mostracoord(200, 300);
    EXPECT_TRUE(same_picture(blank, screen_picture()));
}

TEST_F(Readout, LeavesSolidBackgroundFillAndTheBitmapFont) {
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    setfillstyle(SOLID_FILL, 9);
    driver().motion(1, 2);
    mostracoord(0, 0);
    fillsettingstype fill;
    getfillsettings(&fill);
    EXPECT_EQ(fill.pattern, SOLID_FILL);
    EXPECT_EQ(fill.color, getbkcolor());
    textsettingstype text;
    gettextsettings(&text);
    EXPECT_EQ(text.font, DEFAULT_FONT);
    EXPECT_EQ(text.direction, HORIZ_DIR);
    EXPECT_EQ(text.charsize, 1);
    EXPECT_EQ(getcolor(), 12) << "written in the caller's colour, which stays";
}

TEST_F(Readout, RemembersTheLastPositionDrawnNotThePlace) {
    driver().motion(7, 0);
    mostracoord(0, 0);
    driver().motion(0, 0);  // back to the start: a change from (7, 0), so it draws
    setfillstyle(SOLID_FILL, 5);
    bar(0, 0, 639, 479);
    mostracoord(300, 200);
    EXPECT_EQ(getpixel(300, 200), 0u) << "cleared strip";
    EXPECT_EQ(cmxp, 0);
    EXPECT_EQ(cmyp, 0);
}

}  // namespace
