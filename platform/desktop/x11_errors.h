// The X protocol errors the desktop machine gets, told apart: the ones another client's doing can
// cause in a request of ours (a window it destroyed or unmapped under our request, an id or an
// atom in its message that names nothing), which are survived in silence as a PC survives its
// monitor's hiccups, and the ones that say a request of ours was itself wrong (a value out of
// range, a bad length, an unknown request), a fault of ours, reported on stderr and survived.
#pragma once

#include <X11/Xlib.h>

#include <cstdio>

// Whether only a wrong request of ours can have caused e.
bool x11_error_is_ours(const XErrorEvent& e);

// The error handler's work: an error of ours is told on out, once for each request and error
// kind, so that a fault repeated every frame is one line; the others are not told.
void x11_error(const XErrorEvent& e, std::FILE* out);
