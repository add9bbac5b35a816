// An offset past FFFFh, as the 32-bit address code of g++ -m16 can form one: a 386 in real mode
// keeps the 64 KiB segment limit and raises a general protection fault (int 0Dh) instead of
// reading. Run only where the emulator enforces the limit (Bochs), whose loader reports the fault
// and ends the run; getting past the read is the failure.
#include <cstdint>

#include "platform/runtime.h"

int main() {
    printf("reading DS:10000h\n");
    volatile std::uint32_t offset = 0x10000;
    std::uint8_t v;
    asm volatile("movb (%1), %0" : "=q"(v) : "r"(offset) : "memory");
    printf("FAIL the byte at DS:10000h was read (%d): this CPU does not enforce the segment limit\n", v);
    return 1;
}
