// The byte-array screen and the palette hardware: the whole screen interface of a hosted machine,
// opening and closing handed to the machine (machine.h). The library promises to clip before it
// calls; these checks hold it to that promise loudly, since the clipping proof (the fuzz target
// and the randomized test) relies on a stray coordinate stopping the process rather than landing
// in some other byte.
//
// On the desktop the program draws on its own thread while the presenter reads, so every access
// is a relaxed atomic on a 64-bit word of eight pixels: a frame may show a drawing half done, as
// a VGA scanning out would, but nothing races. Only the drawing thread writes, so a word's
// read-modify-write needs no atomic exchange. The one exception is a large fill, which shuts the
// reader out for its length and stores plain bytes (see reading()).
#include "platform/hosted/framebuffer.h"

#include <atomic>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <version>

#include "platform/hosted/machine.h"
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
// Held by framebuffer_read and by a large fill: while a fill holds it no other thread looks at the
// pixels, so the fill may store plain bytes, which memset writes 32 or 64 at a time where atomic
// words go one by one. Never destroyed: exit may come on either thread while the other reads.
std::mutex& reading() {
    static auto* m = new std::mutex;
    return *m;
}
std::uint8_t g_marks[kMarkBytes];  // the flood fill's, row-major, the leftmost pixel in the high bit

// The palette hardware as the program last loaded it, read by the presenter's thread.
std::atomic<std::uint8_t> g_attribute[16];
std::atomic<std::uint32_t> g_register[64];  // 6-bit red << 16 | green << 8 | blue

constexpr std::uint64_t kEveryByte = 0x0101010101010101u;

// Bytes first..last (0..7) of a word.
constexpr std::uint64_t byte_mask(int first, int last) {
    return (last == 7 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * (last + 1))) - 1) & ~((std::uint64_t{1} << (8 * first)) - 1);
}

void set_bytes(int i, std::uint64_t mask, std::uint8_t colour) { store(i, (load(i) & ~mask) | (colour * kEveryByte & mask)); }

// The presenter takes the flag with acquire, so what was drawn before it was raised is seen. The
// machine hears of the first change after each take: a plain load and store a call, no atomic
// exchange. A take that falls between the two can leave the flag raised unheard; the presenter
// looks at it once a refresh anyway.
void changed() {
    const bool raised = g_changed.load(std::memory_order_relaxed);
    g_changed.store(true, std::memory_order_release);
    if (!raised) machine_screen_changed();
}

[[noreturn]] void broken_contract(const char* call, int x0, int x1, int y0, int y1, int colour) {
    if (y0 == y1)
        std::fprintf(stderr, "framebuffer: %s(x %d..%d, y %d, colour %d) is off the screen or out of range\n", call, x0,
                     x1, y0, colour);
    else
        std::fprintf(stderr, "framebuffer: %s(x %d..%d, y %d..%d, colour %d) is off the screen or out of range\n", call,
                     x0, x1, y0, y1, colour);
    std::abort();
}

// Measured: below about this size (or with rows this short) the lock and a memset a row cost
// more than the atomic words they save.
constexpr int kPlainFillPixels = 4096, kPlainFillWidth = 64;

// Words [from, to) set to all, eight stores an iteration: the compiler does not widen atomic
// stores, so this loop is what a fill costs.
void store_words(int from, int to, std::uint64_t all) {
#pragma GCC unroll 8
    for (int i = from; i < to; ++i) store(i, all);
}

