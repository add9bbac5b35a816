// The framed widgets and the emblem, pixel by pixel against their looks: each expected picture
// is built from how the widget should look (rings counted from the outside edge, regions by
// row and column), not from the list of calls that draws it.
#include <algorithm>
#include <functional>

#include "graphics/grafica.h"
#include "tests/support/screen_test.h"

namespace {

constexpr int kBackground = 14;  // a colour no widget paints: any pixel left in it was not painted

using Widgets = ScreenTest;

// The pixels that outtextxy sets for this text at (x, y), found by drawing it alone on a black
// screen. Leaves the screen black and the drawing colour as it was.
std::vector<Point> text_pixels(int x, int y, const char* text) {
    const int colour = getcolor();
    paint_screen(0);
    setcolor(15);
    outtextxy(x, y, text);
    const std::vector<Point> glyphs = pixels_not(screen_picture(), 0);
    paint_screen(0);
    setcolor(colour);
    return glyphs;
}

// --- opzione ---------------------------------------------------------------------------------

struct BoxCase {
    int x, y, lung;
    const char* text;
    int light;
};

// The box from (x, y) to (x + lung, y + 20): a black outline, three bevel rings whose top and
// left sides take the upper-left colour and whose bottom and right sides (corners included)
// the lower-right one, a grey face, and the label on top of all but the outline.
Picture expect_opzione(const BoxCase& c, const std::vector<Point>& label) {
    const int ul = c.light == 0 ? 3 : 1, lr = c.light == 0 ? 1 : 3, ink = c.light == 0 ? 4 : 6;
    Picture p;
    p.fill(kBackground);
    auto ring = [&](int px, int py) {
        return std::min({px - c.x, py - c.y, c.x + c.lung - px, c.y + 20 - py});
    };
    for (int py = c.y; py <= c.y + 20; ++py)
        for (int px = c.x; px <= c.x + c.lung; ++px) {
            const int d = ring(px, py);
            if (d == 0) p.set(px, py, 0);
            else if (d <= 3) p.set(px, py, (c.x + c.lung - px == d || c.y + 20 - py == d) ? lr : ul);
            else p.set(px, py, 2);
        }
    for (const Point& g : label) {
        const bool in_box = g.x >= c.x && g.x <= c.x + c.lung && g.y >= c.y && g.y <= c.y + 20;
        if (!in_box || ring(g.x, g.y) != 0) p.set(g.x, g.y, ink);
    }
    return p;
}

TEST_F(Widgets, OpzioneLooksAsItsTableSays) {
    const BoxCase cases[] = {
        {200, 140, 20, "-", 0},     // the date window's step buttons
        {300, 180, 20, "+", 1},     // pressed
        {240, 140, 30, "17", -1},   // pressed, by a negative light
        {240, 220, 46, "1976", 0},  // the year's value box
        {240, 220, 46, "-32768", 7}, // a label wider than the face runs over bevel and outline
        {240, 220, 42, "88888", 0},  // the outline, drawn after the label, cuts through an 8
        {0, 0, 20, "+", 0},         // at the screen's corner
        {630, 470, 20, "+", 0},     // partly off the screen
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "opzione(" << c.x << ", " << c.y << ", " << c.lung << ", \""
                                          << c.text << "\", " << c.light << ")");
        const std::vector<Point> label = text_pixels(c.x + 7, c.y + 7, c.text);
        ASSERT_FALSE(label.empty());
        paint_screen(kBackground);
        setcolor(13);
        opzione(c.x, c.y, c.lung, c.text, c.light);
        const Picture got = screen_picture();
        EXPECT_TRUE(same_picture(expect_opzione(c, label), got));
        // The corners the look singles out: top-right and bottom-left of each ring are lower-right.
        const int ul = c.light == 0 ? 3 : 1, lr = c.light == 0 ? 1 : 3;
        for (int d = 1; d <= 3; ++d) {
            if (!Picture::on(c.x + c.lung - d, c.y + 20 - d)) continue;
            EXPECT_EQ(got.at(c.x + c.lung - d, c.y + d), lr) << "top-right of ring " << d;
            EXPECT_EQ(got.at(c.x + d, c.y + 20 - d), lr) << "bottom-left of ring " << d;
            EXPECT_EQ(got.at(c.x + d, c.y + d), ul) << "top-left of ring " << d;
            EXPECT_EQ(got.at(c.x + c.lung - d, c.y + 20 - d), lr) << "bottom-right of ring " << d;
        }
    }
}

