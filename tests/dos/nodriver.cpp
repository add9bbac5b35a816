// GIORNATA.COM, unchanged, with no mouse driver: int 33h's vector at 0000:0000, as on a PC that
// has none loaded. The program must draw its window and keep running its loop (it cannot be
// quit without a mouse, as on a real PC), never calling through the null vector. This launcher
// times one loop turn's pause here, runs the program as its child with the vector null and
// hooks on the timer and on int 10h (nodriver_hooks.S), and ends it through DOS after a few loop
// turns' time. Then it checks that every tick of those turns found the program in its own code,
// and compares video memory with the desktop's run with no driver (NODRV.EXP). Before the child
// runs it asks int 33h itself, through the same intr: with the vector null every register must
// come back as loaded. The screen cannot show that: garbage answers (AX = FFFFh, a position off
// every button) would leave the window just as unstepped.
#include <cstdint>

#include "app/giornata.h"
#include "mouse/mouse.h"
#include "platform/dos/boot.h"
#include "tests/dos/check.h"
#include "tests/dos/exec.h"
#include "tests/dos/vectors.h"
#include "tests/dos/vga_frame.h"

namespace {

constexpr int kTurns = 3;           // loop turns the program runs with its window drawn
constexpr std::uint8_t kEnded = 42;  // the status the launcher ends the child with

}  // namespace

extern "C" {
void nodrv_timer_hook();
void nodrv_video_hook();
std::uint32_t nodrv_old_timer, nodrv_old_video;
std::uint16_t nodrv_ticks;       // timer ticks since the hooks went in
std::uint16_t nodrv_limit;       // end the child at this tick whatever it does
std::uint16_t nodrv_child_cs;    // the code segment that set mode 12h; 0 before
std::uint16_t nodrv_mode_tick;   // the tick it did so at
std::uint16_t nodrv_settle;      // ticks after that for drawing the window: one turn
std::uint16_t nodrv_end_after;   // ticks after the mode set at which the child is ended
std::uint16_t nodrv_inside, nodrv_outside;  // ticks in the child's code, and elsewhere
std::uint8_t nodrv_ended;
std::uint8_t nodrv_status = kEnded;
}

namespace {

std::uint32_t bios_ticks() {
    dos::set_fs(dos::kBiosDataSegment);
    return dos::rdfs32(0x6C);
}

// Every function the mouse interface calls, each with a block of its own values in every
// register, flags included.
bool registers_as_loaded() {
    static const std::uint16_t functions[] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x21};
    bool ok = true;
    for (unsigned i = 0; i < sizeof functions / sizeof functions[0]; ++i) {
        const std::uint16_t v = static_cast<std::uint16_t>(0x1011 * (i + 1));
        const REGPACK loaded{functions[i], static_cast<std::uint16_t>(v ^ 0x0100), static_cast<std::uint16_t>(v ^ 0x0200),
                             static_cast<std::uint16_t>(v ^ 0x0300), static_cast<std::uint16_t>(v ^ 0x0400),
                             static_cast<std::uint16_t>(v ^ 0x0500), static_cast<std::uint16_t>(v ^ 0x0600),
                             static_cast<std::uint16_t>(v ^ 0x0700), static_cast<std::uint16_t>(v ^ 0x0800),
                             static_cast<std::uint16_t>(v ^ 0x0900)};
        REGPACK r = loaded;
        intr(0x33, &r);
        const bool same = r.r_ax == loaded.r_ax && r.r_bx == loaded.r_bx && r.r_cx == loaded.r_cx &&
                          r.r_dx == loaded.r_dx && r.r_bp == loaded.r_bp && r.r_si == loaded.r_si &&
                          r.r_di == loaded.r_di && r.r_ds == loaded.r_ds && r.r_es == loaded.r_es &&
                          r.r_flags == loaded.r_flags;
        if (!same) {
            printf("  function %xh came back AX=%x BX=%x CX=%x DX=%x BP=%x SI=%x DI=%x DS=%x ES=%x flags=%x\n", functions[i],
                   r.r_ax, r.r_bx, r.r_cx, r.r_dx, r.r_bp, r.r_si, r.r_di, r.r_ds, r.r_es, r.r_flags);
            ok = false;
        }
    }
    return ok;
}

void set_text_mode() {
    REGPACK r = dos::initregs();
    r.r_ax = 0x0003;
    dos::intcall(0x10, &r);
}

}  // namespace

int main() {
    if (!check::result(child::keep_64k(), "keep 64 KiB for the launcher")) return check::finish();

    // The pause of one loop turn, the program's pausa(1000), takes nearly all of a turn.
    const std::uint32_t start = bios_ticks();
    pausa(1000);
    std::uint32_t turn = bios_ticks() - start;
    if (turn == 0) turn = 1;
    printf("SHOW a loop turn's pause took %d ticks of 55 ms here\n", static_cast<int>(turn));
    nodrv_settle = static_cast<std::uint16_t>(turn);
    nodrv_end_after = static_cast<std::uint16_t>(turn * (1 + kTurns));
    nodrv_limit = static_cast<std::uint16_t>(turn * (3 + kTurns) + 182);

    const std::uint32_t old_mouse = vectors::get(0x33);
    nodrv_old_video = vectors::get(0x10);
    nodrv_old_timer = vectors::get(0x08);
    vectors::set(0x33, 0);
    check::result(registers_as_loaded(), "int 33h through a null vector gives every register back as loaded");
    check::result(mouseinit() == 0, "mouseinit: no driver");
    vectors::set(0x10, vectors::ours(nodrv_video_hook));
    vectors::set(0x08, vectors::ours(nodrv_timer_hook));

    const int error = child::run("GIORNATA.COM");

    vectors::set(0x08, nodrv_old_timer);
    vectors::set(0x10, nodrv_old_video);
    vectors::set(0x33, old_mouse);
    if (!check::result(error == 0, "EXEC GIORNATA.COM")) {
        printf("  DOS error %d\n", error);
        return check::finish();
    }
    const std::uint16_t status = child::status();
    if (!check::result(nodrv_child_cs != 0, "GIORNATA.COM set mode 12h")) return check::finish();
    if (status != kEnded) printf("  it ended by itself: how %d, status %d\n", status >> 8, status & 0xFF);
    check::result(status == kEnded, "GIORNATA.COM kept running until the launcher ended it");
    printf("SHOW %d ticks in its code, %d elsewhere\n", nodrv_inside, nodrv_outside);
    check::result(nodrv_inside > 0 && nodrv_outside == 0, "every tick of three loop turns found it in its own code");
    check::result(vga_frame::save("NODRV.VGA") && vga_frame::same("NODRV.VGA", "NODRV.EXP"),
                  "its window equals the desktop's with no driver");
    set_text_mode();
    return check::finish();
}
