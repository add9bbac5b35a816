// The mouse cursor held off video memory while the library draws (see cursor.h), and intr.
#include "platform/dos/cursor.h"

#include "platform/dos/boot.h"

namespace {

bool g_taken = false;  // we have hidden the cursor and owe the driver a show

// With no driver loaded the vector is 0000:0000 and INT 33h would run the interrupt table.
bool driver_present() {
    dos::set_fs(dos::kVectorSegment);
    return dos::rdfs32(0x33 * 4) != 0;
}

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

void intr(int intno, REGPACK* preg) {
    dos::cursor_give();
    dos::intcall(intno & 0xFF, preg);
}
