// Text: where glyphs land, the weekday names in their bar, style errors, and clipping of text
// at any position and of any length.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "platform/library/font8x8.h"
#include "platform/library/triplex_font.h"
#include "tests/support/screen_test.h"

namespace {

struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool empty() const { return left > right; }
};

// Bounding box of the pixels of one colour.
Box ink_box(const Picture& s, std::uint8_t colour) {
    Box b;
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (s.at(x, y) == colour) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

const Picture kBlank;

// The text style gettextsettings reports must be this one.
void expect_style(int font, int direction, int size) {
    textsettingstype t{-1, -1, -1};
    gettextsettings(&t);
    EXPECT_EQ(t.font, font);
    EXPECT_EQ(t.direction, direction);
    EXPECT_EQ(t.charsize, size);
}

class Text : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        setcolor(4);
    }

    // What text looks like drawn alone on a clear screen.
    static Picture drawn(int font, int size, int x, int y, const char* text) {
        paint_screen(0);
        settextstyle(font, HORIZ_DIR, size);
        outtextxy(x, y, text);
        return screen_picture();
    }
};

// 'A' as the font is meant to show it, written out here on its own so the table and the
// placement are checked against something independent of both.
const char* const kLetterA[8] = {
    "..##....",
    ".####...",
    "##..##..",
    "##..##..",
    "######..",
    "##..##..",
    "##..##..",
    "........",
};

TEST_F(Text, BitmapGlyphSitsByItsTopLeftCornerAndScalesByReplication) {
    struct Case {
        int size, x, y;
    } cases[] = {{1, 100, 50}, {1, 0, 0}, {3, 37, 211}, {10, 300, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " at " << c.x << "," << c.y);
        // Ink exactly where the pattern says, and nowhere else on the screen.
        Picture want;
        for (int y = 0; y < 8 * c.size; ++y)
            for (int x = 0; x < 8 * c.size; ++x)
                if (kLetterA[y / c.size][x / c.size] == '#') want.set(c.x + x, c.y + y, 4);
        EXPECT_TRUE(same_picture(want, drawn(0, c.size, c.x, c.y, "A")));
    }
}

TEST_F(Text, BitmapTextAdvancesOneCellAChar) {
    for (int size : {1, 2, 5}) {
        SCOPED_TRACE(size);
        const Picture pair = drawn(0, size, 20, 30, "AB");
        const Picture b = drawn(0, size, 20 + 8 * size, 30, "B");
        Picture a = drawn(0, size, 20, 30, "A");
        for (std::size_t i = 0; i < a.px.size(); ++i) a.px[i] |= b.px[i];
        EXPECT_TRUE(same_picture(a, pair));
    }
}

// Every glyph at size 2, one per cell over the screen, against the table's bits.
TEST_F(Text, EveryBitmapGlyphDrawsItsTableBits) {
    paint_screen(0);
    settextstyle(0, HORIZ_DIR, 2);
    char one[2] = {};
    Picture want;
    for (int i = 0; i < kFont8x8Count; ++i) {
        one[0] = static_cast<char>(kFont8x8First + i);
        const int x0 = (i % 32) * 20, y0 = (i / 32) * 20;
        outtextxy(x0, y0, one);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (kFont8x8[i].row[y / 2] & (0x80 >> (x / 2))) want.set(x0 + x, y0 + y, 4);
    }
    // The glyph at the first difference is number (y / 20) * 32 + x / 20 from the space.
    EXPECT_TRUE(same_picture(want, screen_picture()));
}

// The font's own shape: capitals and digits fill the upper seven rows and leave the eighth to
// the descenders; every glyph but the space shows something, and no two look alike.
TEST(Font8x8, GlyphsKeepToThePcLayout) {
    auto glyph = [](char c) { return kFont8x8[c - kFont8x8First]; };
    for (char c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")) {
        SCOPED_TRACE(c);
        EXPECT_NE(glyph(c).row[0], 0) << "capitals and digits start on the top row";
        EXPECT_NE(glyph(c).row[6], 0) << "and stand on the seventh";
        EXPECT_EQ(glyph(c).row[7], 0) << "the eighth row is for descenders";
    }
    for (char c : std::string("gjpqy,;_")) EXPECT_NE(glyph(c).row[7], 0) << c << " descends";
    for (char c : std::string("acemnorsuvwxz")) EXPECT_EQ(glyph(c).row[0] | glyph(c).row[1], 0) << c << " is x-height";
    for (int i = 1; i < kFont8x8Count; ++i) {
        bool ink = false;
        for (std::uint8_t r : kFont8x8[i].row) ink |= r != 0;
        EXPECT_TRUE(ink) << static_cast<char>(kFont8x8First + i);
        for (int j = 0; j < i; ++j) {
            bool same = true;
            for (int r = 0; r < 8; ++r) same &= kFont8x8[i].row[r] == kFont8x8[j].row[r];
            EXPECT_FALSE(same) << static_cast<char>(kFont8x8First + i) << " looks like "
                               << static_cast<char>(kFont8x8First + j);
        }
    }
    for (std::uint8_t r : glyph(' ').row) EXPECT_EQ(r, 0);
}

