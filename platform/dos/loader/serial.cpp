// COM1, where the programs' standard output and error and the loader's own messages go.
#include "platform/dos/boot.h"
#include "platform/dos/loader/loader.h"

namespace loader {

namespace {

constexpr std::uint16_t kCom1 = 0x3F8;

void serial_text(const char* s) {
    while (*s) serial_put(*s++);
}

}  // namespace

void serial_init() {
    dos::outb(kCom1 + 1, 0x00);  // no interrupts
    dos::outb(kCom1 + 3, 0x80);  // divisor latch
    dos::outb(kCom1 + 0, 0x01);  // 115200 baud
    dos::outb(kCom1 + 1, 0x00);
    dos::outb(kCom1 + 3, 0x03);  // 8N1
    dos::outb(kCom1 + 4, 0x03);  // DTR, RTS
}

void serial_put(char c) {
    for (long i = 0; i < 1000000 && !(dos::inb(kCom1 + 5) & 0x20); ++i) {
    }
    dos::outb(kCom1, static_cast<std::uint8_t>(c));
}

// Every byte out of the UART: an emulator that paces COM1 at its baud rate would lose what is
// still in the transmitter when the machine ends.
void serial_drain() {
    for (long i = 0; i < 1000000 && !(dos::inb(kCom1 + 5) & 0x40); ++i) {
    }
}

// n bytes of a program's memory at seg:off.
void serial_far(std::uint16_t seg, std::uint16_t off, unsigned n) {
    static char chunk[128];
    while (n > 0) {
        const unsigned k = n < sizeof chunk ? n : sizeof chunk;
        from_far(chunk, seg, off, k);
        for (unsigned i = 0; i < k; ++i) serial_put(chunk[i]);
        off = static_cast<std::uint16_t>(off + k);
        n -= k;
    }
}

void hex(unsigned v, int digits, char* out) {
    for (int i = digits - 1; i >= 0; --i, v >>= 4) out[i] = "0123456789ABCDEF"[v & 15];
    out[digits] = 0;
}

void say(const char* a, const char* b, const char* c) {
    serial_text("LOADER: ");
    serial_text(a);
    serial_text(b);
    serial_text(c);
    serial_text("\r\n");
}

}  // namespace loader
