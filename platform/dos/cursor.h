// The mouse driver draws its cursor into video memory and restores what it saved when the cursor
// moves or hides, so a pixel the library draws under a visible cursor would be lost. The screen
// therefore hides the cursor (int 33h AX=2) before its first access to video memory and shows it
// again (AX=1) the next time the program talks to a device: intr, delay, getch, closegraph, exit.
// A hide and a show are a balanced pair whatever the show/hide counter holds, so the counter the
// program sees through int 33h is never changed; drawing keeps the cursor off for a whole run of
// library calls instead of flickering it per span.
#pragma once

namespace dos {

void cursor_take();  // before touching video memory
void cursor_give();  // before anything else may look at the driver or wait for the user

}  // namespace dos
