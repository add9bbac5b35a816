// How the core's own files meet: the driver's side (driver.cpp) as the frame's side
// (present.cpp) needs it. Machine thread. Machines use windowed.h.
#pragma once

#include "platform/windowed/frame.h"
#include "platform/windowed/viewport.h"

// The window opened, changed its size, or is closing: the pointer maps through view.
void driver_open(const Viewport& view);
void driver_view(const Viewport& view);
void driver_close();

// The driver's arrow as it stands, read under the driver's lock.
Cursor driver_cursor();
