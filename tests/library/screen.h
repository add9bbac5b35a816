// A fixture for the library's tests: the headless screen opened fresh for each test, and ways to
// say what the whole screen should hold and to see where it differs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/framebuffer/framebuffer.h"
#include "platform/graphics.h"

struct Point {
    int x, y;
};

// A whole screen of indices, for the expected side of a comparison.
struct Image {
    std::vector<std::uint8_t> px = std::vector<std::uint8_t>(kScreenWidth * kScreenHeight, 0);
    std::uint8_t& at(int x, int y) { return px[static_cast<std::size_t>(y) * kScreenWidth + x]; }
    void set(int x, int y, std::uint8_t c) {
        if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) at(x, y) = c;
    }
    void fill(int x0, int y0, int x1, int y1, std::uint8_t c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) set(x, y, c);
    }
};

inline std::uint8_t screen_at(int x, int y) { return framebuffer_pixels()[y * kScreenWidth + x]; }

inline Image screen_image() {
    Image im;
    std::memcpy(im.px.data(), framebuffer_pixels(), im.px.size());
    return im;
}

// An ASCII picture of both images around their first difference ('.' for 0, hex otherwise),
// or "" when they agree.
inline std::string differences(const Image& want, const Image& got) {
    if (want.px == got.px) return "";
    int first = -1, count = 0;
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i)
        if (want.px[static_cast<std::size_t>(i)] != got.px[static_cast<std::size_t>(i)]) {
            if (first < 0) first = i;
            ++count;
        }
    if (first < 0) return "";
    const int fx = first % kScreenWidth, fy = first / kScreenWidth;
    std::string out = std::to_string(count) + " pixels differ, first at (" + std::to_string(fx) + ", " +
                      std::to_string(fy) + ")\n   want" + std::string(28, ' ') + "got\n";
    auto cell = [](std::uint8_t c) { return c == 0 ? '.' : "0123456789abcdef"[c & 15]; };
    for (int y = fy - 6; y <= fy + 6; ++y) {
        if (y < 0 || y >= kScreenHeight) continue;
        std::string row = std::to_string(y);
        row.resize(5, ' ');
        for (int side = 0; side < 2; ++side) {
            for (int x = fx - 15; x <= fx + 15; ++x)
                row += (x < 0 || x >= kScreenWidth) ? ' ' : cell(side ? got.px[y * kScreenWidth + x] : want.px[y * kScreenWidth + x]);
            row += "  ";
        }
        out += row + "\n";
    }
    return out;
}

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::int16_t driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), grOk);
    }
    void TearDown() override { closegraph(); }

    // The whole screen must equal want.
    void expect_screen(const Image& want) { EXPECT_EQ(differences(want, screen_image()), ""); }
};