const char* const kWeekdays[] = {"DOMENICA", "LUNEDI'", "MARTEDI'", "MERCOLEDI'", "GIOVEDI'", "VENERDI'", "SABATO"};

// The weekday display as the date window draws it: the bar in colour 3, the name at (200, 250)
// in the triplex font at size 3, colour 4. The name stays inside the bar with two pixels to
// spare on the right and at the bottom, its top on the cap line at y 250.
TEST_F(Text, EveryWeekdayNameFitsItsBar) {
    for (const char* name : kWeekdays) {
        SCOPED_TRACE(name);
        paint_screen(0);
        setfillstyle(SOLID_FILL, 3);
        bar(190, 250, 330, 285);
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
        outtextxy(200, 250, name);
        const Picture s = screen_picture();
        const Box b = ink_box(s, 4);
        ASSERT_FALSE(b.empty());
        EXPECT_GE(b.left, 200);
        EXPECT_LE(b.left, 204) << "the first letter starts at the text's left edge";
        EXPECT_EQ(b.top, 250) << "the capitals' tops are the text's top";
        EXPECT_LE(b.right, 328);
        EXPECT_LE(b.bottom, 283);
        // Nothing of the text outside the bar: the bar keeps its colour or shows the name's.
        const Box bar_box = ink_box(s, 3);
        EXPECT_EQ(bar_box.left, 190);
        EXPECT_EQ(bar_box.right, 330);
        EXPECT_EQ(bar_box.bottom, 285);
    }
}

// Well proportioned at size 3: capitals about half the bar's height (18..22 pixels), and the
// longest name uses most of the bar's width rather than a corner of it.
TEST_F(Text, TriplexSizeThreeProportions) {
    const Box h = ink_box(drawn(1, 3, 100, 100, "H"), 4);
    EXPECT_EQ(h.top, 100);
    EXPECT_GE(h.bottom - h.top + 1, 18);
    EXPECT_LE(h.bottom - h.top + 1, 22);
    const Box m = ink_box(drawn(1, 3, 200, 250, "MERCOLEDI'"), 4);
    EXPECT_GE(m.right - m.left + 1, 110);
}

// Every size keeps the text's top on the cap line and grows the capitals with the size.
TEST_F(Text, TriplexGrowsWithSizeFromTheSameTop) {
    int last_height = 0, last_width = 0;
    for (int size = 1; size <= 10; ++size) {
        SCOPED_TRACE(size);
        const Box b = ink_box(drawn(1, size, 20, 40, "HE"), 4);
        ASSERT_FALSE(b.empty());
        EXPECT_EQ(b.top, 40);
        EXPECT_GE(b.left, 20);
        EXPECT_GT(b.bottom - b.top, last_height);
        EXPECT_GT(b.right - b.left, last_width);
        last_height = b.bottom - b.top;
        last_width = b.right - b.left;
    }
}

// Bytes outside printable ASCII take a space's place in both fonts.
TEST_F(Text, UnprintableBytesDrawAsSpaces) {
    for (int font : {0, 1}) {
        SCOPED_TRACE(font);
        const Picture spaced = drawn(font, 2, 10, 10, "A B");
        EXPECT_TRUE(same_picture(spaced, drawn(font, 2, 10, 10, "A\x80" "B")));
        EXPECT_TRUE(same_picture(spaced, drawn(font, 2, 10, 10, "A\x1f" "B")));
        EXPECT_TRUE(same_picture(spaced, drawn(font, 2, 10, 10, "A\x7f" "B")));
        EXPECT_TRUE(same_picture(spaced, drawn(font, 2, 10, 10, "A\xff" "B")));
    }
}

