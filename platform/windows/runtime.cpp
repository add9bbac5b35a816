// The Windows machine's runtime calls, on the program thread: the speaker's pitch, a delay that
// only waits (the window lives on the machine thread meanwhile), and the program's main started
// with the x87 as the toolkit needs it. int 33h goes to the core's driver (platform/windowed).
#include <chrono>
#include <thread>

#include "platform/runtime.h"
#include "platform/windowed/windowed.h"
#include "platform/windows/machine.h"
#include "platform/windows/program_thread.h"

// The program's own main, built renamed (app/CMakeLists.txt).
int giornata_program();

// The core's CPU thread runs this first: whatever the thread was made with, the program computes
// with a 64-bit significand.
int giornata_main() {
    x87_extended_precision();
    return giornata_program();
}

void sound(unsigned frequency) {
    speaker_set(frequency);
    cpu_want_speaker();
}

void nosound() { speaker_set(0); }

void delay(unsigned milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
