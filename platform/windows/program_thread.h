// The thread the Windows machine runs the program's main on, as the CPU.
#pragma once

// The x87 as the toolkit's extended arithmetic needs it, and as DOS's 8087 starts: a 64-bit
// significand, rounding to nearest, every exception masked (control word 037Fh). A thread that
// Windows starts has 53 bits (027Fh), and world plotting and geometry would differ in the last
// bit. For the calling thread.
void x87_extended_precision();

// Runs body on a thread of its own, with the x87 set first, and returns what body returns once
// it has returned. The program's main and the Windows tests' cases run so.
int run_program_thread(int (*body)());
