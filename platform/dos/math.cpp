// Square root, sine and cosine on the x87. The result is rounded to double on the way out, as a
// double function's result is on any machine.
#include "platform/mathlib.h"

namespace {

inline double as_double(long double v) {
    volatile double d = static_cast<double>(v);  // the store is what rounds
    return d;
}

// fsin and fcos take |x| < 2^63 and otherwise set C2 and leave x alone: bring x into range
// first by partial remainders of 2 pi.
long double reduced(long double x) {
    long double r = x;
    if (r < 0x1p63L && r > -0x1p63L) return r;
    const long double two_pi = 2 * 3.14159265358979323846264338327950288L;
    unsigned short status;
    do {
        asm("fprem1\n\tfnstsw %%ax" : "+t"(r), "=a"(status) : "u"(two_pi));
    } while (status & 0x0400);  // C2: the reduction is not finished
    return r;
}

}  // namespace

extern "C" double sqrt(double x) {
    long double r = x;
    asm("fsqrt" : "+t"(r));
    return as_double(r);
}

extern "C" double sin(double x) {
    long double r = reduced(x);
    asm("fsin" : "+t"(r));
    return as_double(r);
}

extern "C" double cos(double x) {
    long double r = reduced(x);
    asm("fcos" : "+t"(r));
    return as_double(r);
}
