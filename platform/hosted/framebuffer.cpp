// The byte-array screen. The library promises to clip before it calls; these checks hold it to
// that promise loudly, since the clipping proof (the fuzz target and the randomized test) relies
// on a stray coordinate stopping the process rather than landing in some other byte.
//
// On the desktop the program draws on its own thread while the presenter reads, so every access
// is a relaxed atomic on a 64-bit word of eight pixels: a frame may show a drawing half done, as
// a VGA scanning out would, but nothing races. Only the drawing thread writes, so a word's
// read-modify-write needs no atomic exchange.
#include "platform/hosted/framebuffer.h"

#include <atomic>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <version>

#include "platform/library/marks.h"

namespace {

static_assert(std::endian::native == std::endian::little, "pixel x is byte x % 8 of its word");
static_assert(kScreenWidth % 8 == 0, "every row starts a word");
constexpr int kWordsPerRow = kScreenWidth / 8;

// A word read by one thread while another writes it. Where the C++ library has no atomic_ref
// (emscripten's libc++ for the web machine) the compiler's own atomic builtins do the same
// relaxed load and store, which is what atomic_ref is made of.
#if defined(__cpp_lib_atomic_ref)
alignas(std::atomic_ref<std::uint64_t>::required_alignment) std::uint64_t g_words[kWordsPerRow * kScreenHeight];
std::uint64_t load(int i) { return std::atomic_ref<std::uint64_t>(g_words[i]).load(std::memory_order_relaxed); }
void store(int i, std::uint64_t w) { std::atomic_ref<std::uint64_t>(g_words[i]).store(w, std::memory_order_relaxed); }
#else
static_assert(__atomic_always_lock_free(sizeof(std::uint64_t), 0), "a pixel word is read and written whole");
alignas(8) std::uint64_t g_words[kWordsPerRow * kScreenHeight];
std::uint64_t load(int i) { return __atomic_load_n(&g_words[i], __ATOMIC_RELAXED); }
void store(int i, std::uint64_t w) { __atomic_store_n(&g_words[i], w, __ATOMIC_RELAXED); }
#endif

std::atomic<bool> g_changed{false};
std::uint8_t g_marks[kMarkBytes];  // the flood fill's, row-major, the leftmost pixel in the high bit

constexpr std::uint64_t kEveryByte = 0x0101010101010101u;

// Bytes first..last (0..7) of a word.
constexpr std::uint64_t byte_mask(int first, int last) {
    return (last == 7 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * (last + 1))) - 1) & ~((std::uint64_t{1} << (8 * first)) - 1);
}

void set_bytes(int i, std::uint64_t mask, std::uint8_t colour) { store(i, (load(i) & ~mask) | (colour * kEveryByte & mask)); }

void (*g_watcher)() = nullptr;

// The presenter takes the flag with acquire, so what was drawn before it was raised is seen. The
// watcher hears of the first change after each take: a plain load and store a call, no atomic
// exchange. A take that falls between the two can leave the flag raised unheard; the presenter
// looks at it once a refresh anyway.
void changed() {
    const bool raised = g_changed.load(std::memory_order_relaxed);
    g_changed.store(true, std::memory_order_release);
    if (!raised && g_watcher) g_watcher();
}

[[noreturn]] void broken_contract(const char* call, int x0, int x1, int y, int colour) {
    std::fprintf(stderr, "framebuffer: %s(x %d..%d, y %d, colour %d) is off the screen or out of range\n", call, x0,
                 x1, y, colour);
    std::abort();
}

}  // namespace

const std::uint8_t* framebuffer_pixels() { return reinterpret_cast<const std::uint8_t*>(g_words); }

void framebuffer_read(int y, int x0, int x1, std::uint8_t* out) {
    const int row = y * kWordsPerRow;
    for (int w = x0 / 8; w <= x1 / 8; ++w) {
        std::uint64_t word = load(row + w);
        if (w * 8 >= x0 && w * 8 + 7 <= x1) {
            std::memcpy(out + (w * 8 - x0), &word, 8);  // little-endian: pixel x is byte x % 8
            continue;
        }
        for (int b = 0; b < 8; ++b, word >>= 8) {
            const int x = w * 8 + b;
            if (x >= x0 && x <= x1) out[x - x0] = static_cast<std::uint8_t>(word);
        }
    }
}