TEST_F(Widgets, OpzioneRedrawnWithAShorterLabelLeavesNoTraceOfTheLonger) {
    paint_screen(kBackground);
    opzione(240, 140, 30, "31", 0);
    opzione(240, 140, 30, "1", 0);
    const Picture redrawn = screen_picture();
    paint_screen(kBackground);
    opzione(240, 140, 30, "1", 0);
    EXPECT_TRUE(same_picture(screen_picture(), redrawn));
}

TEST_F(Widgets, OpzioneCornersWrapAsSixteenBitInts) {
    // x + lung = 32777 is -32759 in the program's int: the right edge comes round to the left, so
    // every row of the box spans the whole screen, and the left and right sides lie off it.
    paint_screen(kBackground);
    opzione(32757, 100, 20, "+", 0);
    Picture want;
    want.fill(kBackground);
    const int row_colour[21] = {0, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 0};
    for (int r = 0; r <= 20; ++r)
        for (int x = 0; x < kScreenWidth; ++x) want.set(x, 100 + r, row_colour[r]);
    EXPECT_TRUE(same_picture(want, screen_picture()));
}

// --- finestra --------------------------------------------------------------------------------

struct WindowCase {
    int x, y, x1, y1, lung;
    const char* title;
};

// A four-line frame (black, silver, silver, black from the outside in); inside it the title row
// y + 4 .. y + 18 with the close box (x + 4 .. x + 18, a two-pixel raised bevel round a grey
// face) and the dark blue bar; a black rule at y + 19; the dark grey client area below; the
// white title on top of everything.
Picture expect_finestra(const WindowCase& c, const std::vector<Point>& title) {
    Picture p;
    p.fill(kBackground);
    for (int py = c.y; py <= c.y1; ++py)
        for (int px = c.x; px <= c.x1; ++px) {
            const int d = std::min({px - c.x, py - c.y, c.x1 - px, c.y1 - py});
            int colour;
            if (d == 0 || d == 3) colour = 0;
            else if (d <= 2) colour = 15;
            else if (py <= c.y + 18 && px <= c.x + 18) {
                const int right = c.x + 18 - px, bottom = c.y + 18 - py;
                const int e = std::min({px - c.x - 4, py - c.y - 4, right, bottom});
                colour = e >= 2 ? 2 : (right == e || bottom == e) ? 1 : 3;
            } else if (py <= c.y + 18) colour = 9;
            else if (py == c.y + 19) colour = 0;
            else colour = 1;
            p.set(px, py, colour);
        }
    for (const Point& g : title) p.set(g.x, g.y, 4);
    return p;
}

TEST_F(Widgets, FinestraLooksAsItsTableSays) {
    const WindowCase cases[] = {
        {160, 80, 360, 310, 50, "GIORNATA"},  // the date window: title at (228, 88)
        {0, 0, 639, 479, 10, "X"},            // the whole screen
        {100, 100, 140, 140, 5, ""},          // no title: nothing on the bar
        {10, 10, 60, 60, 30, "LONG TITLE"},   // the title runs past the window's right edge
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "finestra(" << c.x << ", " << c.y << ", " << c.x1 << ", " << c.y1
                                          << ", " << c.lung << ", \"" << c.title << "\")");
        const std::vector<Point> title = text_pixels(c.x + c.lung + 18, c.y + 8, c.title);
        paint_screen(kBackground);
        setcolor(13);
        finestra(c.x, c.y, c.x1, c.y1, c.lung, c.title);
        const Picture got = screen_picture();
        EXPECT_TRUE(same_picture(expect_finestra(c, title), got));
        // The close box's rings: top-right and bottom-left corners are dark grey.
        for (int e = 0; e <= 1; ++e) {
            EXPECT_EQ(got.at(c.x + 18 - e, c.y + 4 + e), 1) << "top-right of ring " << e;
            EXPECT_EQ(got.at(c.x + 4 + e, c.y + 18 - e), 1) << "bottom-left of ring " << e;
            EXPECT_EQ(got.at(c.x + 4 + e, c.y + 4 + e), 3) << "top-left of ring " << e;
        }
    }
}

