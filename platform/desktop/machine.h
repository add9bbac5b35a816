// The desktop machine's parts and who may call what. Two threads: the machine thread (the
// process's main thread) owns every SDL call, the window, the presenter and the driver's hardware
// side; the program's own main runs on the program thread, as the CPU, and reaches the machine
// only through the platform calls.
#pragma once

#include <SDL.h>

#include <mutex>
#include <string>

#include "platform/desktop/viewport.h"

struct SDL_SysWMinfo;  // SDL_syswm.h, which brings in Xlib, only where it is used

// ---- cpu.cpp: the two threads.
// Program thread: has the machine thread open or close the window and waits for the answer.
// Opening returns false with the reason in *why.
bool machine_open_window(std::string* why);
void machine_close_window();
// Program thread: the speaker is wanted; the machine opens the audio device at its next turn.
void machine_want_speaker();
// Program thread: the machine should look at the driver now (a warp is pending).
void machine_rouse();

// ---- window.cpp: the window and its life (machine thread).
bool window_open(std::string* why);
void window_close();
bool window_is_open();
SDL_Window* window_handle();
const Viewport& window_view();
void window_size_changed();  // the window's size or its surface changed: map afresh
void window_toggle_fullscreen();
[[noreturn]] void power_off();  // the close button: like switching the PC off
[[noreturn]] void window_lost();  // another client destroyed the window: one line, status 1
// SDL's quit: the user closed the window (power_off), or the Wayland compositor went (one line,
// status 1).
[[noreturn]] void window_quit();
// Ends SDL when nothing of it is in use any more (a later window_open starts afresh).
void release_sdl();

// ---- x11.cpp: what is asked of X11 itself (machine thread).
void x11_install();             // an error handler that survives what can be survived
bool x11_manager_fullscreens(struct _XDisplay* d);  // a window manager that answers fullscreen requests

// ---- wayland.cpp: what is asked of Wayland itself (machine thread).
enum class WaylandSeat { kYes, kNo, kUnknown };
// Whether the compositor WAYLAND_DISPLAY names offers a seat (pointer, keyboard).
WaylandSeat wayland_seat();
// Whether SDL's connection to the compositor (its wl_display) has failed: the compositor went.
bool wayland_failed(void* display);

// ---- input.cpp: events to the driver (machine thread), the driver's lock (both threads).
// Held by whoever touches the driver: each int 33h function and each hardware event.
std::mutex& driver_lock();
// The window opened; x11 is its X11 side, or null: on X11 the buttons come from the X server.
void input_start(const SDL_SysWMinfo* x11);
void input_stop();

// ---- warp.cpp: the host pointer moved where 00h, 21h and 04h put the driver's cursor.
void warp_start();  // the window opened (machine thread)
void warp_stop();
// Program thread, holding the driver's lock: returns once the warps asked so far are done.
void input_wait_warp(std::unique_lock<std::mutex>& hold);
// Machine thread: does a warp asked for; returns whether it spoke to the display.
bool warp_serve();
int input_x11_fd();  // the X connection's socket, -1 when not on X11
void input_handle(const SDL_Event& e);
// What must happen even without an event, at least once a refresh: a warp the program asked
// for, a held button's release that another client took. Returns whether it spoke to the display.
bool input_poll();
// The pointer is away from the window, or a button is down on X11: input_poll asks the display
// once a refresh.
bool input_needs_ticks();

// ---- presenter.cpp (machine thread): the framebuffer through the palette, the cursor on top.
void presenter_start();  // a new window: the first frame is a whole one
void presenter_repaint();  // expose, resize: the next frame is a whole one
// Presents when something changed and a refresh has passed, and says how many milliseconds the
// machine may sleep before it must look again. Returns whether it presented.
bool presenter_tick(int* wait_ms);

// ---- speaker.cpp (machine thread): opens the audio device; silence if there is none.
void speaker_open();
void speaker_set(unsigned hz);  // any thread
// The machine thread, as the process ends: SDL_Quit, short of waiting for the audio subsystem.
void quit_sdl();
