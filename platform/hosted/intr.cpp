// intr on both hosted machines: only int 33h has a device behind it, the emulated mouse driver.
#include "platform/hosted/machine.h"
#include "platform/runtime.h"

void intr(int intno, REGPACK* preg) {
    if (intno != 0x33 || preg == nullptr) return;
    // Work on a copy, as the real call loads registers and stores them back: the flags member
    // is not an input and comes back as it was.
    REGPACK reg = *preg;
    machine_int33(reg);
    *preg = reg;
}
