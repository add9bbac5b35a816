// What the thread-safety analysis must reject in the core's driver state, case by case, and case
// 0, the same accesses with the lock held, which it must accept: were the annotations lost, every
// case would compile and the test would say so.
#include "platform/windowed/driver_state.h"

int touch() {
    DriverState& s = driver_state();
#if CASE == 0
    Hold hold(s.lock);
    s.warp.pending = true;
    hold.unlock();
    hold.lock();
    return s.mouse.x;
#elif CASE == 1  // the driver read without its lock
    return s.mouse.x;
#elif CASE == 2  // the warp written without it
    s.warp.pending = true;
    return 0;
#elif CASE == 3  // read after letting go for a slow call
    Hold hold(s.lock);
    hold.unlock();
    return s.mouse.status();
#endif
}
