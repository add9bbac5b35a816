// The mouse driver's hardware side on the machine thread: window and pointer events fed to the
// driver as they arrive, in order, each under the driver's lock, so that an int 33h function on
// the program thread sees the driver between two events, never inside one.
#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>

#include "platform/desktop/machine.h"
#include "platform/hosted/mouse_driver.h"
#include "platform/library/screen.h"

namespace {

// On X11 the buttons are read from the X events themselves (see from_x11).
Display* g_display = nullptr;  // null when the window is not on X11
::Window g_xwindow = 0;

void pointer_at(int wx, int wy) {
    int sx, sy;
    pointer_to_screen(window_view(), wx, wy, &sx, &sy);
    mouse_driver().motion(sx, sy);
}

// The one way a button reaches the driver, from SDL's events or the X server's: where it
// happened first, since the button event may be ahead of the last motion.
void button(int b, bool down, int wx, int wy) {
    std::lock_guard<std::mutex> hold(driver_lock());
    pointer_at(wx, wy);
    if (down) {
        mouse_driver().button_down(b);
    } else {
        mouse_driver().button_up(b);
    }
}

int button_of_sdl(Uint8 b) {
    return b == SDL_BUTTON_LEFT ? kMouseLeft : b == SDL_BUTTON_RIGHT ? kMouseRight : b == SDL_BUTTON_MIDDLE ? kMouseMiddle : -1;
}

// On X11 the buttons, and the pointer while one is held, come from the X server's events, not
// SDL's. SDL grabs the pointer when it reads a press, which may be after further presses, and
// lets go when it reads the release: presses made outside meanwhile reach us and their releases
// do not, and a button stays down for good. Without that grab, the X server's own lasts exactly
// from a press to its release, so every press it gives the window is followed by its release,
// and the motion out of the window during a drag is reported to us.
void from_x11(const XEvent& x) {
    if (x.type == MotionNotify && x.xmotion.window == g_xwindow) {
        std::lock_guard<std::mutex> hold(driver_lock());
        pointer_at(x.xmotion.x, x.xmotion.y);
        return;
    }
    if ((x.type != ButtonPress && x.type != ButtonRelease) || x.xbutton.window != g_xwindow) return;
    const int b = x.xbutton.button == Button1   ? kMouseLeft
                  : x.xbutton.button == Button3 ? kMouseRight
                  : x.xbutton.button == Button2 ? kMouseMiddle
                                                : -1;  // the wheel and extra buttons
    button(b, x.type == ButtonPress, x.xbutton.x, x.xbutton.y);
}

// The window was destroyed: by another client, or by an X server on its way out (Xwayland when
// its compositor goes takes the window manager's frames, and the window in them, first). A
// server that closes the connection within a moment is Xlib's to report (its one line, status
// 1); one that stays leaves it to window_lost.
void await_server_end() {
    constexpr int kMomentMs = 1500;
    const int fd = ConnectionNumber(g_display);
    const Uint64 end = SDL_GetTicks64() + kMomentMs;
    for (Uint64 now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(end - now)) <= 0) continue;
        XEventsQueued(g_display, QueuedAfterReading);  // an end of the connection exits here
    }
}

// Whether the pointer is over the window where the user sees it: from SDL's enter and leave; a
// window hidden or minimised has been left.
bool g_over = false;
int g_away_x = -1, g_away_y = -1;  // where follow_away last put the driver

// The pointer not over the window (it left, or the window is hidden or covered there) and no
// button held: the driver follows the host pointer, clamped into the screen; a place that would
// still be inside it goes to the nearest edge, where the program has nothing. Inside are places
// over where the window is (on another window, or with the window unseen) and, when the window
// is smaller than the screen and shows only its middle, places outside the window too. A window
// the user cannot see, or is not pointing at, steps nothing.
void follow_away() {
    int x = 0, y = 0;
    if (g_display) {
        ::Window root, child;
        int root_x, root_y;
        unsigned held;
        if (!XQueryPointer(g_display, g_xwindow, &root, &child, &root_x, &root_y, &x, &y, &held)) return;
    } else {  // no way to ask: the last place seen, taken to the edge
        std::lock_guard<std::mutex> hold(driver_lock());
        screen_to_pointer(window_view(), mouse_driver().x, mouse_driver().y, &x, &y);
    }
    int sx, sy;
    pointer_to_screen(window_view(), x, y, &sx, &sy);
    if (sx > 0 && sy > 0 && sx < kScreenWidth - 1 && sy < kScreenHeight - 1) {
        const int left = sx, right = kScreenWidth - 1 - sx, top = sy, bottom = kScreenHeight - 1 - sy;
        const int nearest = std::min(std::min(left, right), std::min(top, bottom));
        if (nearest == left) {
            sx = 0;
        } else if (nearest == right) {
            sx = kScreenWidth - 1;
        } else if (nearest == top) {
            sy = 0;
        } else {
            sy = kScreenHeight - 1;
        }
    }
    std::lock_guard<std::mutex> hold(driver_lock());
    MouseDriver& d = mouse_driver();
    if (d.status() != 0) return;  // a drag: follow_buttons follows it
    if (sx == g_away_x && sy == g_away_y && d.x == sx && d.y == sy) return;
    g_away_x = sx;
    g_away_y = sy;
    d.motion(sx, sy);
}

