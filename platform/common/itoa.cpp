// Decimal (and other radix) conversion, as DOS C runtimes offer it.
#include "platform/runtime.h"

char* itoa(int value, char* buffer, int radix) {
    char* out = buffer;
    if (radix < 2 || radix > 36) {  // no digits to write in: an empty text, never garbage
        *out = '\0';
        return buffer;
    }
    // Only radix 10 is signed; other radices print the value's bits, as those runtimes do.
    unsigned magnitude = static_cast<unsigned>(value);
    if (radix == 10 && value < 0) {
        *out++ = '-';
        magnitude = 0u - magnitude;  // also right for the most negative value
    }
    char digits[33];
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
