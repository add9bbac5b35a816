// The 8254 timer: channel 2 drives the speaker, channel 0 (the BIOS's 18.2 Hz tick) measures
// delay. Nothing here reprograms channel 0: the BIOS keeps its time of day.
#include "platform/dos/boot.h"
#include "platform/dos/cursor.h"

namespace {

using dos::inb;
using dos::io_delay;
using dos::outb;

constexpr std::uint32_t kPitHz = 1193182;
constexpr std::uint16_t kPitChannel0 = 0x40;
constexpr std::uint16_t kPitChannel2 = 0x42;
constexpr std::uint16_t kPitCommand = 0x43;
constexpr std::uint16_t kSpeakerPort = 0x61;  // bit 0 gates channel 2, bit 1 connects the speaker
constexpr std::uint32_t kTicksPerDay = 0x1800B0;  // the BIOS count goes back to 0 at midnight

// The BIOS tick count at 0040:006C; one 32-bit read, so no tick can split it.
std::uint32_t bios_ticks() {
    dos::set_fs(dos::kBiosDataSegment);
    return dos::rdfs32(0x6C);
}

// Channel 0's count, latched so both bytes belong to one moment.
std::uint16_t channel0_count() {
    dos::cli();
    outb(kPitCommand, 0x00);  // channel 0, latch count
    io_delay();
    const std::uint8_t lo = inb(kPitChannel0);
    io_delay();
    const std::uint8_t hi = inb(kPitChannel0);
    dos::sti();
    return static_cast<std::uint16_t>(lo | hi << 8);
}

// The BIOS runs channel 0 in mode 3, where the count falls by 2 each input clock; in mode 2 it
// falls by 1. The read-back command's status byte says which; the result is log2 of the step.
int count_shift() {
    dos::cli();
    outb(kPitCommand, 0xE2);  // read-back: status only, channel 0
    io_delay();
    const std::uint8_t status = inb(kPitChannel0);
    dos::sti();
    const std::uint8_t mode = (status >> 1) & 7;
    return mode == 2 || mode == 6 ? 0 : 1;
}

}  // namespace

void sound(unsigned frequency) {
    if (frequency == 0) {  // no such tone: silence rather than a division by zero
        nosound();
        return;
    }
    std::uint32_t divisor = kPitHz / frequency;
    if (divisor > 0xFFFF) divisor = 0xFFFF;  // below 19 Hz: the lowest tone there is
    if (divisor < 2) divisor = 2;            // mode 3 cannot divide by 1: the highest tone there is
    outb(kPitCommand, 0xB6);  // channel 2, both bytes, mode 3 square wave
    io_delay();
    outb(kPitChannel2, static_cast<std::uint8_t>(divisor));
    io_delay();
    outb(kPitChannel2, static_cast<std::uint8_t>(divisor >> 8));
    io_delay();
    outb(kSpeakerPort, inb(kSpeakerPort) | 0x03);
}

void nosound() { outb(kSpeakerPort, inb(kSpeakerPort) & 0xFC); }

// Waits by following channel 0's count, summing how far it fell between two reads (each fall
// shorter than one period of the count, since the loop reads it continually). The BIOS ticks
// give a floor for the time passed, should an interrupt handler hold the loop for longer.
void delay(unsigned milliseconds) {
    dos::cursor_give();
    const std::uint64_t target = static_cast<std::uint64_t>(milliseconds) * kPitHz / 1000;
    const int shift = count_shift();
    const std::uint32_t start = bios_ticks();
    std::uint16_t before = channel0_count();
    std::uint64_t counted = 0;  // in counts: 1 << shift of them make one input clock
    for (;;) {
        const std::uint16_t now = channel0_count();
        counted += static_cast<std::uint16_t>(before - now);
        before = now;
        std::uint32_t ticks = bios_ticks();
        if (ticks < start) ticks += kTicksPerDay;
        const std::uint32_t whole = ticks - start;
        const std::uint64_t floor = whole > 1 ? static_cast<std::uint64_t>(whole - 1) << 16 : 0;
        const std::uint64_t clocks = counted >> shift;
        if ((clocks > floor ? clocks : floor) >= target) return;
    }
}
