// Square root, sine and cosine of a double, the math the program uses: the C library's on the
// desktop, the x87's on DOS (its <cmath> is the machine's own).
#pragma once

#include <cmath>
using std::cos;
using std::sin;
using std::sqrt;
