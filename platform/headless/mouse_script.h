// The headless machine's runtime as tests drive it: a script that plays the mouse's hand, and a
// record of the speaker and of the time the program waited.
//
// delay() never sleeps here: it only advances a virtual clock, so a test of a tone that lasts
// seconds runs at once and can still tell when each tone started and stopped.
#pragma once

#include <functional>
#include <vector>

#include "platform/hosted/mouse_driver.h"
#include "platform/runtime.h"

// Called at every intr(0x33, ...) before the driver serves it, with the registers as the program
// loaded them. The script moves the pointer and presses buttons through the driver's hardware
// side (driver.motion, driver.button_down, driver.button_up); what it does is what the query sees.
// The headless machine's one driver, served by intr(0x33, ...); the test's thread is its only one.
MouseDriver& mouse_driver();

using MouseScript = std::function<void(const REGPACK& loaded, MouseDriver& driver)>;
void set_mouse_script(MouseScript script);  // an empty function removes the script

// One speaker change: at virtual time at_ms the tone became hz (0: silence, from nosound).
struct ToneEvent {
    unsigned long at_ms;
    unsigned hz;
    bool operator==(const ToneEvent&) const = default;
};
const std::vector<ToneEvent>& headless_tones();
unsigned long headless_clock_ms();  // the sum of every delay so far

// Back to a fresh machine: no script, no tones, clock 0, the driver powered on and installed,
// with no hooks.
void headless_runtime_reset();