TEST_F(Text, NullAndEmptyTextDrawNothing) {
    for (int font : {0, 1}) {
        EXPECT_TRUE(same_picture(kBlank, drawn(font, 3, 10, 10, nullptr)));
        EXPECT_TRUE(same_picture(kBlank, drawn(font, 3, 10, 10, "")));
    }
    gettextsettings(nullptr);
}

// Text on a closed screen is refused and leaves the screen as it was: the picture is taken
// before initgraph reopens the screen, which would clear whatever had been drawn.
TEST_F(Text, TextBeforeInitgraphIsAnError) {
    for (int font : {0, 1}) {
        SCOPED_TRACE(font);
        settextstyle(font, HORIZ_DIR, 3);
        closegraph();
        const Picture before = screen_picture();
        outtextxy(10, 10, "MERCOLEDI'");
        EXPECT_EQ(graphresult(), grNoInitGraph);
        EXPECT_TRUE(same_picture(before, screen_picture()));
        std::int16_t driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");  // TearDown closes it
        setcolor(4);
    }
}

TEST_F(Text, TextTakesTheDrawingColour) {
    setcolor(9);
    const Picture s = drawn(1, 3, 50, 50, "MERCOLEDI'");
    EXPECT_FALSE(ink_box(s, 9).empty());
    for (std::uint8_t v : s.px) ASSERT_TRUE(v == 0 || v == 9);
}

TEST_F(Text, GoodStylesAreKept) {
    struct Case {
        int font, size;
    } cases[] = {{0, 1}, {0, 10}, {1, 1}, {1, 3}, {1, 10}};
    for (const Case& c : cases) {
        settextstyle(c.font, HORIZ_DIR, c.size);
        EXPECT_EQ(graphresult(), grOk);
        expect_style(c.font, HORIZ_DIR, c.size);
    }
}

// A style the library lacks sets the error and leaves the style as it was: the font's error
// first when the font is wrong, else grError.
TEST_F(Text, BadStylesLeaveTheStyleAndSetTheError) {
    struct Case {
        int font, direction, size, code;
    } cases[] = {
        {2, 0, 3, grInvalidFont},   {-1, 0, 1, grInvalidFont},     {10, 5, 99, grInvalidFont},
        {INT_MIN, 0, 3, grInvalidFont}, {1, 1, 3, grError},        {0, -1, 1, grError},
        {0, 0, 0, grError},         {1, 0, 11, grError},           {1, 0, -3, grError},
        {0, 0, INT_MAX, grError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.font << "," << c.direction << "," << c.size);
        settextstyle(1, 0, 3);
        ASSERT_EQ(graphresult(), grOk);
        settextstyle(c.font, c.direction, c.size);
        EXPECT_EQ(graphresult(), c.code);
        EXPECT_EQ(graphresult(), grOk) << "reading the error clears it";
        expect_style(1, 0, 3);
    }
}

TEST_F(Text, InitgraphRestoresTheDefaultStyle) {
    settextstyle(1, 0, 7);
    closegraph();
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    ASSERT_EQ(graphresult(), grOk);
    expect_style(0, 0, 1);
}

// Text across an edge shows exactly the part of it that lies on the screen: the same pixels as
// the text drawn whole in the middle, shifted.
TEST_F(Text, TextClipsAtEveryEdge) {
    struct Case {
        int font, size;
        const char* text;
    } styles[] = {{0, 1, "Giornata"}, {0, 3, "Wg"}, {1, 1, "MERCOLEDI'"}, {1, 3, "MERCOLEDI'"}, {1, 10, "Sg"}};
    const int mx = 200, my = 150;  // where the whole text fits
    for (const Case& st : styles) {
        const Picture whole = drawn(st.font, st.size, mx, my, st.text);
        const Box b = ink_box(whole, 4);
        ASSERT_FALSE(b.empty());
        ASSERT_TRUE(b.left > 0 && b.top > 0 && b.right < kScreenWidth - 1 && b.bottom < kScreenHeight - 1);
        const int w = b.right - b.left + 1, h = b.bottom - b.top + 1;
        // Places that put the text a third of the way over each edge, and over two corners.
        const int dxs[] = {-b.left - w / 3, kScreenWidth - b.left - 2 * w / 3, 0, 0, -b.left - w / 2,
                           kScreenWidth - b.left - w / 2};
        const int dys[] = {0, 0, -b.top - h / 3, kScreenHeight - b.top - 2 * h / 3, -b.top - h / 2,
                           kScreenHeight - b.top - h / 2};
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE(testing::Message() << st.text << " font " << st.font << " size " << st.size << " case " << k);
            const int dx = dxs[k], dy = dys[k];
            Picture want;
            int shown = 0;
            for (int y = 0; y < kScreenHeight; ++y)
                for (int x = 0; x < kScreenWidth; ++x)
                    if (Picture::on(x - dx, y - dy)) {
                        want.at(x, y) = whole.at(x - dx, y - dy);
                        shown += want.at(x, y) != 0;
                    }
            EXPECT_TRUE(same_picture(want, drawn(st.font, st.size, mx + dx, my + dy, st.text)));
            EXPECT_GT(shown, 0);
        }
    }
}

