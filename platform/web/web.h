// The web machine: the windowed core's layer for a browser page. The page's main thread is the
// machine thread (its script calls the web_* functions, exported with C names, as events and
// animation frames come); the core's CPU thread, a worker, runs the program. Internal to
// platform/web.
#pragma once

// ---- pointer.cpp (machine thread): what the page's pointer is doing, for the core's questions.
// The tab was shown or hidden.
void pointer_visible(bool visible);
// The canvas opened: the core hears whether the pointer counts as over it (not seen yet counts).
void pointer_opened();
