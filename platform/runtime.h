// The runtime calls the program makes besides drawing: software interrupts through a register
// block, the speaker, a millisecond wait, the text screen and decimal conversion.
#pragma once

#include <cstdint>

// The register block of intr: loaded into AX..ES (not the flags) before the interrupt, and all
// ten stored back after it.
struct REGPACK {
    std::uint16_t r_ax, r_bx, r_cx, r_dx, r_bp, r_si, r_di, r_ds, r_es, r_flags;
};
static_assert(sizeof(REGPACK) == 20, "REGPACK is ten 16-bit registers, nothing else");

void intr(int intno, REGPACK* preg);

void sound(unsigned frequency);  // start a square wave of that many hertz
void nosound();
void delay(unsigned milliseconds);

int getch();                     // one key, no echo; end of input counts as a key

// The C library's on the desktop; the DOS machine's own behind the same headers.
#include <cstdio>
#include <cstdlib>

// Windows' C library declares an itoa of its own in <cstdlib>, with C linkage and 32-bit ints;
// there the program's goes by a name of its own, and every call the program makes reaches it.
#if defined(_WIN32)
#define itoa giornata_itoa
#endif

// Text of value in radix 2..36, NUL-terminated; a leading '-' only for negative values in radix
// 10 (other radices show the value's bits as unsigned). Returns buffer.
char* itoa(int value, char* buffer, int radix);

using std::exit;
using std::printf;