bool framebuffer_take_changed() { return g_changed.exchange(false); }
bool framebuffer_changed() { return g_changed.load(); }
void framebuffer_mark_changed() { changed(); }
void framebuffer_watch(void (*first_change)()) { g_watcher = first_change; }

void screen_clear(std::uint8_t colour) {
    if (colour > 15) broken_contract("screen_clear", 0, kScreenWidth - 1, 0, colour);
    const std::uint64_t all = colour * kEveryByte;
#pragma GCC unroll 8
    for (int i = 0; i < kWordsPerRow * kScreenHeight; ++i) store(i, all);
    changed();
}

void screen_span(int y, int x0, int x1, std::uint8_t colour) {
    // Unsigned compares: one test catches both negative and too large.
    if (static_cast<unsigned>(y) >= kScreenHeight || static_cast<unsigned>(x0) > static_cast<unsigned>(x1) ||
        static_cast<unsigned>(x1) >= kScreenWidth || colour > 15)
        broken_contract("screen_span", x0, x1, y, colour);
    const int row = y * kWordsPerRow, first = x0 / 8, last = x1 / 8;
    if (first == last) {
        set_bytes(row + first, byte_mask(x0 % 8, x1 % 8), colour);
    } else {
        set_bytes(row + first, byte_mask(x0 % 8, 7), colour);
        const std::uint64_t all = colour * kEveryByte;
#pragma GCC unroll 8
        for (int w = first + 1; w < last; ++w) store(row + w, all);
        set_bytes(row + last, byte_mask(0, x1 % 8), colour);
    }
    changed();
}

void screen_put(int x, int y, std::uint8_t colour) {
    if (static_cast<unsigned>(x) >= kScreenWidth || static_cast<unsigned>(y) >= kScreenHeight || colour > 15)
        broken_contract("screen_put", x, x, y, colour);
    set_bytes(y * kWordsPerRow + x / 8, byte_mask(x % 8, x % 8), colour);
    changed();
}

std::uint8_t screen_get(int x, int y) {
    if (static_cast<unsigned>(x) >= kScreenWidth || static_cast<unsigned>(y) >= kScreenHeight)
        broken_contract("screen_get", x, x, y, 0);
    return static_cast<std::uint8_t>(load(y * kWordsPerRow + x / 8) >> (8 * (x % 8)));
}

// The mark map is plain memory here: it is always there to give. Only the drawing thread uses it.
bool marks_clear() {
    std::memset(g_marks, 0, sizeof g_marks);
    return true;
}

void marks_span(int y, int x0, int x1) {
    if (static_cast<unsigned>(y) >= kScreenHeight || static_cast<unsigned>(x0) > static_cast<unsigned>(x1) ||
        static_cast<unsigned>(x1) >= kScreenWidth)
        broken_contract("marks_span", x0, x1, y, 0);
    std::uint8_t* row = g_marks + y * (kScreenWidth / 8);
    const int first = x0 >> 3, last = x1 >> 3;
    const auto head = static_cast<std::uint8_t>(0xFF >> (x0 & 7)), tail = static_cast<std::uint8_t>(0xFF << (7 - (x1 & 7)));
    if (first == last) {
        row[first] |= head & tail;
        return;
    }
    row[first] |= head;
    std::memset(row + first + 1, 0xFF, static_cast<std::size_t>(last - first - 1));
    row[last] |= tail;
}

std::uint8_t marks_byte(int column, int y) {
    if (static_cast<unsigned>(column) >= kScreenWidth / 8 || static_cast<unsigned>(y) >= kScreenHeight)
        broken_contract("marks_byte", column * 8, column * 8 + 7, y, 0);
    return g_marks[y * (kScreenWidth / 8) + column];
}
