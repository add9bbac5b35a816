// Leaves garbage where the next program's BSS will lie: DOS loads the next .COM into the same
// memory, and does not clear it, so RUNTIME.COM can show that its start-up zeroes the BSS.
#include <cstdint>

extern "C" std::uint8_t __bss_end[];

int main() {
    std::uint32_t sp;
    asm volatile("movl %%esp, %0" : "=r"(sp));
    const std::uint32_t top = sp - 512;  // just below the stack in use
    for (std::uint32_t at = reinterpret_cast<std::uintptr_t>(__bss_end); at < top; ++at)
        *reinterpret_cast<volatile std::uint8_t*>(at) = 0xA5;
    return 0;
}
