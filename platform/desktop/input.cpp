// The pointer's events to the core's mouse driver, from SDL or, on X11, from the X server itself.
#include <SDL_syswm.h>
#include <X11/extensions/XInput2.h>

#include "platform/desktop/machine.h"
#include "platform/hosted/mouse_driver.h"
#include "platform/windowed/windowed.h"

namespace {

int g_xinput = -1;  // the XInput extension's opcode on the window's display, once asked

int button_of_sdl(Uint8 b) {
    return b == SDL_BUTTON_LEFT ? kMouseLeft : b == SDL_BUTTON_RIGHT ? kMouseRight : b == SDL_BUTTON_MIDDLE ? kMouseMiddle : -1;
}

}  // namespace

void input_start() {
    const bool on_x11 = window_x11().display != nullptr;
    // X11: without SDL's capture, only the X server's grab follows a drag out of the window.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, on_x11 ? "0" : "1");
    SDL_EventState(SDL_SYSWMEVENT, on_x11 ? SDL_ENABLE : SDL_DISABLE);
}

// The pointer's moves anywhere on the display: XInput 2's raw motion on the root window, which
// every device's motion sends whatever window it is over, and the root window's own motion,
// which a warp (XWarpPointer: no device moved) sends when it lands there. Each selection is
// added to what this connection (SDL's) already selects there.
bool input_watch_away() {
    const X11Window& x11 = window_x11();
    g_xinput = -1;
    if (!x11.display) return false;
    // 2.2, the version SDL 2 asks for on this same connection: the server refuses a client a
    // version lower than it asked for before, and a higher one would change what SDL is sent.
    int event, error, major = 2, minor = 2;
    if (!XQueryExtension(x11.display, "XInputExtension", &g_xinput, &event, &error) ||
        XIQueryVersion(x11.display, &major, &minor) != Success) {
        g_xinput = -1;
        return false;
    }
    const ::Window root = DefaultRootWindow(x11.display);
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    int n = 0;
    if (XIEventMask* had = XIGetSelectedEvents(x11.display, root, &n)) {
        for (int i = 0; i < n; ++i)
            if (had[i].deviceid == XIAllMasterDevices)
                for (int b = 0; b < had[i].mask_len && b < static_cast<int>(sizeof bits); ++b) bits[b] |= had[i].mask[b];
        XFree(had);
    }
    XISetMask(bits, XI_RawMotion);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    XISelectEvents(x11.display, root, &mask, 1);
    XWindowAttributes attributes;
    if (XGetWindowAttributes(x11.display, root, &attributes))
        XSelectInput(x11.display, root, attributes.your_event_mask | PointerMotionMask);
    return true;
}

void input_event(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEMOTION: windowed_motion(e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (!window_x11().display)
            windowed_button(button_of_sdl(e.button.button), e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y);
        break;
    default: break;
    }
}

// On X11 the buttons, and the pointer while one is held, come from the X server's events, not
// SDL's. SDL grabs the pointer when it reads a press, which may be after further presses, and
// lets go when it reads the release: presses made outside meanwhile reach us and their releases
// do not, and a button stays down for good. Without that grab, the X server's own lasts exactly
// from a press to its release, so every press it gives the window is followed by its release,
// and the motion out of the window during a drag is reported to us.
void input_x11_event(const XEvent& x) {
    if ((x.type == GenericEvent && x.xcookie.extension == g_xinput && x.xcookie.evtype == XI_RawMotion) ||
        (x.type == MotionNotify && x.xmotion.window == DefaultRootWindow(window_x11().display))) {
        windowed_pointer_moved();
        return;
    }
    const ::Window ours = window_x11().window;
    if (x.type == MotionNotify && x.xmotion.window == ours) {
        windowed_motion(x.xmotion.x, x.xmotion.y);
        return;
    }
    if ((x.type != ButtonPress && x.type != ButtonRelease) || x.xbutton.window != ours) return;
    const int b = x.xbutton.button == Button1   ? kMouseLeft
                  : x.xbutton.button == Button3 ? kMouseRight
                  : x.xbutton.button == Button2 ? kMouseMiddle
                                                : -1;  // the wheel and extra buttons
    windowed_button(b, x.type == ButtonPress, x.xbutton.x, x.xbutton.y);
}

// While a button is down the X server is asked what it holds: a release that another client's
// grab took (a window manager's, say) never reaches us. The answer counts only when every event
// from before it has been handled, or it would overtake a release still queued.
bool input_poll() {
    const X11Window& x11 = window_x11();
    if (!x11.display || !windowed_any_button_down()) return false;
    ::Window root, child;
    int root_x, root_y, x, y;
    unsigned held;
    if (!XQueryPointer(x11.display, x11.window, &root, &child, &root_x, &root_y, &x, &y, &held)) return true;
    if (XEventsQueued(x11.display, QueuedAlready) > 0 || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
    unsigned buttons = 0;
    if (held & Button1Mask) buttons |= 1u << kMouseLeft;
    if (held & Button3Mask) buttons |= 1u << kMouseRight;
    if (held & Button2Mask) buttons |= 1u << kMouseMiddle;
    windowed_buttons_held(buttons);
    return true;
}
