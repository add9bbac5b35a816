// A small fixture for drawing tests: the screen open on the headless machine, a picture of
// what a test expects, and a comparison that says where and how a picture differs.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <vector>

#include "platform/graphics.h"

constexpr int kW = 640;
constexpr int kH = 480;

struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
};

// 640 x 480 colour indices; writes off the picture are dropped, as the screen drops them.
struct Picture {
    std::vector<std::uint8_t> px = std::vector<std::uint8_t>(kW * kH, 0);

    static bool on(int x, int y) { return x >= 0 && x < kW && y >= 0 && y < kH; }
    void set(int x, int y, int c) {
        if (on(x, y)) px[y * kW + x] = static_cast<std::uint8_t>(c);
    }
    int at(int x, int y) const { return on(x, y) ? px[y * kW + x] : -1; }
    void fill(int c) { px.assign(px.size(), static_cast<std::uint8_t>(c)); }
    bool operator==(const Picture&) const = default;
};

// The screen as the program's calls left it.
inline Picture snapshot() {
    Picture p;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) p.px[y * kW + x] = static_cast<std::uint8_t>(getpixel(x, y));
    return p;
}

inline std::vector<Point> pixels_not(const Picture& p, int background) {
    std::vector<Point> out;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (p.at(x, y) != background) out.push_back({x, y});
    return out;
}

// Equal everywhere; on a difference, the first few pixels and a dump of the area round the first.
inline ::testing::AssertionResult same_picture(const Picture& expected, const Picture& actual) {
    std::vector<Point> diff;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (expected.at(x, y) != actual.at(x, y)) diff.push_back({x, y});
    if (diff.empty()) return ::testing::AssertionSuccess();
    std::ostringstream out;
    out << diff.size() << " pixels differ;";
    for (std::size_t i = 0; i < diff.size() && i < 8; ++i)
        out << " (" << diff[i].x << "," << diff[i].y << ") expected " << expected.at(diff[i].x, diff[i].y)
            << " got " << actual.at(diff[i].x, diff[i].y) << ";";
    out << "\nexpected | actual, hex colour, round (" << diff[0].x << "," << diff[0].y << "):\n";
    const char* hex = "0123456789abcdef";
    for (int y = diff[0].y - 6; y <= diff[0].y + 6; ++y) {
        for (int pass = 0; pass < 2; ++pass) {
            const Picture& p = pass == 0 ? expected : actual;
            for (int x = diff[0].x - 12; x <= diff[0].x + 12; ++x) out << (Picture::on(x, y) ? hex[p.at(x, y)] : ' ');
            out << (pass == 0 ? " | " : "\n");
        }
    }
    return ::testing::AssertionFailure() << out.str();
}

// Every test starts on a freshly opened screen and closes it again.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::int16_t driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), grOk);
    }
    void TearDown() override { closegraph(); }

    // Paints the whole screen in one colour and leaves the drawing state as start-up has it.
    static void paint_screen(int colour) {
        fillsettingstype fill;
        getfillsettings(&fill);
        setfillstyle(SOLID_FILL, colour);
        bar(0, 0, kW - 1, kH - 1);
        setfillstyle(fill.pattern, fill.color);
    }

    // The pixels that outtextxy sets for this text at (x, y), found by drawing it alone on a
    // black screen. Leaves the screen black and the drawing colour as it was.
    static std::vector<Point> text_pixels(int x, int y, const char* text) {
        const int colour = getcolor();
        paint_screen(0);
        setcolor(15);
        outtextxy(x, y, text);
        const std::vector<Point> glyphs = pixels_not(snapshot(), 0);
        paint_screen(0);
        setcolor(colour);
        return glyphs;
    }
};
