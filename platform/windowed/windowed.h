// The windowed core: what every machine that shows the program in a window shares, with no window
// system in it. The program's own main runs on a thread of its own, as the CPU; the machine's
// thread (whichever the window system wants: the process's main thread on the desktop) handles the
// window's events, feeds the mouse driver under its lock, and shows frames composed here from the
// framebuffer, the palette and the driver's arrow. A machine is the few functions below marked
// "the machine answers", defined in its own files (exactly one machine is linked), plus calls of
// the core's functions as its events arrive.
//
// Every function here is for the machine thread unless it says otherwise.
#pragma once

#include <cstdint>
#include <string>

#include "platform/windowed/viewport.h"

// ---- The CPU: the program's thread and its calls to the machine.

// The program's own main, built renamed: the CPU thread runs it.
int giornata_main();

// Starts the program's main on the CPU thread. Once, before the machine serves anything. Returns
// false, having said why on stderr, when the thread cannot start: the process ends with status 1.
bool cpu_start(int argc, char** argv);
// Does what the program asked since the last look: opens or closes the window (through
// machine_window_open / machine_window_close), opens the speaker (machine_speaker_open). With
// wait, sleeps until the program asks something first. Returns false once the program's main has
// returned; cpu_finish then gives its status.
bool cpu_serve(bool wait);
int cpu_finish();
// The process's arguments as cpu_start got them (any thread).
int cpu_argc();
char** cpu_argv();
// Program thread: the program wants sound; the machine opens its audio device at its next turn.
void cpu_want_speaker();

// ---- The machine answers: its window and its devices.

// Opens the window, then calls windowed_open; false, with the reason in *why, when it cannot.
bool machine_window_open(std::string* why);
void machine_window_close();  // calls windowed_close first
void machine_speaker_open();  // no audio device is silence, not an error
// Any thread: rouses the machine thread from its sleep at once, to serve the program's call, a
// warp, or the first drawing after a frame. Cheap, and safe to call from the machine thread.
void machine_wake();

// ---- The machine answers: the pointer, for the pointer-away rule and for warps.

// Whether the host pointer is over our window where the user sees it, now: not hidden,
// minimised or covered there.
bool machine_pointer_over_window();
// Where the host pointer is now, in window points (outside the window too); false when the
// window system cannot say (the last place the driver saw is used then).
bool machine_pointer_where(int* wx, int* wy);
// Moves the host pointer to window point (wx, wy), which is over the window.
void machine_pointer_warp(int wx, int wy);

// ---- The machine answers: putting frames on the window.

// 32-bit pixels, pitch pixels apart row to row, width x height: the window's drawable.
struct FrameTarget {
    enum Order { kXrgb, kXbgr };   // 0xFFRRGGBB (SDL, a Windows DIB) or 0xFFBBGGRR (canvas bytes)
    std::uint32_t* pixels = nullptr;  // null: nothing to draw on now, no frame
    int pitch = 0;
    int width = 0, height = 0;
    Order order = kXrgb;
};
struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;  // in the target's pixels
};
// Where the next frame is composed: the drawable at the viewport's size.
FrameTarget machine_frame_target();
// The frame is composed: puts rects[0..n) of the target on the window (whole: the whole target).
void machine_frame_put(const FrameRect* rects, int n, bool whole);

// ---- Events the machine feeds in, in the order they came.

// The window opened (the first frame is a whole one) or is closing; hz is the display's refresh
// rate (0: unknown, 60 is taken).
void windowed_open(const Viewport& view, int hz);
void windowed_close();
// The window's size or drawable changed: the pointer maps afresh, the next frame is whole.
void windowed_view(const Viewport& view);
const Viewport& windowed_viewport();
// The window was exposed, shown or restored: the next frame is whole.
void windowed_repaint();
// The pointer moved to window point (wx, wy): over the window, or anywhere during a drag.
// Being told of motion means the pointer is over the window.
void windowed_motion(int wx, int wy);
// A button (MouseButton; others are ignored) went down or up at window point (wx, wy).
void windowed_button(int button, bool down, int wx, int wy);
// Buttons whose bit (1 << MouseButton) is clear in held are up, if the driver had them down: a
// release that another client's grab took never came as an event.
void windowed_buttons_held(unsigned held);
bool windowed_any_button_down();
// The pointer entered the window, or left it (the window hidden or minimised counts as left).
void windowed_pointer_over(bool over);
// The machine hears of every move of the host pointer, outside the window too, and says so by
// windowed_pointer_moved: while the pointer is away the core then follows it after each move
// (at most once a refresh) instead of asking every refresh. Until told, or told false, it asks.
void windowed_pointer_moves_told(bool told);
// The host pointer moved, somewhere on the display.
void windowed_pointer_moved();

// ---- The machine's turn.

// Presents when something changed and a refresh has passed since the last frame. Returns whether
// it put a frame on the window; *wait_ms is how long the machine may sleep before it must call
// again (-1: until woken).
bool windowed_present(int* wait_ms);
// Moves the host pointer where the program put the cursor, and, while nobody points at the
// visible window and no button is held, has the driver follow the host pointer to the nearest
// edge of the screen, so that nothing under it steps. Returns whether it asked the window system
// anything; *wait_ms is lowered to a refresh while the pointer is away and a look is due: always
// when the machine does not tell of moves, else after a move.
bool windowed_pointer_turn(int* wait_ms);

// ---- For tests and benchmarks (any thread).
unsigned long windowed_frames();
// Whether every pixel and palette change drawn so far is on the window.
bool windowed_caught_up();