// Text wholly off the screen, however far, draws nothing and does not fault (the sanitizer
// build checks the arithmetic); long texts are walked to their end safely.
TEST_F(Text, FarOffTextDrawsNothing) {
    const std::string long_text(100000, 'W');
    const int far[] = {INT_MIN, INT_MIN + 1, -1000000, -32768, 32767, 1000000, INT_MAX - 1, INT_MAX};
    struct Style {
        int font, size;
    } styles[] = {{0, 1}, {0, 10}, {1, 1}, {1, 10}};
    for (const Style& st : styles) {
        SCOPED_TRACE(testing::Message() << "font " << st.font << " size " << st.size);
        const int cell = st.font == 0 ? 8 * st.size : 0;
        for (int v : far) {
            for (const char* t : {"MERCOLEDI'", long_text.c_str()}) {
                // Far above or below at any x; far right at any y on the screen.
                EXPECT_TRUE(same_picture(kBlank, drawn(st.font, st.size, 100, v, t))) << "y " << v;
                EXPECT_TRUE(same_picture(kBlank, drawn(st.font, st.size, v, v, t))) << "x, y " << v;
                if (v > 0) {
                    EXPECT_TRUE(same_picture(kBlank, drawn(st.font, st.size, v, 100, t))) << "x " << v;
                }
            }
            // Far left: the short text stays off; the long one only from where even its
            // 100000 glyphs fall short of the screen.
            if (v < 0) {
                EXPECT_TRUE(same_picture(kBlank, drawn(st.font, st.size, v, 100, "MERCOLEDI'"))) << "x " << v;
            }
            if (v <= INT_MIN + 1) {
                EXPECT_TRUE(same_picture(kBlank, drawn(st.font, st.size, v, 100, long_text.c_str()))) << "x " << v;
            }
        }
        if (cell) {
            // Just off each edge by the cell: nothing.
            EXPECT_TRUE(same_picture(kBlank, drawn(0, st.size, -cell, 100, "W")));
            EXPECT_TRUE(same_picture(kBlank, drawn(0, st.size, kScreenWidth, 100, "W")));
            EXPECT_TRUE(same_picture(kBlank, drawn(0, st.size, 100, -cell, "W")));
            EXPECT_TRUE(same_picture(kBlank, drawn(0, st.size, 100, kScreenHeight, "W")));
        }
    }
}

// A long text that starts far to the left reaches the screen with its glyphs exactly where
// the pen's advance puts them, with no drift from rounding over thousands of glyphs.
TEST_F(Text, LongTextFromFarLeftLandsExactly) {
    // Bitmap: 5000 cells of 8 before the tail.
    {
        const std::string lead(5000, 'W');
        const Picture tail = drawn(0, 1, 0, 100, "GIORNATA");
        EXPECT_TRUE(same_picture(tail, drawn(0, 1, -8 * 5000, 100, (lead + "GIORNATA").c_str())));
    }
    // Triplex: a run of 'H' whose length makes the advance a whole number of pixels, at size 3
    // where a single 'H' is not.
    {
        const int advance = kTriplexGlyphs['H' - kTriplexFirst].advance;
        const int count = 2000, units = count * advance * triplex_x_scale(3);
        ASSERT_NE(advance * triplex_x_scale(3) % kTriplexScaleDen, 0);
        ASSERT_EQ(units % kTriplexScaleDen, 0);
        const std::string lead(count, 'H');
        const Picture tail = drawn(1, 3, 0, 100, "SABATO");
        EXPECT_TRUE(same_picture(tail, drawn(1, 3, -(units / kTriplexScaleDen), 100, (lead + "SABATO").c_str())));
    }
}

}  // namespace