// Rectangle x0..x1 by y0..y1, on the screen (the caller has checked). Only a row's end words
// can keep pixels beside the rectangle; rows that take whole words side to side lie end to end
// and are stored as one run.
void fill(int x0, int y0, int x1, int y1, std::uint8_t colour) {
    // The drawing thread never waits for the reader: with the lock taken, atomic words as for a
    // small fill.
    const int width = x1 - x0 + 1;
    if (width >= kPlainFillWidth && width * (y1 - y0 + 1) >= kPlainFillPixels && reading().try_lock()) {
        auto* const bytes = reinterpret_cast<std::uint8_t*>(g_words);
        if (x0 == 0 && x1 == kScreenWidth - 1) {
            std::memset(bytes + y0 * kScreenWidth, colour, static_cast<std::size_t>(y1 - y0 + 1) * kScreenWidth);
        } else {
            for (int y = y0; y <= y1; ++y) std::memset(bytes + y * kScreenWidth + x0, colour, static_cast<std::size_t>(width));
        }
        reading().unlock();
        return;
    }
    const int first = x0 / 8, last = x1 / 8;  // the words the rectangle touches in a row
    const bool left_part = x0 % 8 != 0, right_part = x1 % 8 != 7;
    if (first == last && (left_part || right_part)) {
        const std::uint64_t mask = byte_mask(x0 % 8, x1 % 8);
        for (int row = y0 * kWordsPerRow; row <= y1 * kWordsPerRow; row += kWordsPerRow) set_bytes(row + first, mask, colour);
        return;
    }
    const std::uint64_t all = colour * kEveryByte;
    const int whole_from = left_part ? first + 1 : first, whole_to = right_part ? last : last + 1;
    if (whole_from == 0 && whole_to == kWordsPerRow) {
        store_words(y0 * kWordsPerRow, (y1 + 1) * kWordsPerRow, all);
        return;
    }
    const std::uint64_t head = byte_mask(x0 % 8, 7), tail = byte_mask(0, x1 % 8);
    for (int row = y0 * kWordsPerRow; row <= y1 * kWordsPerRow; row += kWordsPerRow) {
        if (left_part) set_bytes(row + first, head, colour);
        store_words(row + whole_from, row + whole_to, all);
        if (right_part) set_bytes(row + last, tail, colour);
    }
}

}  // namespace

const std::uint8_t* framebuffer_pixels() { return reinterpret_cast<const std::uint8_t*>(g_words); }

void framebuffer_read(int y, int x0, int x1, std::uint8_t* out) {
    const std::lock_guard<std::mutex> hold(reading());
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

int framebuffer_attribute(int index) { return g_attribute[index & 15].load(std::memory_order_relaxed); }

Rgb6 framebuffer_register(int reg) {
    const std::uint32_t c = g_register[reg & 63].load(std::memory_order_relaxed);
    return {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)};
}

bool screen_open(const char** why) { return machine_screen_open(why); }
void screen_close() { machine_screen_close(); }

void screen_attribute(int index, int reg) {
    g_attribute[index & 15].store(static_cast<std::uint8_t>(reg & 63), std::memory_order_relaxed);
    changed();
}

void screen_register(int reg, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    g_register[reg & 63].store(std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue, std::memory_order_relaxed);
    changed();
}

void screen_clear(std::uint8_t colour) {
    if (colour > 15) broken_contract("screen_clear", 0, kScreenWidth - 1, 0, kScreenHeight - 1, colour);
    store_words(0, kWordsPerRow * kScreenHeight, colour * kEveryByte);
    changed();
}

void screen_span(int y, int x0, int x1, std::uint8_t colour) {
    // Unsigned compares: one test catches both negative and too large.
    if (static_cast<unsigned>(y) >= kScreenHeight || static_cast<unsigned>(x0) > static_cast<unsigned>(x1) ||
        static_cast<unsigned>(x1) >= kScreenWidth || colour > 15)
        broken_contract("screen_span", x0, x1, y, y, colour);
    fill(x0, y, x1, y, colour);
    changed();
}

void screen_fill(int x0, int y0, int x1, int y1, std::uint8_t colour) {
    if (static_cast<unsigned>(y0) > static_cast<unsigned>(y1) || static_cast<unsigned>(y1) >= kScreenHeight ||
        static_cast<unsigned>(x0) > static_cast<unsigned>(x1) || static_cast<unsigned>(x1) >= kScreenWidth || colour > 15)
        broken_contract("screen_fill", x0, x1, y0, y1, colour);
    fill(x0, y0, x1, y1, colour);
    changed();
}

void screen_put(int x, int y, std::uint8_t colour) {
    if (static_cast<unsigned>(x) >= kScreenWidth || static_cast<unsigned>(y) >= kScreenHeight || colour > 15)
        broken_contract("screen_put", x, x, y, y, colour);
    set_bytes(y * kWordsPerRow + x / 8, byte_mask(x % 8, x % 8), colour);
    changed();
}

std::uint8_t screen_get(int x, int y) {
    if (static_cast<unsigned>(x) >= kScreenWidth || static_cast<unsigned>(y) >= kScreenHeight)
        broken_contract("screen_get", x, x, y, y, 0);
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
        broken_contract("marks_span", x0, x1, y, y, 0);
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
        broken_contract("marks_byte", column * 8, column * 8 + 7, y, y, 0);
    return g_marks[y * (kScreenWidth / 8) + column];
}
