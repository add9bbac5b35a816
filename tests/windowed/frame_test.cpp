// Frames composed into plain memory, every target pixel against a model: the framebuffer through
// the palette, each screen pixel scale x scale, the letterbox black, the arrow on top.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/hosted/framebuffer.h"
#include "platform/hosted/mouse_driver.h"
#include "platform/library/library.h"
#include "platform/library/screen.h"
#include "platform/windowed/frame.h"

namespace {

constexpr std::uint32_t kUnwritten = 0x12345678u;

struct Image {
    int width, height;
    std::vector<std::uint32_t> px;
    Image(int w, int h) : width(w), height(h), px(static_cast<std::size_t>(w) * h, kUnwritten) {}
    FrameTarget target(FrameTarget::Order order = FrameTarget::kXrgb) {
        FrameTarget t;
        t.pixels = px.data();
        t.pitch = width;
        t.width = width;
        t.height = height;
        t.order = order;
        return t;
    }
    std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * width + x]; }
};

// What a pixel of the target should show, worked out afresh from the screen's bytes and the
// palette hardware, the arrow's bitmap and the viewport.
std::uint32_t model(const Viewport& v, FrameTarget::Order order, const Cursor& c, int tx, int ty) {
    const int dx = tx - v.x0, dy = ty - v.y0;
    if (dx < 0 || dy < 0 || dx >= kScreenWidth * v.scale || dy >= kScreenHeight * v.scale) return 0xFF000000u;
    const int sx = dx / v.scale, sy = dy / v.scale;
    if (c.shown && sx >= c.x && sx < c.x + kCursorWidth && sy >= c.y && sy < c.y + kCursorHeight) {
        const char a = kCursorBitmap[sy - c.y][sx - c.x];
        if (a == 'X') return 0xFF000000u;
        if (a == '.') return 0xFFFFFFFFu;
    }
    const Rgb6 rgb = framebuffer_register(framebuffer_attribute(framebuffer_pixels()[sy * kScreenWidth + sx]));
    const std::uint32_t r = scale6to8(rgb.r), g = scale6to8(rgb.g), b = scale6to8(rgb.b);
    return 0xFF000000u | (order == FrameTarget::kXrgb ? r << 16 | g << 8 | b : b << 16 | g << 8 | r);
}

// The first target pixel that differs from the model, or "".
std::string against_model(const Image& img, const Viewport& v, FrameTarget::Order order, const Cursor& c) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::uint32_t want = model(v, order, c, x, y);
            if (img.at(x, y) != want) {
                char msg[120];
                std::snprintf(msg, sizeof msg, "target (%d, %d) is %08X, wants %08X", x, y, img.at(x, y), want);
                return msg;
            }
        }
    return "";
}

// A screen whose every pixel and every colour can be told apart from its neighbours': a colour
// per (x + 3y) mod 16, a palette with a register of its own for each index, and one index (6)
// pointed elsewhere than its register of the same number.
void draw_fixture() {
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) screen_put(x, y, static_cast<std::uint8_t>((x + 3 * y) % 16));
    for (int i = 0; i < 16; ++i) {
        screen_attribute(i, 40 + i);
        screen_register(40 + i, static_cast<std::uint8_t>(i * 4), static_cast<std::uint8_t>(63 - i), static_cast<std::uint8_t>(i * 2 + 1));
    }
    screen_attribute(6, 20);
    screen_register(20, 63, 32, 1);
}

struct WholeCase {
    const char* name;
    int width, height;  // the window's drawable, as pixels
    FrameTarget::Order order;
    Cursor cursor;
};

class Whole : public ::testing::TestWithParam<WholeCase> {};

