// What the desktop machine asks of X11 itself, on the machine thread. Xlib's own handler ends the
// process at the first protocol error, whoever caused it: a window manager that unmaps the window
// under a pending request, a drag-and-drop message naming a window that is gone. A PC program is
// not ended by its monitor, so errors are survived; those that only a wrong request of ours can
// cause are told on stderr as well (x11_errors.h). Only the window itself going (another client
// destroyed it: its DestroyNotify) ends the program, with one line saying so. So does a broken
// connection: Xlib's own report of one is a second line, or two, whenever errno no longer says
// EPIPE by the time it is noticed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

#include "platform/desktop/machine.h"
#include "platform/desktop/x11_errors.h"

namespace {

int survive(Display*, XErrorEvent* e) {
    x11_error(*e, stderr);
    return 0;
}

int connection_lost(Display*) {
    std::fflush(stdout);
    std::fputs("giornata: the connection to the X server was lost\n", stderr);
    std::exit(1);  // not SDL_Quit: it would talk to the server that is gone
}

}  // namespace

void x11_install() {
    // Before SDL starts its X11 driver, which keeps the handler it finds and calls it from its own.
    XSetErrorHandler(survive);
    XSetIOErrorHandler(connection_lost);
}

// A window manager that keeps the EWMH promise: a check window that names itself, and
// fullscreen among what it supports. Without one nobody answers SDL's fullscreen request.
bool x11_manager_fullscreens(Display* d) {
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom supported = XInternAtom(d, "_NET_SUPPORTED", False);
    const Atom fullscreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
    auto window_in = [&](::Window w, Atom property) -> ::Window {
        Atom type;
        int format;
        unsigned long n = 0, left;
        unsigned char* data = nullptr;
        ::Window found = 0;
        // A check window left by a manager that has gone is a BadWindow, survived above.
        if (XGetWindowProperty(d, w, property, 0, 1, False, XA_WINDOW, &type, &format, &n, &left, &data) == Success &&
            data && n == 1 && format == 32)
            found = *reinterpret_cast<::Window*>(data);
        if (data) XFree(data);
        return found;
    };
    const ::Window root = DefaultRootWindow(d);
    const ::Window manager = window_in(root, check);
    if (manager == 0 || window_in(manager, check) != manager) return false;
    Atom type;
    int format;
    unsigned long n = 0, left;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(d, root, supported, 0, 4096, False, XA_ATOM, &type, &format, &n, &left, &data) == Success &&
        data && format == 32) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < n && !found; ++i) found = atoms[i] == fullscreen;
    }
    if (data) XFree(data);
    return found;
}
