// A fixture for drawing tests: the screen opened fresh for each test, and pictures compared
// with the one dump of where they differ.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/graphics.h"
#include "tests/support/picture.h"

inline ::testing::AssertionResult same_picture(const Picture& want, const Picture& got) {
    const std::string d = differences(want, got);
    if (d.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << d;
}

// Opens the screen as the program does, asserting that it opened (fatal to a test from SetUp).
inline void open_screen() {
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
}

// Paints the whole screen in one colour and leaves the fill style as it was.
inline void paint_screen(int colour) {
    fillsettingstype fill;
    getfillsettings(&fill);
    setfillstyle(SOLID_FILL, colour);
    bar(0, 0, kScreenWidth - 1, kScreenHeight - 1);
    setfillstyle(fill.pattern, fill.color);
}

// Every test starts on a freshly opened screen and closes it again.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { open_screen(); }
    void TearDown() override { closegraph(); }

    // The whole screen must equal want.
    static void expect_screen(const Picture& want) { EXPECT_TRUE(same_picture(want, screen_picture())); }
};