TEST_P(Whole, EveryTargetPixelAsTheModelSays) {
    const WholeCase& c = GetParam();
    draw_fixture();
    Image img(c.width, c.height);
    const Viewport v = fit_viewport(c.width, c.height, c.width, c.height);
    Frame frame;
    FrameRect out[2];
    ASSERT_EQ(frame.compose(img.target(c.order), v, true, c.cursor, out), 1);
    EXPECT_EQ(out[0].x, 0);
    EXPECT_EQ(out[0].y, 0);
    EXPECT_EQ(out[0].w, c.width);
    EXPECT_EQ(out[0].h, c.height);
    EXPECT_EQ(against_model(img, v, c.order, c.cursor), "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, Whole,
    ::testing::Values(WholeCase{"exact_1x", 640, 480, FrameTarget::kXrgb, {true, 100, 50}},
                      WholeCase{"letterboxed_2x", 1400, 1000, FrameTarget::kXrgb, {true, 0, 0}},
                      WholeCase{"letterboxed_3x_odd", 2001, 1443, FrameTarget::kXrgb, {true, 633, 470}},
                      WholeCase{"canvas_byte_order", 1280, 960, FrameTarget::kXbgr, {false, 10, 10}},
                      // Smaller than the screen: its middle, clipped on every side.
                      WholeCase{"smaller_than_screen", 321, 201, FrameTarget::kXrgb, {true, 158, 138}}),
    [](const auto& p) { return std::string(p.param.name); });

struct MoveCase {
    const char* name;
    int width, height;
    Cursor before, after;
    std::vector<FrameRect> sent;  // in target pixels
};

class ArrowOnly : public ::testing::TestWithParam<MoveCase> {};

// After a whole frame, an arrow that moved sends the rectangle it left and the one it entered,
// and nothing else is written: the target then holds the frame with the arrow in its new place.
TEST_P(ArrowOnly, SendsTheRectanglesItLeftAndEntered) {
    const MoveCase& c = GetParam();
    draw_fixture();
    Image img(c.width, c.height);
    const Viewport v = fit_viewport(c.width, c.height, c.width, c.height);
    Frame frame;
    FrameRect out[2];
    ASSERT_EQ(frame.compose(img.target(), v, true, c.before, out), 1);
    const int n = frame.compose(img.target(), v, false, c.after, out);
    ASSERT_EQ(n, static_cast<int>(c.sent.size()));
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(out[i].x, c.sent[i].x) << "rectangle " << i;
        EXPECT_EQ(out[i].y, c.sent[i].y) << "rectangle " << i;
        EXPECT_EQ(out[i].w, c.sent[i].w) << "rectangle " << i;
        EXPECT_EQ(out[i].h, c.sent[i].h) << "rectangle " << i;
    }
    EXPECT_EQ(against_model(img, v, FrameTarget::kXrgb, c.after), "");
    EXPECT_EQ(frame.shown(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArrowOnly,
    ::testing::Values(
        MoveCase{"moved_1x", 640, 480, {true, 100, 100}, {true, 300, 200}, {{100, 100, 11, 19}, {300, 200, 11, 19}}},
        // At 2x in a letterboxed window: 60 columns and 20 rows of letterbox before the image.
        MoveCase{"moved_2x_letterboxed", 1400, 1000, {true, 10, 5}, {true, 12, 6}, {{80, 30, 22, 38}, {84, 32, 22, 38}}},
        MoveCase{"hidden", 640, 480, {true, 50, 60}, {false, 50, 60}, {{50, 60, 11, 19}}},
        MoveCase{"shown", 640, 480, {false, 50, 60}, {true, 50, 60}, {{50, 60, 11, 19}}},
        // Partly off the screen: only what is on it.
        MoveCase{"into_the_corner", 640, 480, {true, 0, 0}, {true, 635, 470}, {{0, 0, 11, 19}, {635, 470, 5, 10}}},
        // The window's own edge clips as well: 321 x 201 shows screen columns 159..479.
        MoveCase{"clipped_by_a_small_window", 321, 201, {true, 150, 130}, {true, 470, 300},
                 {{0, 0, 2, 10}, {311, 161, 10, 19}}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
