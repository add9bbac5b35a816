// Decimal (and other radix) conversion, as DOS C runtimes offer it.
#include <cstdint>

#include "platform/runtime.h"

char* itoa(int value, char* buffer, int radix) {
    char* out = buffer;
    if (radix < 2 || radix > 36) {  // no digits to write in: an empty text, never garbage
        *out = '\0';
        return buffer;
    }
    // The program's int is 16 bits: -1 in radix 16 is "ffff" on every machine, whatever width
    // the compiler gives int.
    const auto bits = static_cast<std::uint16_t>(value);
    unsigned magnitude = bits;
    // Only radix 10 is signed; other radices print the value's bits, as those runtimes do.
    if (radix == 10 && static_cast<std::int16_t>(bits) < 0) {
        *out++ = '-';
        magnitude = 0x10000u - magnitude;  // also right for -32768
    }
    char digits[16];
    int n = 0;
    do {
        const unsigned d = magnitude % static_cast<unsigned>(radix);
        digits[n++] = static_cast<char>(d < 10 ? '0' + d : 'a' + (d - 10));
        magnitude /= static_cast<unsigned>(radix);
    } while (magnitude != 0);
    while (n > 0) *out++ = digits[--n];
    *out = '\0';
    return buffer;
}
