// floodfill: every pixel 4-connected to the seed that is not the border colour, whatever colour
// it has, the fill colour included. A scanline fill: each maximal run of open pixels in a row is
// filled at once, and the rows above and below it are kept pending as segments to look at.
//
// Which pixels are filled is told by the machine's mark map (marks.h), not by their colour, so the
// fill crosses its own colour and fills no pixel twice. The pending segments live in a fixed
// stack; when it is full, a segment that does not fit is not kept, but its row is noted, and once
// the stack is empty those rows are scanned again for what was lost. So no shape on the screen
// makes the fill run out of memory: it needs the map, the stack and nothing else.
//
// Why the result is exact. Call a pixel open when it is neither marked nor of the border colour.
// (1) Only pixels reachable from the seed are filled: a run grows sideways from an open pixel, and
//     every pixel a run starts from is the seed or lies above or below a marked pixel.
// (2) A run is maximal: it stops at an edge, a border pixel or a marked one, so a marked pixel's
//     left and right neighbours are never open.
// (3) Above and below every marked pixel, an open pixel always lies inside a pending segment, in a
//     noted row, or in a row the scan of noted rows has still to reach. A new run pushes its whole
//     width on the side it came towards; on the side it came from, its parent run covers the
//     segment's width and the parts of the new run beyond that width are pushed too; the seed's
//     run, and each run the scan starts, push both sides whole. A push that does not fit notes its
//     row instead.
// The work ends when nothing is pending and no row is noted; by (2) and (3) no open pixel then
// touches a marked one, so with (1) the marked pixels are exactly the seed's region.
// Why it ends: a pixel is filled at most once, each run pushes at most three segments, and a scan
// of noted rows is repeated only when a push it led to did not fit, which needs a new run.
#include "platform/graphics.h"
#include "platform/library/core.h"
#include "platform/library/marks.h"
#include "platform/library/screen.h"
#include "platform/library/state.h"

namespace {

// Row y, xl..xr, lies next to a filled run of row y - dir and may continue it.
struct Pending {
    std::int16_t y, xl, xr, dir;
};

// 8 KiB. A plain region keeps a handful pending; shapes that branch on every row (text, noise,
// dots) reach the limit and fall back on scanning their noted rows.
constexpr int kPendingMax = 1024;
Pending g_pending[kPendingMax];
int g_count;
int g_noted_top, g_noted_bottom;  // rows where a segment did not fit; none while top > bottom

std::uint8_t g_border, g_fill;

inline int bit(int x) { return 0x80 >> (x & 7); }

void push(int y, int xl, int xr, int dir) {
    if (y < 0 || y >= kScreenHeight) return;
    if (g_count == kPendingMax) {
        if (y < g_noted_top) g_noted_top = y;
        if (y > g_noted_bottom) g_noted_bottom = y;
        return;
    }
    g_pending[g_count++] = {static_cast<std::int16_t>(y), static_cast<std::int16_t>(xl),
                            static_cast<std::int16_t>(xr), static_cast<std::int16_t>(dir)};
}

// From x (open) along row y by step (-1 or 1): the last open pixel before an edge, a border pixel
// or a marked one. The row's marks are read a byte at a time.
int reach(int x, int y, int step) {
    int column = x >> 3, marks = marks_byte(column, y);
    for (int next = x + step; next >= 0 && next < kScreenWidth; next += step) {
        if (next >> 3 != column) {
            column = next >> 3;
            marks = marks_byte(column, y);
        }
        if ((marks & bit(next)) || screen_get(next, y) == g_border) break;
        x = next;
    }
    return x;
}

// Fills and marks the run of row y through x (open) and returns its ends.
void fill_run(int x, int y, int& left, int& right) {
    left = reach(x, y, -1);
    right = reach(x, y, 1);
    screen_span(y, left, right, g_fill);
    marks_span(y, left, right);
}

// A run that starts on its own: both rows beside it are pending over its whole width.
void start_run(int x, int y) {
    int left, right;
    fill_run(x, y, left, right);
    push(y - 1, left, right, -1);
    push(y + 1, left, right, 1);
}

void drain() {
    while (g_count > 0) {
        const Pending p = g_pending[--g_count];
        int at = p.xl;
        while (at <= p.xr) {
            const int marks = marks_byte(at >> 3, p.y);
            if (marks == 0xFF) {  // eight filled already: a run that came another way
                at = (at | 7) + 1;
                continue;
            }
            if ((marks & bit(at)) || screen_get(at, p.y) == g_border) {  // not open
                ++at;
                continue;
            }
            int left, right;
            fill_run(at, p.y, left, right);
            push(p.y + p.dir, left, right, p.dir);
            // Beyond the parent run's ends, the row behind may continue this one.
            if (left < p.xl) push(p.y - p.dir, left, p.xl - 1, -p.dir);
            if (right > p.xr) push(p.y - p.dir, p.xr + 1, right, -p.dir);
            at = right + 2;  // right + 1 is not open
        }
    }
}

// The unmarked pixels of a byte's eight that have a mark above or below: the only ones a lost
// segment can have left open.
int unmarked_beside_marks(int column, int y) {
    int beside = 0;
    if (y > 0) beside |= marks_byte(column, y - 1);
    if (y < kScreenHeight - 1) beside |= marks_byte(column, y + 1);
    return beside & ~marks_byte(column, y);
}

// The noted rows, scanned eight pixels at a time for open pixels above or below a marked one,
// until none is noted.
void scan_noted_rows() {
    while (g_noted_top <= g_noted_bottom) {
        const int top = g_noted_top, bottom = g_noted_bottom;
        g_noted_top = kScreenHeight;
        g_noted_bottom = -1;
        for (int y = top; y <= bottom; ++y)
            for (int column = 0; column < kScreenWidth / 8; ++column) {
                int border = 0;  // of this byte's pixels, those found to be of the border colour
                for (;;) {
                    const int candidates = unmarked_beside_marks(column, y) & ~border;
                    if (candidates == 0) break;
                    int x = column * 8;
                    while (!(candidates & bit(x))) ++x;
                    if (screen_get(x, y) == g_border) {
                        border |= bit(x);
                        continue;
                    }
                    start_run(x, y);  // marks change: the byte is read again
                    drain();
                }
            }
    }
}

}  // namespace

void floodfill(int x, int y, int border) {
    if (!library_enter()) return;
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
    g_border = static_cast<std::uint8_t>(border & 15);
    g_fill = library_fill_colour();
    if (screen_get(x, y) == g_border) return;
    if (!marks_clear()) {
        library_fail(grNoFloodMem);
        return;
    }
    g_count = 0;
    g_noted_top = kScreenHeight;
    g_noted_bottom = -1;
    start_run(x, y);
    drain();
    scan_noted_rows();
}
