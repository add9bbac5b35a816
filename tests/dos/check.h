// Results of a DOS test program, one line each on standard output, which the batch sends into a
// file on the mounted folder: "PASS what", "FAIL what: why", "SKIP what: why", and "END n" with
// the number of failures as the last line. A run that stops early has no END line.
#pragma once

#include "platform/runtime.h"

namespace check {

inline int failures = 0;

inline bool result(bool ok, const char* what) {
    printf("%s %s\n", ok ? "PASS" : "FAIL", what);
    if (!ok) ++failures;
    return ok;
}

inline void skip(const char* what, const char* why) { printf("SKIP %s: %s\n", what, why); }

inline int finish() {
    printf("END %d\n", failures);
    return failures == 0 ? 0 : 1;
}

}  // namespace check
