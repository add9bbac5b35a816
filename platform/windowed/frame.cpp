/*
 * Composes the frame in the target's own pixels: framebuffer indices go through a colour table,
 * the arrow is laid over them, and each screen pixel becomes a scale by scale block. A whole frame
 * rebuilds the table, blackens the margins and paints the full screen; a partial one repaints just
 * the boxes around the old and new arrow with the table left by the last whole frame. So the first
 * frame has to be whole, and so does the one after a change of palette, view or pixel order.
 */
#include "platform/windowed/frame.h"

#include <algorithm>

#include "platform/hosted/framebuffer.h"
#include "platform/hosted/mouse_driver.h"
#include "platform/library/library.h"
#include "platform/library/screen.h"

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

// The fourth byte is 0xFF in both orders; only red and blue trade places.
std::uint32_t pixel(FrameTarget::Order order, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return order == FrameTarget::kXrgb ? kBlack | std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b
                                       : kBlack | std::uint32_t{b} << 16 | std::uint32_t{g} << 8 | r;
}

struct Box {
    int x = 0, y = 0, w = 0, h = 0;  // screen pixels
};

// The screen rectangle the arrow covers there, clipped; empty when it is hidden.
Box arrow_box(const Cursor& c) {
    if (!c.shown) return {};
    const int x0 = std::max(c.x, 0), y0 = std::max(c.y, 0);
    const int x1 = std::min(c.x + kCursorWidth, kScreenWidth), y1 = std::min(c.y + kCursorHeight, kScreenHeight);
    if (x0 >= x1 || y0 >= y1) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Screen box b in target pixels, clipped to the target.
FrameRect target_rect(const FrameTarget& t, const Viewport& v, const Box& b) {
    // The products are widened before multiplying, and v.x0 may be negative when the image is
    // larger than the target. With x0 = 5 and scale 2, a box at x = 10, w = 12 covers target
    // columns 25 to 48.
    const long long x0 = std::max<long long>(v.x0 + static_cast<long long>(b.x) * v.scale, 0);
    const long long y0 = std::max<long long>(v.y0 + static_cast<long long>(b.y) * v.scale, 0);
    const long long x1 = std::min<long long>(v.x0 + static_cast<long long>(b.x + b.w) * v.scale, t.width);
    const long long y1 = std::min<long long>(v.y0 + static_cast<long long>(b.y + b.h) * v.scale, t.height);
    if (x0 >= x1 || y0 >= y1) return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

// Where the image leaves the target uncovered: black.
void letterbox(const FrameTarget& t, const Viewport& v) {
    const long long image_x1 = v.x0 + static_cast<long long>(kScreenWidth) * v.scale;
    const long long image_y1 = v.y0 + static_cast<long long>(kScreenHeight) * v.scale;
    // Clamping makes a margin empty when the image overhangs that side: x0 = -40 gives left = 0,
    // so the fill below writes nothing.
    const int left = static_cast<int>(std::clamp<long long>(v.x0, 0, t.width));
    const int right = static_cast<int>(std::clamp<long long>(image_x1, 0, t.width));
    for (int y = 0; y < t.height; ++y) {
        std::uint32_t* row = t.pixels + static_cast<long long>(y) * t.pitch;
        if (y < v.y0 || y >= image_y1) {
            std::fill(row, row + t.width, kBlack);
            continue;
        }
        std::fill(row, row + left, kBlack);
        std::fill(row + right, row + t.width, kBlack);
    }
}

}  // namespace

// Screen rectangle (x, y, w, h) into the target: each row read once, coloured, the arrow laid on
// it, then written scale times scale, clipped to the target.
void Frame::paint(const FrameTarget& t, const Viewport& v, int x, int y, int w, int h) const {
    std::uint8_t index[kScreenWidth];
    std::uint32_t line[kScreenWidth];
    const int s = v.scale;
    const long long tx0 = v.x0 + static_cast<long long>(x) * s;
    const int lo = static_cast<int>(std::max<long long>(tx0, 0));
    const int hi = static_cast<int>(std::min<long long>(tx0 + static_cast<long long>(w) * s, t.width));
    // Clipped away entirely; going on would give the copies below a reversed range.
    if (lo >= hi) return;
    for (int sy = y; sy < y + h; ++sy) {
        const long long ty0 = v.y0 + static_cast<long long>(sy) * s;
        const int top = static_cast<int>(std::max<long long>(ty0, 0));
        const int bottom = static_cast<int>(std::min<long long>(ty0 + s, t.height));
        if (top >= bottom) continue;
        framebuffer_read(sy, x, x + w - 1, index);
        for (int i = 0; i < w; ++i) line[i] = colour_[index[i] & 15];
        const int row = sy - shown_.y;
        if (shown_.shown && row >= 0 && row < kCursorHeight) {
            for (int col = 0; col < kCursorWidth; ++col) {
                const int sx = shown_.x + col;
                const char c = kCursorBitmap[row][col];
                if (sx < x || sx >= x + w || c == ' ') continue;
                line[sx - x] = c == 'X' ? kBlack : kWhite;
            }
        }
        // The topmost visible target row is built once; the rows below it are copied from it.
        std::uint32_t* out = t.pixels + static_cast<long long>(top) * t.pitch;
        if (s == 1) {
            std::copy(line + (lo - tx0), line + (hi - tx0), out + lo);
        } else if (s == 2 && lo == tx0 && hi == tx0 + 2LL * w) {
            std::uint32_t* o = out + lo;
            for (int i = 0; i < w; ++i, o += 2) o[0] = o[1] = line[i];
        } else {
            // Clipping may start inside a scaled pixel: with s = 3, tx0 = -4 and lo = 0, i = 1 and
            // k = 1, so line[1] fills two columns before line[2] begins.
            int i = static_cast<int>((lo - tx0) / s), k = static_cast<int>((lo - tx0) % s);
            for (int tx = lo; tx < hi; ++tx) {
                out[tx] = line[i];
                if (++k == s) {
                    k = 0;
                    ++i;
                }
            }
        }
        for (int ty = top + 1; ty < bottom; ++ty)
            std::copy(out + lo, out + hi, t.pixels + static_cast<long long>(ty) * t.pitch + lo);
    }
}

int Frame::compose(const FrameTarget& t, const Viewport& v, bool whole, const Cursor& now, FrameRect out[2]) {
    // Leaves before shown_ changes, so the next frame still knows where the arrow was last drawn.
    if (!t.pixels || t.width <= 0 || t.height <= 0) return 0;
    const Cursor before = shown_;
    // Set before painting, because paint draws the arrow from shown_: the box it left is then
    // repainted without it.
    shown_ = now;
    if (whole) {
        for (int i = 0; i < 16; ++i) {
            const Rgb6 c = framebuffer_register(framebuffer_attribute(i));
            colour_[i] = pixel(t.order, scale6to8(c.r), scale6to8(c.g), scale6to8(c.b));
        }
        letterbox(t, v);
        paint(t, v, 0, 0, kScreenWidth, kScreenHeight);
        out[0] = {0, 0, t.width, t.height};
        return 1;
    }
    int n = 0;
    for (const Cursor& c : {before, now}) {
        const Box b = arrow_box(c);
        // A hidden or fully clipped arrow adds no rectangle, so the count can be 0 even though
        // shown_ was updated.
        if (b.w <= 0) continue;
        const FrameRect r = target_rect(t, v, b);
        if (r.w <= 0) continue;
        paint(t, v, b.x, b.y, b.w, b.h);
        out[n++] = r;
    }
    return n;
}
