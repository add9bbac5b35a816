// Square root, sine and cosine of a double, the math the program uses.
#pragma once

#if __STDC_HOSTED__
#include <cmath>
using std::cos;
using std::sin;
using std::sqrt;
#else
// The DOS machine computes these with the x87 (fsqrt, fsin, fcos).
extern "C" double sqrt(double x);
extern "C" double sin(double x);
extern "C" double cos(double x);
#endif
