// The core's own: the mouse driver of a windowed machine and the state its lock guards. The
// program's thread reaches it by int 33h, the machine's thread by the events of windowed.h; both
// only while holding the lock, which the thread-safety build checks. Machines never include this.
#pragma once

#include "platform/hosted/mouse_driver.h"
#include "platform/windowed/locking.h"

// A move of the host pointer that 00h, 21h or 04h asked for, and how many are asked and done.
struct Warp {
    bool pending = false;
    int x = 0, y = 0;  // screen pixels
    unsigned long asked = 0, done = 0;
};

struct DriverState {
    Mutex lock;  // held by each int 33h function and each hardware event
    MouseDriver mouse GUARDED_BY(lock);
    Warp warp GUARDED_BY(lock);
    Condition warp_done;  // warp.done reached warp.asked
};

// Never destroyed: exit may come while the program thread waits on it.
DriverState& driver_state();
