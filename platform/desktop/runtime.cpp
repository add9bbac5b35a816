// The desktop machine's runtime calls, on the program thread: the speaker's pitch, and a delay
// that only waits: the window lives on the machine thread meanwhile. int 33h goes to the core's
// driver (platform/windowed).
#include <chrono>
#include <thread>

#include "platform/desktop/machine.h"
#include "platform/runtime.h"
#include "platform/windowed/windowed.h"

void sound(unsigned frequency) {
    speaker_set(frequency);
    cpu_want_speaker();
}

void nosound() { speaker_set(0); }

void delay(unsigned milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
