// The DOS machine's view of the PC: port I/O, the FS segment, the BIOS data area and the one
// register-block entry point into BIOS, DOS and driver interrupts. The inline asm for devices
// lives here (string.cpp and math.cpp keep their string and x87 instructions); the other
// assembly is crt0.S and intcall.S.
//
// The code runs in real mode with CS = DS = ES = SS (a .COM), compiled by g++ -m16: ints,
// longs and pointers are 32 bits wide, but every address is an offset inside the one 64 KiB
// segment. FS is the window onto other segments (video memory, the BIOS data area); DS, ES and SS
// are never changed outside intcall.S.
#pragma once

#include <cstdint>

#include "platform/runtime.h"

namespace dos {

inline void outb(std::uint16_t port, std::uint8_t v) { asm volatile("outb %0, %1" : : "a"(v), "dN"(port)); }
inline void outw(std::uint16_t port, std::uint16_t v) { asm volatile("outw %0, %1" : : "a"(v), "dN"(port)); }
inline std::uint8_t inb(std::uint16_t port) {
    std::uint8_t v;
    asm volatile("inb %1, %0" : "=a"(v) : "dN"(port));
    return v;
}
// An I/O delay for the PIT and the speaker gate on old boards: a write to the unused port 80h.
inline void io_delay() { asm volatile("outb %%al, $0x80" : : : "memory"); }

inline void cli() { asm volatile("cli" : : : "memory"); }
inline void sti() { asm volatile("sti" : : : "memory"); }

inline void set_fs(std::uint16_t seg) { asm volatile("movw %0, %%fs" : : "rm"(seg)); }
inline std::uint16_t ds() {
    std::uint16_t seg;
    asm volatile("movw %%ds, %0" : "=rm"(seg));
    return seg;
}

// Reads and writes at FS:addr. The "m" operand only gives the offset; the volatile asm keeps
// the compiler from caching what another segment holds.
inline std::uint8_t rdfs8(std::uint16_t addr) {
    std::uint8_t v;
    asm volatile("movb %%fs:(%1), %0" : "=q"(v) : "r"(static_cast<std::uint32_t>(addr)) : "memory");
    return v;
}
inline std::uint16_t rdfs16(std::uint16_t addr) {
    std::uint16_t v;
    asm volatile("movw %%fs:(%1), %0" : "=r"(v) : "r"(static_cast<std::uint32_t>(addr)) : "memory");
    return v;
}
inline std::uint32_t rdfs32(std::uint16_t addr) {
    std::uint32_t v;
    asm volatile("movl %%fs:(%1), %0" : "=r"(v) : "r"(static_cast<std::uint32_t>(addr)) : "memory");
    return v;
}
inline void wrfs8(std::uint16_t addr, std::uint8_t v) {
    asm volatile("movb %0, %%fs:(%1)" : : "qi"(v), "r"(static_cast<std::uint32_t>(addr)) : "memory");
}
inline void wrfs16(std::uint16_t addr, std::uint16_t v) {
    asm volatile("movw %0, %%fs:(%1)" : : "ri"(v), "r"(static_cast<std::uint32_t>(addr)) : "memory");
}
inline void wrfs32(std::uint16_t addr, std::uint32_t v) {
    asm volatile("movl %0, %%fs:(%1)" : : "ri"(v), "r"(static_cast<std::uint32_t>(addr)) : "memory");
}

// Segments the machine reads and writes through FS.
constexpr std::uint16_t kVideoSegment = 0xA000;
constexpr std::uint16_t kBiosDataSegment = 0x0040;
constexpr std::uint16_t kVectorSegment = 0x0000;

// The register-block entry point (intcall.S): loads AX..ES from *reg (not the flags), issues
// interrupt n, and stores all ten registers, the flags included, back into *reg. It does not
// touch the mouse cursor; intr() is intcall plus handing the cursor back to the driver.
extern "C" void intcall(int n, REGPACK* reg);

// A block with every register the caller does not fill in at 0. The flags word is not loaded
// (see intcall), so it tells nothing of a call that does nothing: such a call (a bare IRET)
// leaves every register as loaded and the flags as the CPU had them at the INT. A caller tells
// an answer by a register the function changes (AL = 1Ah from the display combination).
inline REGPACK initregs() { return REGPACK{}; }

constexpr std::uint16_t kCarry = 0x0001;

}  // namespace dos
