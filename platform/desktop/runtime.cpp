// The desktop machine's runtime calls, on the program thread: int 33h to the emulated driver
// under its lock, the speaker's pitch, and a delay that only waits: the window lives on the
// machine thread meanwhile.
#include <chrono>
#include <thread>

#include "platform/desktop/machine.h"
#include "platform/hosted/mouse_driver.h"
#include "platform/runtime.h"

void machine_int33(REGPACK& reg) {
    std::unique_lock<std::mutex> hold(driver_lock());
    mouse_driver().serve(reg);
    input_wait_warp(hold);  // a 04h or a reset returns with the host pointer moved too
}

void sound(unsigned frequency) {
    speaker_set(frequency);
    machine_want_speaker();
}

void nosound() { speaker_set(0); }

void delay(unsigned milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
