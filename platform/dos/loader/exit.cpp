// The end of the run: the last program's status to the emulator, which then stops.
#include "platform/dos/boot.h"
#include "platform/dos/loader/loader.h"

namespace loader {

// "EXIT n" to port E9h (QEMU's debug console, Bochs's E9 hack), the status to QEMU's
// isa-debug-exit device at F4h, then Bochs's shutdown port 8900h: whichever the machine has.
[[noreturn]] void end_machine(std::uint8_t status) {
    serial_drain();
    char digits[4] = {static_cast<char>('0' + status / 100), static_cast<char>('0' + status / 10 % 10),
                      static_cast<char>('0' + status % 10), 0};
    const char* text = digits;
    while (*text == '0' && text[1]) ++text;
    for (const char* p = "EXIT "; *p; ++p) dos::outb(0xE9, static_cast<std::uint8_t>(*p));
    for (const char* p = text; *p; ++p) dos::outb(0xE9, static_cast<std::uint8_t>(*p));
    dos::outb(0xE9, '\n');
    dos::outb(0xF4, status);  // QEMU ends here, with (status << 1) | 1
    for (const char* p = "Shutdown"; *p; ++p) dos::outb(0x8900, static_cast<std::uint8_t>(*p));
    for (;;) asm volatile("cli; hlt");
}

[[noreturn]] void fatal(const char* a, const char* b, const char* c) {
    say(a, b, c);
    end_machine(kLoaderFailure);
}

}  // namespace loader
