// Text: the style calls and outtextxy, in the 8 x 8 bitmap font and the triplex stroked font.
// Text is placed by its top-left corner and runs horizontally. Characters outside printable
// ASCII are drawn as spaces.
#include "platform/graphics.h"
#include "platform/library/core.h"
#include "platform/library/font8x8.h"
#include "platform/library/raster.h"
#include "platform/library/screen.h"
#include "platform/library/state.h"
#include "platform/library/triplex_font.h"

namespace {

constexpr int kMaxSize = 10;

// The farthest any triplex point can lie from its glyph's origin, in pixels, at the largest size.
constexpr int kTriplexReach = 128 * triplex_y_scale(kMaxSize) / kTriplexScaleDen + 2;
static_assert(triplex_x_scale(kMaxSize) <= triplex_y_scale(kMaxSize), "the reach takes the larger scale");

// a / d to the nearest integer, halves up; d > 0, and |a| small enough that 2a + d fits.
int round_div(int a, int d) {
    const int n = 2 * a + d, dd = 2 * d;
    int q = n / dd;
    if (n % dd < 0) --q;  // division truncates toward zero; we want the floor
    return q;
}

// Where byte c stands in a font's table of Count glyphs from First, the space; a byte the font
// lacks takes the space's place.
template <int First, int Count>
int glyph_index(unsigned char c) {
    return (c < First || c >= First + Count) ? 0 : c - First;
}

// One triplex glyph whose origin lies at origin + r / kTriplexScaleDen pixels across and y down.
// origin and y lie within kTriplexReach of the screen, so no sum below can overflow.
void draw_stroked_glyph(int origin, int r, int y, const StrokeGlyph& g, int sx, int sy, std::uint8_t colour) {
    const StrokePoint* pt = kTriplexPoints + g.first;
    const StrokePoint* end = pt + g.count;
    int px = 0, py = 0;
    bool down = false;
    for (; pt != end; ++pt) {
        if (pt->x == kPenUp) {
            down = false;
            continue;
        }
        const int nx = origin + round_div(r + pt->x * sx, kTriplexScaleDen);
        const int ny = y + round_div(pt->y * sy, kTriplexScaleDen);
        if (down) {
            raster_line(px, py, nx, ny, colour);
        } else if (pt + 1 == end || pt[1].x == kPenUp) {
            raster_pixel(nx, ny, colour);  // a stroke of one point is a dot
        }
        px = nx;
        py = ny;
        down = true;
    }
}

void draw_stroked(int x, int y, const unsigned char* s, int size, std::uint8_t colour) {
    if (y < -kTriplexReach || y > kScreenHeight + kTriplexReach) return;
    const int sx = triplex_x_scale(size), sy = triplex_y_scale(size);
    // The pen is at origin + r / kTriplexScaleDen; keeping the remainder makes each glyph's place exact
    // however long the text. origin only grows, and stops once past the screen, so it never
    // overflows whatever x was.
    int origin = x, r = 0;
    for (; *s && origin <= kScreenWidth + kTriplexReach; ++s) {
        const StrokeGlyph& g = kTriplexGlyphs[glyph_index<kTriplexFirst, kTriplexCount>(*s)];
        if (origin >= -kTriplexReach) draw_stroked_glyph(origin, r, y, g, sx, sy, colour);
        r += g.advance * sx;
        origin += r / kTriplexScaleDen;
        r %= kTriplexScaleDen;
    }
}

// One 8 x 8 cell at (x, y), each pixel an n x n block; every row's runs of ink as one fill.
void draw_cell(int x, int y, const Glyph8& g, int n, std::uint8_t colour) {
    for (int row = 0; row < 8; ++row) {
        const unsigned bits = g.row[row];
        const int top = y + row * n;
        for (int col = 0; col < 8;) {
            if (!(bits & (0x80u >> col))) {
                ++col;
                continue;
            }
            const int start = col;
            while (col < 8 && (bits & (0x80u >> col))) ++col;
            raster_fill(x + start * n, top, x + col * n - 1, top + n - 1, colour);
        }
    }
}

void draw_bitmap(int x, int y, const unsigned char* s, int size, std::uint8_t colour) {
    const int cell = 8 * size;
    if (y <= -cell || y >= kScreenHeight) return;
    // Cells wholly left of the screen are only counted; x never passes the right edge by more
    // than a cell, so it cannot overflow.
    for (; *s && x < kScreenWidth; ++s, x += cell)
        if (x > -cell) draw_cell(x, y, kFont8x8[glyph_index<kFont8x8First, kFont8x8Count>(*s)], size, colour);
}

}  // namespace

// A style the library does not have (a font other than 0 or 1, a direction other than
// horizontal, a size outside 1..10) sets graphresult's code, grInvalidFont for the font and
// grError for the rest, and leaves the current style as it was.
void settextstyle(int font, int direction, int charsize) {
    if (font != DEFAULT_FONT && font != TRIPLEX_FONT) {
        library_fail(grInvalidFont);
        return;
    }
    if (direction != HORIZ_DIR || charsize < 1 || charsize > kMaxSize) {
        library_fail(grError);
        return;
    }
    g_library.font = static_cast<std::uint8_t>(font);
    g_library.direction = static_cast<std::uint8_t>(direction);
    g_library.charsize = static_cast<std::uint8_t>(charsize);
}

void gettextsettings(textsettingstype* info) {
    if (!info) return;
    info->font = g_library.font;
    info->direction = g_library.direction;
    info->charsize = g_library.charsize;
}

void outtextxy(int x, int y, const char* text) {
    if (!library_enter() || !text) return;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    if (g_library.font == TRIPLEX_FONT)
        draw_stroked(x, y, s, g_library.charsize, g_library.colour);
    else
        draw_bitmap(x, y, s, g_library.charsize, g_library.colour);
}
