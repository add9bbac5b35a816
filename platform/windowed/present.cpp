// Presenting: at each display refresh in which something changed, a frame composed and put on the
// window. A change of pixels, palette, size or an expose sends the whole frame; an arrow that only
// moved sends the two rectangles it left and entered. It never waits for the program, nor for
// vertical sync.
#include <atomic>
#include <chrono>
#include <cstdint>

#include "platform/hosted/framebuffer.h"
#include "platform/windowed/frame.h"
#include "platform/windowed/parts.h"
#include "platform/windowed/windowed.h"

namespace {

using Clock = std::chrono::steady_clock;

// Machine thread only.
struct Presenter {
    Frame frame;
    bool open = false;
    bool whole = true;  // the next frame sends everything
    bool have_frame = false;
    Clock::duration period = std::chrono::microseconds(16667);
    Clock::time_point last{};
} g;

std::atomic<unsigned long> g_frames{0};
std::atomic<bool> g_presenting{false};

int ms_up(Clock::duration d) {
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(d).count());
}

}  // namespace

void windowed_open(const Viewport& view, int hz) {
    g.period = std::chrono::nanoseconds(1000000000 / (hz > 0 ? hz : 60));
    g.whole = true;
    g.have_frame = false;
    g.open = true;
    driver_open(view);
}

void windowed_close() {
    g.open = false;
    driver_close();
}

void windowed_view(const Viewport& view) {
    driver_view(view);
    g.whole = true;
}

void windowed_repaint() { g.whole = true; }

bool windowed_present(int* wait_ms) {
    // Nothing to show: the program's next change wakes the machine. A change it did not hear of
    // (one that met a frame being taken) is seen at the next refresh; after a second with
    // nothing taken, none can be pending, and the machine sleeps until woken.
    const Clock::time_point t = Clock::now();
    *wait_ms = t - g.last < std::chrono::seconds(1) ? ms_up(g.period) : -1;
    if (!g.open) return false;
    const Cursor now = driver_cursor();
    if (!g.whole && !framebuffer_changed() && now == g.frame.shown()) return false;
    if (g.have_frame && t - g.last < g.period) {
        *wait_ms = ms_up(g.period - (t - g.last));
        return false;
    }
    const FrameTarget target = machine_frame_target();
    if (!target.pixels) return false;
    g.last = t;
    g_presenting.store(true);  // before the flag is taken: see windowed_caught_up
    const bool whole = framebuffer_take_changed() || g.whole || !g.have_frame;
    FrameRect rects[2];
    const int n = g.frame.compose(target, windowed_viewport(), whole, now, rects);
    if (n > 0) machine_frame_put(rects, n, whole);
    g.whole = false;
    g.have_frame = true;
    g_frames.fetch_add(1, std::memory_order_relaxed);
    g_presenting.store(false);
    return true;
}

unsigned long windowed_frames() { return g_frames.load(std::memory_order_relaxed); }

bool windowed_caught_up() {
    // The flag first: if the presenter took it, it said so before.
    return !framebuffer_changed() && !g_presenting.load();
}