TEST_F(Widgets, FinestraTitleSitsInTheBarsRowsLungPixelsRightOfTheCloseBox) {
    paint_screen(kBackground);
    finestra(160, 80, 360, 310, 50, "GIORNATA");
    const Picture got = screen_picture();
    int left = kScreenWidth, top = kScreenHeight, bottom = -1;
    for (const Point& q : pixels_not(got, kBackground))
        if (got.at(q.x, q.y) == 4) {
            left = std::min(left, q.x);
            top = std::min(top, q.y);
            bottom = std::max(bottom, q.y);
        }
    // The 8 x 8 glyphs start at (228, 88): no title pixel above row 88, below 95 or left of 228.
    EXPECT_GE(left, 228);
    EXPECT_LE(left, 229);
    EXPECT_GE(top, 88);
    EXPECT_LE(bottom, 95);
}

// --- barra -----------------------------------------------------------------------------------

TEST_F(Widgets, BarraIsABlackPanelInAFrameThatBrightensInwards) {
    struct Case {
        int x1, y1, x2, y2;
    };
    const Case cases[] = {{190, 250, 330, 285}, {0, 0, 10, 10}, {5, 5, 9, 9}, {600, 460, 700, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "barra(" << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2 << ")");
        Picture want;
        want.fill(kBackground);
        for (int py = c.y1; py <= c.y2; ++py)
            for (int px = c.x1; px <= c.x2; ++px) {
                const int d = std::min({px - c.x1, py - c.y1, c.x2 - px, c.y2 - py});
                want.set(px, py, d == 0 ? 2 : d == 1 ? 3 : d == 2 ? 4 : 0);
            }
        paint_screen(kBackground);
        barra(c.x1, c.y1, c.x2, c.y2);
        EXPECT_TRUE(same_picture(want, screen_picture()));
    }
}

// --- sigillo ---------------------------------------------------------------------------------

class Emblem : public ScreenTest {
protected:
    // The pixels of a full disc as the library draws it alone.
    static std::vector<Point> disc(int cx, int cy, int r) {
        paint_screen(0);
        setcolor(15);
        setfillstyle(SOLID_FILL, 15);
        pieslice(cx, cy, 0, 360, r);
        std::vector<Point> out = pixels_not(screen_picture(), 0);
        paint_screen(0);
        return out;
    }

    // The seal for reference point (x, y): green ring, dark green ring, black disc; the figure's
    // lines in green; the insides of its two strokes dark green.
    static Picture expect_sigillo(int x, int y) {
        const int cx = x - 17, cy = y + 17;
        const std::vector<Point> d12 = disc(cx, cy, 12), d11 = disc(cx, cy, 11), d10 = disc(cx, cy, 10);
        Picture p;
        p.fill(kBackground);
        for (const Point& q : d12) p.set(q.x, q.y, 8);
        for (const Point& q : d11) p.set(q.x, q.y, 7);
        for (const Point& q : d10) p.set(q.x, q.y, 0);
        for (int i = 0; i <= 10; ++i) {
            p.set(x - 27 + i, y + 22 - i, 8);  // the two diagonals, rising to the right at 45 degrees
            p.set(x - 20 + i, y + 22 - i, 8);
        }
        for (int j = 0; j <= 7; ++j) {
            p.set(x - 17, y + 12 + j, 8);  // first stroke's right side
            p.set(x - 20, y + 15 + j, 8);  // its left side
            p.set(x - 13, y + 15 + j, 8);  // second stroke's left side
        }
        for (int j = 0; j <= 10; ++j) p.set(x - 10, y + 12 + j, 8);  // its right side
        for (int i = 0; i <= 3; ++i) p.set(x - 13 + i, y + 22, 8);    // its flat bottom
        for (int j = 15; j <= 20; ++j) p.set(x - 19, y + j, 7);        // inside the first stroke
        for (int j = 14; j <= 19; ++j) p.set(x - 18, y + j, 7);
        for (int j = 15; j <= 21; ++j) p.set(x - 12, y + j, 7);        // inside the second
        for (int j = 14; j <= 21; ++j) p.set(x - 11, y + j, 7);
        return p;
    }
};

