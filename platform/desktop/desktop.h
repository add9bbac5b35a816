// What a program on the desktop machine, a test or a benchmark may ask of it (program thread).
// The program's own main is built renamed to giornata_main; the machine's main runs it.
#pragma once

int giornata_main();

// The process's arguments, before anything starts: -1 to go on, or the status to end with.
// The program's answers --help and --version (options.cpp, linked into giornata); without it
// (test programs, which read their own arguments) every argument is left to them.
int desktop_command_line(int argc, char** argv);

// The process's arguments, for test programs that take some.
int desktop_argc();
char** desktop_argv();

// How many frames the window has shown since the program started.
unsigned long desktop_frames_presented();

// Whether every pixel and palette change drawn so far is on the window (tests).
bool desktop_caught_up();

// Whether Alt+Enter has the window fullscreen (as SDL sees it where a window manager makes it
// so; on X11 without one the machine covers the display itself).
bool desktop_fullscreen();

// The CPU time the machine thread has used so far, in seconds, and the part of it spent
// presenting (benchmarks).
double desktop_machine_cpu_seconds();
double desktop_present_cpu_seconds();
