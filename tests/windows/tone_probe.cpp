// The toolkit's tone on the Windows machine, with no window: beep() twice, each 1000 Hz for
// 100 ms through the speaker, silent where there is no sound device. Prints how long the two took
// and ends with status 0 when they took 200 ms up to a second, so a speaker that waits for a
// device that is not there, or a delay that does not wait, fails.
#include <chrono>
#include <cstdio>

#include "graphics/grafica.h"

int giornata_program() {
    const auto start = std::chrono::steady_clock::now();
    beep();
    beep();
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("two tones in %lld ms\n", static_cast<long long>(ms));
    return ms >= 200 && ms < 1000 ? 0 : 1;
}
