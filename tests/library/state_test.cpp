// Start-up, shut-down, the drawing state and graphresult.
#include <cstring>

#include "platform/headless/headless.h"
#include "platform/library/library.h"
#include "tests/support/screen_test.h"

namespace {

class State : public ScreenTest {};

TEST_F(State, InitgraphChoosesVgaHiAndItsStartingState) {
    bar(0, 0, 639, 479);
    setcolor(3);
    setfillstyle(EMPTY_FILL, 2);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    closegraph();
    std::int16_t driver = DETECT, mode = -1;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(driver, VGA);
    EXPECT_EQ(mode, VGAHI);
    EXPECT_TRUE(graphics_open());
    EXPECT_EQ(getcolor(), 15);
    EXPECT_EQ(getbkcolor(), 0);
    fillsettingstype fill{};
    getfillsettings(&fill);
    EXPECT_EQ(fill.pattern, SOLID_FILL);
    EXPECT_EQ(fill.color, 15);
    textsettingstype text{};
    gettextsettings(&text);
    EXPECT_EQ(text.font, DEFAULT_FONT);
    EXPECT_EQ(text.direction, HORIZ_DIR);
    EXPECT_EQ(text.charsize, 1);
    expect_screen(Picture{});
}

TEST_F(State, GraphresultClearsOnReading) {
    setfillstyle(7, 1);
    EXPECT_EQ(graphresult(), grError);
    EXPECT_EQ(graphresult(), grOk);
    // A later good call does not clear a code nobody has read yet.
    setpalette(99, 0);
    putpixel(1, 1, 1);
    EXPECT_EQ(graphresult(), grError);
}

TEST_F(State, RefusedFillStyleKeepsThePreviousOne) {
    setfillstyle(SOLID_FILL, 5);
    setfillstyle(12, 3);
    fillsettingstype fill{};
    getfillsettings(&fill);
    EXPECT_EQ(fill.pattern, SOLID_FILL);
    EXPECT_EQ(fill.color, 5);
}

TEST_F(State, ColoursAreTakenModulo16) {
    setcolor(16 + 4);
    EXPECT_EQ(getcolor(), 4);
    setfillstyle(SOLID_FILL, 255);
    fillsettingstype fill{};
    getfillsettings(&fill);
    EXPECT_EQ(fill.color, 15);
}

TEST_F(State, DrawingAfterClosegraphDoesNothing) {
    closegraph();
    EXPECT_FALSE(headless_screen_open());
    const Picture before = screen_picture();
    putpixel(1, 1, 3);
    EXPECT_EQ(graphresult(), grNoInitGraph);
    line(0, 0, 9, 9);
    EXPECT_EQ(graphresult(), grNoInitGraph);
    rectangle(0, 0, 9, 9);
    EXPECT_EQ(graphresult(), grNoInitGraph);
    bar(0, 0, 9, 9);
    EXPECT_EQ(graphresult(), grNoInitGraph);
    pieslice(20, 20, 0, 360, 5);
    EXPECT_EQ(graphresult(), grNoInitGraph);
    setpalette(1, 2);
    EXPECT_EQ(graphresult(), grNoInitGraph);
    setrgbpalette(1, 2, 3, 4);
    EXPECT_EQ(graphresult(), grNoInitGraph);
    EXPECT_EQ(getpixel(1, 1), 0u);
    EXPECT_EQ(graphresult(), grNoInitGraph);
    EXPECT_TRUE(same_picture(before, screen_picture()));
    closegraph();
    EXPECT_EQ(graphresult(), grNoInitGraph);
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");  // TearDown closes it
}

TEST_F(State, SecondInitgraphAfterClosegraphWorks) {
    for (int round = 0; round < 3; ++round) {
        closegraph();
        std::int16_t driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), grOk) << round;
        EXPECT_TRUE(headless_screen_open());
        putpixel(3, 4, 5);
        EXPECT_EQ(getpixel(3, 4), 5u);
    }
}

TEST_F(State, GetpixelOffTheScreenIsZero) {
    bar(0, 0, 639, 479);
    EXPECT_EQ(getpixel(0, 0), 15u);
    EXPECT_EQ(getpixel(-1, 0), 0u);
    EXPECT_EQ(getpixel(640, 0), 0u);
    EXPECT_EQ(getpixel(0, 480), 0u);
    EXPECT_EQ(getpixel(-2147483647 - 1, 2147483647), 0u);
    EXPECT_EQ(graphresult(), grOk);
}

TEST_F(State, PartialPiesliceIsRefused) {
    pieslice(50, 50, 0, 90, 10);
    EXPECT_EQ(graphresult(), grError);
    expect_screen(Picture{});
}

TEST(Startup, FailureGivesNotDetectedWithTheMachinesReason) {
    headless_fail_next_open("no display here (test)");
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    const int code = graphresult();
    EXPECT_EQ(code, grNotDetected);
    EXPECT_LT(driver, 0);
    EXPECT_FALSE(graphics_open());
    const char* message = grapherrormsg(code);
    EXPECT_NE(std::strstr(message, "no display here (test)"), nullptr) << message;
    EXPECT_NE(std::strstr(message, "display"), nullptr) << message;
    putpixel(0, 0, 1);
    EXPECT_EQ(graphresult(), grNoInitGraph);

    // The failure leaves nothing behind: the next attempt opens normally.
    driver = DETECT;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(graphresult(), grOk);
    EXPECT_EQ(driver, VGA);
    closegraph();
}

TEST(Startup, EveryCodeHasAMessage) {
    const int codes[] = {grOk, grNoInitGraph, grNotDetected, grNoFloodMem, grError, grInvalidFont, -99};
    for (int code : codes) {
        const char* message = grapherrormsg(code);
        ASSERT_NE(message, nullptr);
        EXPECT_GT(std::strlen(message), 5u) << code;
    }
}

}  // namespace
