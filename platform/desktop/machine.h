// The desktop machine's parts, on the windowed core (platform/windowed/windowed.h), for SDL2 and
// X11. All on the machine thread (the process's main thread, which owns every SDL call) unless
// said otherwise. main.cpp is the coordinator: the process's main, the start-up order, the event
// switch and the machine's sleep; the others depend only downward, on the window and the core.
//
//   main.cpp ──> input.cpp, warp.cpp, presenter.cpp, speaker.cpp ──> window.cpp ──> x11.cpp, wayland.cpp
#pragma once

#include <SDL.h>

#include <string>

#include "platform/windowed/viewport.h"

struct _XDisplay;
union _XEvent;

// ---- window.cpp: the window and the one handle on its X11 side.
struct X11Window {
    _XDisplay* display = nullptr;  // null when the window is not on X11
    unsigned long window = 0;      // its XID
};
// Starts SDL's video driver (only real displays, unless the environment names one) and opens the
// window at the largest whole scale that fits the desktop; false with the reason in *why.
bool window_open(std::string* why);
// Before the CPU thread starts: SDL's video driver started as window_open would start it. Its
// start costs some 6 ms more CPU time once the process has a second thread (measured under Xvfb;
// it then takes a third of the time to the first frame). A failure is left to window_open, which
// tries again and says why.
void window_prepare();
void window_close();  // and SDL's video driver with it
bool window_is_open();
SDL_Window* window_handle();
const X11Window& window_x11();
// The window's size or its surface changed, or fullscreen was toggled: where the screen sits in
// it now (window_view, until the next change).
Viewport window_size_changed();
Viewport window_toggle_fullscreen();
const Viewport& window_view();
bool window_fullscreen();  // any thread
void* window_wayland();  // SDL's wl_display on Wayland, else null

// ---- x11.cpp: what is asked of X11 itself.
void x11_install();  // before SDL opens its display: the error handler
bool x11_manager_fullscreens(_XDisplay* d);  // a window manager that answers fullscreen requests

// ---- wayland.cpp: what is asked of Wayland itself.
enum class WaylandSeat { kYes, kNo, kUnknown };
// Whether the compositor WAYLAND_DISPLAY names offers a seat (pointer, keyboard).
WaylandSeat wayland_seat();
// Whether SDL's connection to the compositor (its wl_display) has failed: the compositor went.
bool wayland_failed(void* display);

// ---- input.cpp: the pointer's events to the core's driver.
void input_start();  // the window opened
// On X11, after the core has opened: asks the X server for every move of the pointer, outside
// the window too. Returns whether they will come (XInput 2 is there).
bool input_watch_away();
void input_event(const SDL_Event& e);  // motion and buttons
void input_x11_event(const _XEvent& x);  // the X server's own, on X11
// While a button is down on X11, asks the X server which it holds. Returns whether it asked.
bool input_poll();

// ---- warp.cpp: the pointer questions of the core (machine_pointer_*), on SDL and X11.

// ---- presenter.cpp: frames put on the window's surface (machine_frame_*).
int presenter_refresh_hz();
double presenter_cpu_seconds();  // any thread

// ---- speaker.cpp: opens the audio device; silence if there is none.
void speaker_open();
void speaker_set(unsigned hz);  // any thread
// As the process ends: SDL_Quit, short of waiting for the audio subsystem.
void quit_sdl();
