// How the hosted layer reaches the machine it runs on: each hosted machine (the windowed core,
// the headless test machine) defines these, and exactly one is linked. Called on the program's
// thread.
#pragma once

#include "platform/runtime.h"

// Opens the display for initgraph. On failure returns false and points *why at a NUL-terminated
// reason that stays valid until the next call.
bool machine_screen_open(const char** why);
void machine_screen_close();

// The first change of pixels or palette after the presenter took the last ones (framebuffer.h):
// a machine that presents wakes its presenter.
void machine_screen_changed();

// The registers of an int 33h, for the machine to hand to its mouse driver (the windowed core
// under the driver's lock, the headless machine after the test's script).
void machine_int33(REGPACK& reg);