TEST_F(Emblem, SealAtAPointAndAtTheDefaultCorner) {
    struct Case {
        int x, y;      // passed
        int wx, wy;    // where it is drawn
    };
    const Case cases[] = {
        {360, 80, 360, 80},    // the date window's corner: centred on (343, 97)
        {640, 450, 640, 450},  // the default: the screen's bottom-right corner, (611, 455)-(635, 479)
        {0, 0, 640, 450},      // (0, 0) stands for the default
        {100, 0, 100, 0},      // one 0 alone is a coordinate like any other
        {29, 5, 29, 5},        // the seal's square starting at the screen's top-left pixel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sigillo(" << c.x << ", " << c.y << ")");
        const Picture want = expect_sigillo(c.wx, c.wy);
        paint_screen(kBackground);
        sigillo(c.x, c.y);
        const Picture got = screen_picture();
        EXPECT_TRUE(same_picture(want, got));
        // Nothing outside the 25-pixel square (wx - 29, wy + 5) .. (wx - 5, wy + 29).
        for (const Point& q : pixels_not(got, kBackground)) {
            EXPECT_TRUE(q.x >= c.wx - 29 && q.x <= c.wx - 5 && q.y >= c.wy + 5 && q.y <= c.wy + 29)
                << "painted (" << q.x << "," << q.y << ")";
        }
    }
}

TEST_F(Emblem, SealAtXZeroLiesWhollyLeftOfTheScreen) {
    paint_screen(kBackground);
    const Picture before = screen_picture();
    sigillo(0, 100);
    EXPECT_TRUE(same_picture(before, screen_picture()));
}

// --- the drawing state each widget leaves ----------------------------------------------------

TEST_F(Widgets, DrawingStateLeftBehind) {
    struct Case {
        const char* name;
        std::function<void()> draw;
        int colour;  // -1: the caller's
        int fill_colour;
    };
    const Case cases[] = {
        {"barra", [] { barra(190, 250, 330, 285); }, 4, 0},
        {"opzione raised", [] { opzione(200, 140, 20, "-", 0); }, -1, 2},
        {"opzione pressed", [] { opzione(200, 140, 20, "-", 1); }, -1, 2},
        {"finestra", [] { finestra(160, 80, 360, 310, 50, "GIORNATA"); }, -1, 2},
        {"sigillo", [] { sigillo(360, 80); }, 8, 7},
        {"sigillo off the screen", [] { sigillo(0, 100); }, 8, 7},
        {"grafica_palette", [] { grafica_palette(0, 0); }, -1, 11},
        {"beep", [] { beep(); }, -1, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int caller : {13, 0, 4}) {
            setcolor(caller);
            setfillstyle(EMPTY_FILL, 11);
            c.draw();
            EXPECT_EQ(getcolor(), c.colour < 0 ? caller : c.colour);
            fillsettingstype fill{};
            getfillsettings(&fill);
            EXPECT_EQ(fill.pattern, c.fill_colour == 11 ? EMPTY_FILL : SOLID_FILL);
            EXPECT_EQ(fill.color, c.fill_colour);
        }
    }
}

}  // namespace
