// What the desktop machine's files share: the window's event pump and presenter, which every
// platform call runs so the window stays alive while the program spins between calls.
#pragma once

// Handles the window's pending events (pointer, keys, resize, close) and shows the frame when
// something changed and a display refresh has passed since the last one. Cheap when called
// often: the event queue is looked at no more than about once a millisecond.
void desktop_sync();

// The same, with the event queue read now (before a driver query, so it sees every event that
// has arrived).
void desktop_sync_now();

bool desktop_window_open();

// How many frames the window has shown since the program started (tests).
unsigned long desktop_frames_presented();

// Whether Alt+Enter has the window fullscreen (as SDL sees it: on X11 the window manager makes
// it so).
bool desktop_fullscreen();

// Shows the frame now, whether or not anything changed or a refresh has passed (benchmarks).
void desktop_present_now();
