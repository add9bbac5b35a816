// The Windows machine's parts, on the windowed core (platform/windowed/windowed.h), for Win32.
// All on the machine thread (the process's main thread, which makes the window and so receives
// its messages) unless said otherwise. main.cpp is the coordinator: the process's main, the
// message loop and the machine's sleep; window.cpp holds the window, its messages and its
// frames; the others are leaves.
//
//   main.cpp ──> window.cpp ──> speaker.cpp, console.cpp
#pragma once

#include <windows.h>

#include <string>

// ---- window.cpp: the window, its messages, the DIB section frames go to, the pointer.
// Opens the window titled GIORNATA at the largest whole scale that fits the desktop's work
// area; false with the reason in *why.
bool window_open(std::string* why);
void window_close();
bool window_is_open();
// The pointer thought over the window but no longer there (gone out, or another window over it
// there): told to the core as a leave.
void window_pointer_check();
// The machine is about to sleep until woken: nothing of the window's may wake it for nothing.
void window_rest();
HWND window_handle();
bool window_fullscreen();  // any thread

// ---- main.cpp.
[[noreturn]] void power_off();  // the close box: like switching the PC off

// ---- speaker.cpp: the waveOut device; silence if there is none.
void speaker_open();
void speaker_set(unsigned hz);  // any thread

// ---- console.cpp: a console for the failure path's text and key, when the process has none.
void console_for_failure();
