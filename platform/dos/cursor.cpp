// The mouse cursor held off video memory while the library draws (see cursor.h), and intr.
#include "platform/dos/cursor.h"

#include "platform/dos/boot.h"

namespace {

bool g_taken = false;  // we have hidden the cursor and owe the driver a show

// A vector of 0000:0000 has nothing behind it (no driver loaded, on a PC whose BIOS leaves the
// vectors it does not use at zero): an INT through it would run the interrupt table as code.
bool vector_set(int n) {
    dos::set_fs(dos::kVectorSegment);
    return dos::rdfs32(static_cast<std::uint16_t>(n * 4)) != 0;
}

bool driver_present() { return vector_set(0x33); }

void mouse_function(unsigned ax) {
    REGPACK r = dos::initregs();
    r.r_ax = static_cast<std::uint16_t>(ax);
    dos::intcall(0x33, &r);
}

}  // namespace

namespace dos {

void cursor_take() {
    if (g_taken || !driver_present()) return;
    mouse_function(0x0002);  // hide cursor
    g_taken = true;
}

void cursor_give() {
    if (!g_taken) return;
    g_taken = false;
    mouse_function(0x0001);  // show cursor
}

}  // namespace dos

// An interrupt with a null vector answers as a handler that does nothing would: the registers
// come back as loaded (so mouseinit sees AX = 0 without a driver).
void intr(int intno, REGPACK* preg) {
    dos::cursor_give();
    if (!vector_set(intno & 0xFF)) return;
    dos::intcall(intno & 0xFF, preg);
}
