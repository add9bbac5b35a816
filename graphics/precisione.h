// How the toolkit's real arithmetic is done: intermediates in the extended type, rounded to
// double or float only where a value is stored or passed, and a defined way from a real pixel
// coordinate to the device's 16-bit int. Internal to graphics/.
#pragma once

#include <cstdint>

// The extended type: the x87's 80-bit format with a 64-bit significand. Where long double is
// that format (x86 Linux, DOS, Windows) it is long double, computed by the x87 itself; elsewhere
// (arm64, WebAssembly, whose long double is binary128) the same format in software. This is the
// one place that knows which.
// GIORNATA_ESTESO_SOFTWARE asks for the software type on an x87 too, so that tests can put
// the two side by side.
#if __LDBL_MANT_DIG__ == 64 && __LDBL_MAX_EXP__ == 16384 && !defined(GIORNATA_ESTESO_SOFTWARE)
using esteso = long double;
#else
#include "graphics/esteso_software.h"
using esteso = esteso_software;
#endif

// The x87 keeps extended bits in its registers until a value goes to memory, and the DOS build
// computes on it throughout, so a store is what rounds: every machine rounds at the same points.
inline double come_double(esteso v) {
    volatile double d = static_cast<double>(v);
    return d;
}
inline float come_float(esteso v) {
    volatile float f = static_cast<float>(v);
    return f;
}

// Neither NaN nor infinite: the double's exponent is not all ones. Read from the bits of the
// stored double, not by comparing, because some emulated FPUs (DOSBox's among them) order NaN
// and infinity among the finite values and do not keep them apart in the extended format.
// Every double that passes stays finite through the few products and sums the toolkit makes of
// it in extended precision.
inline bool finito(double v) {
    std::uint64_t b;
    __builtin_memcpy(&b, &v, sizeof b);
    return ((b >> 52) & 0x7FF) != 0x7FF;
}

// A finite real as a 16-bit pixel coordinate: truncated toward zero, and of an integer outside
// -32768..32767 only the low 16 bits are kept. C++ leaves converting an out-of-range real to an
// integer undefined, so the low bits are found without one.
inline std::int16_t pixel16(esteso v) {
    const bool negativo = v < 0;
    esteso a = negativo ? -v : v;
    // With a 64-bit significand every value from 2^79 up is an integer multiple of 2^16.
    if (a >= esteso(0x1p79)) return 0;
    // Take away the powers of two from 2^78 down to 2^16 that fit: a stays below twice the power
    // it is compared with, so each difference is exact, and what is left is a mod 2^16,
    // fraction included.
    if (a >= esteso(0x1p16)) {
        for (esteso p = esteso(0x1p78); p >= esteso(0x1p16); p /= 2) {
            if (a >= p) a -= p;
        }
    }
    const std::uint16_t t = static_cast<std::uint16_t>(static_cast<std::int32_t>(a));
    return static_cast<std::int16_t>(negativo ? static_cast<std::uint16_t>(0u - t) : t);
}