void leave() {
    g_over = false;
    g_away_x = g_away_y = -1;
    follow_away();
}

// While a button is down the X server is asked what it holds: a release that another client's
// grab took (a window manager's, say) never reaches us. The answer counts only when every event
// from before it has been handled, or it would overtake a release still queued.
bool follow_buttons() {
    MouseDriver& d = mouse_driver();
    {
        std::lock_guard<std::mutex> hold(driver_lock());
        if (d.status() == 0 || !g_display) return false;
    }
    ::Window root, child;
    int root_x, root_y, x, y;
    unsigned held;
    if (!XQueryPointer(g_display, g_xwindow, &root, &child, &root_x, &root_y, &x, &y, &held)) return true;
    if (XEventsQueued(g_display, QueuedAlready) > 0 || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
    std::lock_guard<std::mutex> hold(driver_lock());
    const unsigned mask[kMouseButtons] = {Button1Mask, Button3Mask, Button2Mask};
    for (int b = 0; b < kMouseButtons; ++b)
        if (d.button[b].down && !(held & mask[b])) d.button_up(b);
    return true;
}

}  // namespace

std::mutex& driver_lock() {
    static std::mutex m;
    return m;
}

void input_start(const SDL_SysWMinfo* x11) {
    g_display = x11 ? x11->info.x11.display : nullptr;
    g_xwindow = x11 ? x11->info.x11.window : 0;
    const bool on_x11 = g_display != nullptr;
    // X11: without SDL's capture, only the X server's grab follows a drag out of the window.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, on_x11 ? "0" : "1");
    SDL_EventState(SDL_SYSWMEVENT, on_x11 ? SDL_ENABLE : SDL_DISABLE);
    g_over = false;
    g_away_x = g_away_y = -1;
    warp_start();
}

void input_stop() {
    warp_stop();
    g_display = nullptr;
}

int input_x11_fd() { return g_display ? ConnectionNumber(g_display) : -1; }

void input_handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: window_quit();
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: power_off();
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: window_size_changed(); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: presenter_repaint(); break;
        case SDL_WINDOWEVENT_ENTER: g_over = true; break;
        case SDL_WINDOWEVENT_LEAVE:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED: leave(); break;
        default: break;
        }
        break;
    case SDL_SYSWMEVENT:
        if (g_display && e.syswm.msg && e.syswm.msg->subsystem == SDL_SYSWM_X11) {
            const XEvent& x = e.syswm.msg->msg.x11.event;
            if (x.type == DestroyNotify && x.xdestroywindow.window == g_xwindow) {
                await_server_end();
                window_lost();
            }
            from_x11(x);
        }
        break;
    case SDL_MOUSEMOTION: {
        g_over = true;  // SDL reports motion only over the window, or during a drag
        std::lock_guard<std::mutex> hold(driver_lock());
        pointer_at(e.motion.x, e.motion.y);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (!g_display) button(button_of_sdl(e.button.button), e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y);
        break;
    case SDL_KEYDOWN:
        // Alt+Enter, as PC emulators do it.
        if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT) &&
            !e.key.repeat)
            window_toggle_fullscreen();
        break;
    default: break;
    }
}

bool input_needs_ticks() {
    std::lock_guard<std::mutex> hold(driver_lock());
    return !g_over || (g_display && mouse_driver().status() != 0);
}

bool input_poll() {
    bool spoke = warp_serve();
    if (g_display) spoke = follow_buttons() || spoke;
    if (!g_over) {
        follow_away();
        spoke = true;
    }
    return spoke;
}
