// The byte-array screen's rectangle fill against a plain model, over a background in which every
// pixel differs from its neighbours, so a byte written past either end of a row, a row too many
// or a word's neighbouring pixels lost all show: within a word, across words, whole words, whole
// rows lying end to end, and fills large enough to be stored as plain bytes. Then a reader on
// another thread while large fills are stored, as the desktop's presenter reads (under the tsan
// preset, a race shows), and the checks that stop a fill the library should have clipped.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/hosted/framebuffer.h"
#include "platform/library/screen.h"

namespace {

std::uint8_t background(int x, int y) { return static_cast<std::uint8_t>((x + 3 * y + (x >> 3)) % 16); }

std::vector<std::uint8_t> paint_background() {
    std::vector<std::uint8_t> model(kScreenWidth * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            model[y * kScreenWidth + x] = background(x, y);
            screen_put(x, y, background(x, y));
        }
    return model;
}

// "" when the screen equals the model, else where it first differs.
std::string compare(const std::vector<std::uint8_t>& model) {
    const std::uint8_t* px = framebuffer_pixels();
    for (int i = 0; i < kScreenWidth * kScreenHeight; ++i)
        if (px[i] != model[i])
            return "pixel (" + std::to_string(i % kScreenWidth) + ", " + std::to_string(i / kScreenWidth) + ") is " +
                   std::to_string(px[i]) + ", want " + std::to_string(model[i]);
    return "";
}

struct Rect {
    const char* name;
    int x0, y0, x1, y1;
};

void PrintTo(const Rect& r, std::ostream* os) { *os << r.name; }

class Fill : public ::testing::TestWithParam<Rect> {};

TEST_P(Fill, SetsExactlyItsRectangle) {
    const Rect r = GetParam();
    std::vector<std::uint8_t> model = paint_background();
    const std::uint8_t colour = 15 - background(r.x0, r.y0);  // differs from the corner at least
    for (int y = r.y0; y <= r.y1; ++y)
        for (int x = r.x0; x <= r.x1; ++x) model[y * kScreenWidth + x] = colour;
    framebuffer_take_changed();
    screen_fill(r.x0, r.y0, r.x1, r.y1, colour);
    EXPECT_EQ(compare(model), "");
    EXPECT_TRUE(framebuffer_take_changed()) << "a fill is a change the presenter must see";
}

INSTANTIATE_TEST_SUITE_P(Rectangles, Fill, ::testing::Values(
    Rect{"one_pixel", 13, 7, 13, 7},
    Rect{"within_a_word", 9, 20, 14, 60},
    Rect{"one_whole_word", 16, 3, 23, 9},
    Rect{"across_two_words", 5, 100, 10, 104},
    Rect{"partial_ends_whole_middle", 3, 40, 61, 47},
    Rect{"aligned_ends", 8, 40, 63, 90},
    Rect{"one_column_tall", 7, 0, 7, 479},
    Rect{"last_column_and_row", 632, 470, 639, 479},
    Rect{"whole_rows_end_to_end", 0, 10, 639, 15},
    Rect{"whole_width_but_last_pixel", 0, 10, 638, 15},
    Rect{"whole_width_but_first_pixel", 1, 10, 639, 15},
    Rect{"large_partial_ends", 3, 50, 402, 149},
    Rect{"large_narrowest_rows", 100, 0, 163, 63},
    Rect{"just_too_narrow_rows", 100, 0, 162, 479},
    Rect{"large_whole_rows", 0, 100, 639, 300},
    Rect{"whole_screen", 0, 0, 639, 479}),
    [](const ::testing::TestParamInfo<Rect>& p) { return std::string(p.param.name); });

// The desktop's presenter reads rows while the program fills: every fill still lands whole,
// whether it found the reader's lock free (plain bytes) or taken (atomic words).
TEST(FillWhileRead, LargeFillsWithAReaderOnAnotherThread) {
    screen_clear(0);
    std::atomic<bool> done{false};
    std::thread reader([&] {
        std::uint8_t row[kScreenWidth];
        while (!done.load())
            for (int y = 0; y < kScreenHeight; ++y) framebuffer_read(y, 0, kScreenWidth - 1, row);
    });
    std::vector<std::uint8_t> model(kScreenWidth * kScreenHeight, 0);
    for (int i = 0; i < 2000; ++i) {
        const int x0 = (i * 37) % 200, y0 = (i * 11) % 100, x1 = x0 + 100 + i % 339, y1 = y0 + 60 + i % 319;
        const auto colour = static_cast<std::uint8_t>(i % 16);
        screen_fill(x0, y0, x1, y1, colour);
        for (int y = y0; y <= y1; ++y) std::memset(&model[y * kScreenWidth + x0], colour, x1 - x0 + 1);
    }
    done.store(true);
    reader.join();
    EXPECT_EQ(compare(model), "");
}

struct Broken {
    const char* name;
    int x0, y0, x1, y1, colour;
};

void PrintTo(const Broken& b, std::ostream* os) { *os << b.name; }

class FillContract : public ::testing::TestWithParam<Broken> {};

TEST_P(FillContract, StopsTheProcess) {
    const Broken b = GetParam();
    EXPECT_DEATH(screen_fill(b.x0, b.y0, b.x1, b.y1, static_cast<std::uint8_t>(b.colour)), "screen_fill");
}

INSTANTIATE_TEST_SUITE_P(OffTheScreen, FillContract, ::testing::Values(
    Broken{"left_of_it", -1, 0, 5, 5, 1},
    Broken{"right_of_it", 0, 0, 640, 5, 1},
    Broken{"above_it", 0, -1, 5, 5, 1},
    Broken{"below_it", 0, 0, 5, 480, 1},
    Broken{"columns_reversed", 6, 0, 5, 5, 1},
    Broken{"rows_reversed", 0, 6, 5, 5, 1},
    Broken{"colour_past_15", 0, 0, 5, 5, 16}),
    [](const ::testing::TestParamInfo<Broken>& p) { return std::string(p.param.name); });

}  // namespace
