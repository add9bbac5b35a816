// Pixel-exact cases per primitive: every pixel of the screen is compared, so a case also proves
// that nothing was drawn outside its shape.
#include <functional>

#include "platform/library/library.h"
#include "tests/support/screen_test.h"

namespace {

constexpr int kBig = 32767, kHuge = 2147483647, kHugeNeg = -2147483647 - 1;

struct Case {
    const char* name;
    std::function<void()> draw;
    std::function<void(Picture&)> want;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string case_name(const ::testing::TestParamInfo<Case>& p) { return p.param.name; }

std::vector<Point> points(std::initializer_list<Point> list) { return list; }

void put_all(Picture& im, const std::vector<Point>& ps, std::uint8_t c) {
    for (const Point& p : ps) im.set(p.x, p.y, c);
}

class Primitive : public ScreenTest, public ::testing::WithParamInterface<Case> {};

TEST_P(Primitive, SetsExactlyItsPixels) {
    GetParam().draw();
    Picture want;
    GetParam().want(want);
    expect_screen(want);
}

// putpixel: its own colour modulo 16, the current colour untouched, off-screen points dropped.
INSTANTIATE_TEST_SUITE_P(Putpixel, Primitive, ::testing::Values(
    Case{"corners", [] { putpixel(0, 0, 1); putpixel(639, 0, 2); putpixel(0, 479, 3); putpixel(639, 479, 4); },
         [](Picture& im) { im.set(0, 0, 1); im.set(639, 0, 2); im.set(0, 479, 3); im.set(639, 479, 4); }},
    Case{"colour_modulo_16", [] { putpixel(5, 5, 17); putpixel(6, 5, 0x7f); putpixel(7, 5, -1); },
         [](Picture& im) { im.set(5, 5, 1); im.set(6, 5, 15); im.set(7, 5, 15); }},
    Case{"just_off_each_edge", [] { putpixel(-1, 0, 9); putpixel(640, 0, 9); putpixel(0, -1, 9); putpixel(0, 480, 9); },
         [](Picture&) {}},
    Case{"far_off", [] { putpixel(kHuge, kHugeNeg, 9); putpixel(-kBig, kBig, 9); putpixel(kHugeNeg, 5, 9); },
         [](Picture&) {}}),
    case_name);

// line: both end points, exact pixels, clipped without moving them.
INSTANTIATE_TEST_SUITE_P(Line, Primitive, ::testing::Values(
    Case{"one_pixel", [] { line(5, 7, 5, 7); }, [](Picture& im) { im.set(5, 7, 15); }},
    Case{"horizontal", [] { line(15, 20, 10, 20); }, [](Picture& im) { im.fill(10, 20, 15, 20, 15); }},
    Case{"vertical", [] { line(3, 9, 3, 4); }, [](Picture& im) { im.fill(3, 4, 3, 9, 15); }},
    Case{"diagonal", [] { line(0, 0, 4, 4); },
         [](Picture& im) { put_all(im, points({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}), 15); }},
    // Exactly halfway steps go to the pixel away from the start (the left or top end).
    Case{"shallow", [] { line(4, 2, 0, 0); },
         [](Picture& im) { put_all(im, points({{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}), 15); }},
    Case{"shallow_falling", [] { line(0, 2, 4, 0); },
         [](Picture& im) { put_all(im, points({{0, 2}, {1, 1}, {2, 1}, {3, 0}, {4, 0}}), 15); }},
    Case{"steep", [] { setcolor(3); line(10, 10, 11, 14); },
         [](Picture& im) { put_all(im, points({{10, 10}, {10, 11}, {11, 12}, {11, 13}, {11, 14}}), 3); }},
    Case{"one_in_four", [] { line(0, 0, 4, 1); },
         [](Picture& im) { put_all(im, points({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}), 15); }},
    Case{"whole_screen_diagonal", [] { line(639, 479, 0, 0); },
         [](Picture& im) {
             for (int x = 0; x < 640; ++x) im.set(x, (2 * x * 479 + 639) / (2 * 639), 15);
         }},
    // The same line, clipped at each edge, keeps the pixels it has on the screen.
    Case{"clipped_left", [] { line(-4, -2, 4, 2); },
         [](Picture& im) { put_all(im, points({{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}), 15); }},
    Case{"clipped_right", [] { line(635, 477, 643, 481); },
         [](Picture& im) { put_all(im, points({{635, 477}, {636, 478}, {637, 478}, {638, 479}, {639, 479}}), 15); }},
    Case{"clipped_top", [] { line(10, -10, 12, 2); },
         // D 12, d 2: m(t) = floor((4t + 12) / 24)
         [](Picture& im) { for (int y = 0; y <= 2; ++y) im.set(10 + (4 * (y + 10) + 12) / 24, y, 15); }},
    Case{"clipped_bottom", [] { line(100, 470, 100, 40000); }, [](Picture& im) { im.fill(100, 470, 100, 479, 15); }},
    Case{"far_ends_horizontal", [] { line(-kBig, 200, kBig, 200); }, [](Picture& im) { im.fill(0, 200, 639, 200, 15); }},
    Case{"far_ends_through_centre", [] { line(-kBig, -kBig, kBig, kBig); },
         [](Picture& im) { for (int i = 0; i < 480; ++i) im.set(i, i, 15); }},
    Case{"int_extremes_horizontal", [] { line(kHugeNeg, 7, kHuge, 7); }, [](Picture& im) { im.fill(0, 7, 639, 7, 15); }},
    Case{"wholly_off", [] { line(-5, -5, -1, 100); line(640, 0, 700, 479); line(0, 480, 639, 481); line(-100, 50, 50, -100); },
         [](Picture&) {}}),
    case_name);

// rectangle: a one-pixel outline including both corners; corners in any order.
INSTANTIATE_TEST_SUITE_P(Rectangle, Primitive, ::testing::Values(
    Case{"outline", [] { rectangle(10, 20, 14, 23); },
         [](Picture& im) { im.fill(10, 20, 14, 23, 15); im.fill(11, 21, 13, 22, 0); }},
    Case{"inverted_corners", [] { setcolor(2); rectangle(14, 23, 10, 20); },
         [](Picture& im) { im.fill(10, 20, 14, 23, 2); im.fill(11, 21, 13, 22, 0); }},
    Case{"one_pixel", [] { rectangle(7, 7, 7, 7); }, [](Picture& im) { im.set(7, 7, 15); }},
    Case{"one_row", [] { rectangle(7, 7, 9, 7); }, [](Picture& im) { im.fill(7, 7, 9, 7, 15); }},
    Case{"two_rows", [] { rectangle(7, 7, 9, 8); }, [](Picture& im) { im.fill(7, 7, 9, 8, 15); }},
    Case{"whole_screen", [] { rectangle(0, 0, 639, 479); },
         [](Picture& im) { im.fill(0, 0, 639, 479, 15); im.fill(1, 1, 638, 478, 0); }},
    // Sides beyond an edge vanish; the rest stays where it is.
    Case{"past_every_edge", [] { rectangle(-5, -5, 644, 484); }, [](Picture&) {}},
    Case{"past_left_and_top", [] { rectangle(-5, -5, 5, 5); },
         [](Picture& im) { im.fill(5, 0, 5, 5, 15); im.fill(0, 5, 5, 5, 15); }},
    Case{"past_right_and_bottom", [] { rectangle(635, 475, 700, 500); },
         [](Picture& im) { im.fill(635, 475, 639, 475, 15); im.fill(635, 475, 635, 479, 15); }},
    Case{"int_extremes", [] { rectangle(kHugeNeg, kHugeNeg, kHuge, kHuge); }, [](Picture&) {}}),
    case_name);

// bar: filled with the fill colour, both corners included, no outline.
INSTANTIATE_TEST_SUITE_P(Bar, Primitive, ::testing::Values(
    Case{"filled", [] { setfillstyle(SOLID_FILL, 3); bar(10, 20, 14, 23); }, [](Picture& im) { im.fill(10, 20, 14, 23, 3); }},
    Case{"inverted_corners", [] { setfillstyle(SOLID_FILL, 3); bar(14, 23, 10, 20); },
         [](Picture& im) { im.fill(10, 20, 14, 23, 3); }},
    Case{"one_pixel", [] { bar(639, 479, 639, 479); }, [](Picture& im) { im.set(639, 479, 15); }},
    Case{"not_in_drawing_colour", [] { setcolor(4); setfillstyle(SOLID_FILL, 5); bar(0, 0, 1, 1); },
         [](Picture& im) { im.fill(0, 0, 1, 1, 5); }},
    Case{"empty_fill_is_background", [] { bar(0, 0, 9, 9); setfillstyle(EMPTY_FILL, 5); bar(2, 2, 7, 7); },
         [](Picture& im) { im.fill(0, 0, 9, 9, 15); im.fill(2, 2, 7, 7, 0); }},
    Case{"clipped_left", [] { bar(-10, 5, 3, 6); }, [](Picture& im) { im.fill(0, 5, 3, 6, 15); }},
    Case{"clipped_right", [] { bar(636, 5, 1000, 6); }, [](Picture& im) { im.fill(636, 5, 639, 6, 15); }},
    Case{"clipped_top", [] { bar(5, -10, 6, 2); }, [](Picture& im) { im.fill(5, 0, 6, 2, 15); }},
    Case{"clipped_bottom", [] { bar(5, 477, 6, 40000); }, [](Picture& im) { im.fill(5, 477, 6, 479, 15); }},
    Case{"whole_screen_from_extremes", [] { bar(kHugeNeg, kHugeNeg, kHuge, kHuge); },
         [](Picture& im) { im.fill(0, 0, 639, 479, 15); }},
    Case{"wholly_off", [] { bar(-10, -10, -1, 479); bar(640, 0, 700, 5); bar(0, 480, 639, kHuge); }, [](Picture&) {}}),
    case_name);

// The disc: row half-widths for radius 2 are 1, 2, 2, 2, 1 (x^2 + y^2 <= r^2 + r).
INSTANTIATE_TEST_SUITE_P(Pieslice, Primitive, ::testing::Values(
    Case{"radius_0", [] { pieslice(5, 5, 0, 360, 0); }, [](Picture& im) { im.set(5, 5, 15); }},
    Case{"radius_1", [] { setcolor(2); setfillstyle(SOLID_FILL, 3); pieslice(5, 5, 0, 360, 1); },
         // (1, 1) is within 1.5 of the centre: a ring of 3 x 3 around one inside pixel.
         [](Picture& im) { im.fill(4, 4, 6, 6, 2); im.set(5, 5, 3); }},
    Case{"radius_2", [] { setcolor(2); setfillstyle(SOLID_FILL, 3); pieslice(10, 10, 0, 360, 2); },
         [](Picture& im) {
             im.fill(9, 8, 11, 8, 2);
             im.fill(8, 9, 12, 11, 2);
             im.fill(9, 12, 11, 12, 2);
             im.fill(9, 9, 11, 11, 3);
         }},
    Case{"clipped_at_corner", [] { setcolor(2); setfillstyle(SOLID_FILL, 3); pieslice(0, 0, 0, 360, 2); },
         [](Picture& im) {
             im.fill(0, 0, 2, 1, 2);
             im.fill(0, 2, 1, 2, 2);
             im.fill(0, 0, 1, 1, 3);
         }},
    Case{"far_off", [] { pieslice(-kBig, kBig, 0, 360, 12); pieslice(kHuge, kHugeNeg, 0, 360, kHuge); }, [](Picture&) {}},
    Case{"negative_radius", [] { pieslice(50, 50, 0, 360, -3); }, [](Picture&) {}}),
    case_name);

}  // namespace
