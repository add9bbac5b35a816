// The web machine's parts. Two threads, as on the desktop: the page's main thread is the machine
// (pointer events, frames on the canvas, the tone), the program's own main runs on a worker, as
// the CPU, and reaches the page only through its platform calls. The page's script calls the
// web_* functions (exported, C names) on the main thread.
#pragma once

#include <mutex>

#include "platform/hosted/mouse_driver.h"

// The machine's one driver, served by intr(0x33, ...), touched only under driver_lock.
MouseDriver& mouse_driver();

// Held by whoever touches the driver: each int 33h function (the worker) and each pointer event
// (the page).
std::mutex& driver_lock();

// ---- input.cpp (main thread, under the driver's lock): the pointer-away rule and the 04h hold.
// A 04h or a reset put the driver's cursor somewhere the page's pointer cannot be moved to: the
// driver keeps that place until the next real pointer move (worker, lock held).
void input_hold_position();

// ---- screen.cpp: the canvas's side of the library's screen.
// The driver's hook: the cursor was shown, hidden or moved (either thread, lock held).
void frame_cursor_changed();
