// GIORNATA.COM itself, unchanged, end to end inside DOS: this launcher runs it as a child (int 21h
// EXEC) with a scripted hand behind int 33h and a watch on int 10h. The hand rests on day "+"
// for three loop turns, on year "-" for two, then holds the left button on the close box. When
// the program sets the text mode again (closegraph), the watch saves video memory and what each
// index shows (FINAL.VGA) before the BIOS clears it. Afterwards the launcher checks the child's
// exit status and compares FINAL.VGA with the desktop's run of the same script (E2E.EXP).
//
// The hand is a whole driver of its own, so the real driver's cursor never enters video memory
// here; drawing under that cursor is the mouse test's.
#include <cstdint>

#include "platform/dos/boot.h"
#include "tests/dos/check.h"
#include "tests/dos/dosfile.h"
#include "tests/dos/exec.h"
#include "tests/dos/vectors.h"
#include "tests/dos/vga_frame.h"

extern "C" {
void e2e_mouse_hook();
void e2e_video_hook();
REGPACK e2e_regs;             // the child's registers inside a hook
std::uint32_t e2e_old_video;  // the BIOS's int 10h, where the video hook goes on
void e2e_mouse(REGPACK* r);
void e2e_video(REGPACK* r);
}

namespace {

// The script, by position query (03h): a loop turn makes six before its press test.
constexpr int kQueriesPerTurn = 6;
constexpr int kDayTurns = 3, kYearTurns = 2;

int g_position_queries = 0;
int g_press_queries = 0;
bool g_graphics = false;  // the child has set mode 12h
bool g_saved = false;     // FINAL.VGA was written

struct Hand {
    std::uint16_t x, y, buttons;
};

Hand hand() {
    const int turn = g_position_queries / kQueriesPerTurn;
    if (turn < kDayTurns) return {310, 150, 0};              // day "+"
    if (turn < kDayTurns + kYearTurns) return {210, 230, 0};  // year "-"
    return {170, 90, 1};                                      // the close box, left button down
}

}  // namespace

// The hand: a driver that answers what the program asks, from the script.
void e2e_mouse(REGPACK* r) {
    const Hand h = hand();
    switch (r->r_ax) {
        case 0x0000:  // reset and status
        case 0x0021:  // software reset
            r->r_ax = 0xFFFF;
            r->r_bx = 2;
            break;
        case 0x0003:  // position and buttons
            ++g_position_queries;
            r->r_bx = h.buttons;
            r->r_cx = h.x;
            r->r_dx = h.y;
            break;
        case 0x0005:  // press data of button BX
            ++g_press_queries;
            r->r_bx = (h.buttons >> (r->r_bx & 3)) & 1;
            r->r_ax = h.buttons;
            r->r_cx = h.x;
            r->r_dx = h.y;
            break;
        case 0x0006:  // release data
            r->r_ax = h.buttons;
            r->r_bx = 0;
            break;
        default:  // show, hide, set position, ranges: nothing to do for a hand
            break;
    }
}

// The watch on int 10h: a mode set other than 12h after the program's graphics is closegraph.
void e2e_video(REGPACK* r) {
    if ((r->r_ax >> 8) != 0x00) return;
    if ((r->r_ax & 0x7F) == 0x12) g_graphics = true;
    else if (g_graphics && !g_saved) g_saved = vga_frame::save("FINAL.VGA");
}

int main() {
    if (!check::result(child::keep_64k(), "keep 64 KiB for the launcher")) return check::finish();

    const std::uint32_t old_mouse = vectors::get(0x33);
    e2e_old_video = vectors::get(0x10);
    vectors::set(0x33, vectors::ours(e2e_mouse_hook));
    vectors::set(0x10, vectors::ours(e2e_video_hook));

    const int error = child::run("GIORNATA.COM");

    vectors::set(0x10, e2e_old_video);
    vectors::set(0x33, old_mouse);
    if (!check::result(error == 0, "EXEC GIORNATA.COM")) {
        printf("  DOS error %d\n", error);
        return check::finish();
    }
    check::result(child::status() == 0x0000, "GIORNATA.COM ended normally with status 0 at the close box");
    check::result(g_position_queries > (kDayTurns + kYearTurns) * kQueriesPerTurn && g_press_queries > 0,
                  "the program polled the hand through every turn of the script");
    check::result(g_saved, "closegraph set the text mode after mode 12h");
    check::result(g_saved && vga_frame::same("FINAL.VGA", "E2E.EXP"),
                  "the screen at closegraph equals the desktop's run of the same script");
    return check::finish();
}
