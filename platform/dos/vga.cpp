// The screen on a VGA in mode 12h: 640 x 480, four bit planes of 80 bytes a row at A000:0000,
// the colour index of a pixel being its bit in planes 0..3. Writes go through write mode 0 with
// set/reset on every plane, so the CPU's byte only matters through the bit mask; the latches,
// loaded by a read, keep the pixels the mask leaves out.
//
// Each primitive programs every register it relies on (the BIOS, the mouse driver or a TSR may
// have left them anything) and leaves set/reset off and the bit mask open, as the BIOS expects.
#include "platform/library/screen.h"

#include "platform/dos/boot.h"
#include "platform/dos/cursor.h"

namespace {

using dos::outw;

constexpr std::uint16_t kSequencer = 0x3C4;
constexpr std::uint16_t kGraphics = 0x3CE;
constexpr std::uint16_t kDacWriteIndex = 0x3C8;
constexpr std::uint16_t kDacData = 0x3C9;

// Sequencer and graphics controller registers.
constexpr std::uint8_t kMapMask = 0x02;
constexpr std::uint8_t kSetReset = 0x00;
constexpr std::uint8_t kEnableSetReset = 0x01;
constexpr std::uint8_t kDataRotate = 0x03;  // rotate count and logical function: 0 = replace
constexpr std::uint8_t kReadMapSelect = 0x04;
constexpr std::uint8_t kGraphicsMode = 0x05;  // 0 = write mode 0, read mode 0
constexpr std::uint8_t kBitMask = 0x08;

constexpr std::uint16_t kBytesPerRow = kScreenWidth / 8;
constexpr std::uint8_t kMode12h = 0x12;

// One word-sized out: index in the low byte, value in the high byte.
inline void graphics(std::uint8_t index, std::uint8_t value) {
    outw(kGraphics, static_cast<std::uint16_t>(index | value << 8));
}
inline void sequencer(std::uint8_t index, std::uint8_t value) {
    outw(kSequencer, static_cast<std::uint16_t>(index | value << 8));
}

// Ready to write colour through the bit mask into all four planes.
void begin_write(std::uint8_t colour) {
    dos::cursor_take();
    dos::set_fs(dos::kVideoSegment);
    sequencer(kMapMask, 0x0F);
    graphics(kGraphicsMode, 0x00);
    graphics(kDataRotate, 0x00);
    graphics(kSetReset, colour & 0x0F);
    graphics(kEnableSetReset, 0x0F);
}

void end_write() {
    graphics(kEnableSetReset, 0x00);
    graphics(kBitMask, 0xFF);
}

// The pixels of one byte under mask: the read loads the latches with the pixels left alone.
inline void write_masked(std::uint16_t at, std::uint8_t mask) {
    graphics(kBitMask, mask);
    (void)dos::rdfs8(at);
    dos::wrfs8(at, 0xFF);
}

inline std::uint16_t row_offset(int y) { return static_cast<std::uint16_t>(y * kBytesPerRow); }

// Pixels x0..x1 of the row at offset row, between begin_write and end_write.
void write_span(std::uint16_t row, int x0, int x1) {
    const std::uint16_t first = row + static_cast<std::uint16_t>(x0 >> 3);
    const std::uint16_t last = row + static_cast<std::uint16_t>(x1 >> 3);
    const std::uint8_t head = static_cast<std::uint8_t>(0xFF >> (x0 & 7));
    const std::uint8_t tail = static_cast<std::uint8_t>(0xFF << (7 - (x1 & 7)));
    if (first == last) {
        write_masked(first, head & tail);
        return;
    }
    write_masked(first, head);
    if (last - first > 1) {
        graphics(kBitMask, 0xFF);
        for (std::uint16_t at = first + 1; at < last; ++at) dos::wrfs8(at, 0xFF);
    }
    write_masked(last, tail);
}

REGPACK video(std::uint16_t ax, std::uint16_t bx = 0) {
    REGPACK r = dos::initregs();
    r.r_ax = ax;
    r.r_bx = bx;
    dos::intcall(0x10, &r);
    return r;
}

std::uint8_t g_previous_mode = 0x03;
bool g_open = false;

}  // namespace

bool screen_open(const char** why) {
    // Read display combination answers AL = 1Ah only on a VGA BIOS; BL names the display.
    const REGPACK combination = video(0x1A00);
    const std::uint8_t display = combination.r_bx & 0xFF;
    if ((combination.r_ax & 0xFF) != 0x1A || (display != 0x07 && display != 0x08)) {
        *why = "no VGA display";
        return false;
    }
    // Bit 7 of the mode only says the BIOS did not clear the screen when it set it.
    g_previous_mode = video(0x0F00).r_ax & 0x7F;
    video(kMode12h);
    if ((video(0x0F00).r_ax & 0x7F) != kMode12h) {
        video(g_previous_mode);
        *why = "the VGA did not enter mode 12h";
        return false;
    }
    g_open = true;
    return true;
}

void screen_close() {
    dos::cursor_give();
    if (!g_open) return;
    g_open = false;
    video(g_previous_mode);
}

void screen_clear(std::uint8_t colour) {
    begin_write(colour);
    graphics(kBitMask, 0xFF);
    // With set/reset on every plane and the mask open, the written value does not matter.
    for (std::uint16_t at = 0; at < kBytesPerRow * kScreenHeight; at += 4) dos::wrfs32(at, 0);
    end_write();
}

void screen_span(int y, int x0, int x1, std::uint8_t colour) {
    begin_write(colour);
    write_span(row_offset(y), x0, x1);
    end_write();
}

void screen_fill(int x0, int y0, int x1, int y1, std::uint8_t colour) {
    begin_write(colour);
    for (int y = y0; y <= y1; ++y) write_span(row_offset(y), x0, x1);
    end_write();
}

void screen_put(int x, int y, std::uint8_t colour) {
    begin_write(colour);
    write_masked(row_offset(y) + static_cast<std::uint16_t>(x >> 3), static_cast<std::uint8_t>(0x80 >> (x & 7)));
    end_write();
}

std::uint8_t screen_get(int x, int y) {
    dos::cursor_take();
    dos::set_fs(dos::kVideoSegment);
    graphics(kGraphicsMode, 0x00);  // read mode 0: one plane per read
    const std::uint16_t at = row_offset(y) + static_cast<std::uint16_t>(x >> 3);
    const int shift = 7 - (x & 7);
    std::uint8_t colour = 0;
    for (std::uint8_t plane = 0; plane < 4; ++plane) {
        graphics(kReadMapSelect, plane);
        colour |= static_cast<std::uint8_t>(((dos::rdfs8(at) >> shift) & 1) << plane);
    }
    return colour;
}

void screen_attribute(int index, int reg) {
    // Set one palette register: BL the attribute entry, BH the colour register it names.
    video(0x1000, static_cast<std::uint16_t>((index & 0x0F) | (reg & 0x3F) << 8));
}

void screen_register(int reg, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    dos::cli();  // index and three data writes belong together
    dos::outb(kDacWriteIndex, static_cast<std::uint8_t>(reg & 0x3F));
    dos::outb(kDacData, red & 0x3F);
    dos::outb(kDacData, green & 0x3F);
    dos::outb(kDacData, blue & 0x3F);
    dos::sti();
}
