// The desktop machine's window and its life, on the machine thread: SDL's video driver started
// (only real displays, unless the environment names one), the window opened at the largest whole
// scale that fits the desktop, its size followed, fullscreen toggled, and the window closed. The
// one handle on its X11 side is kept here.
#include <SDL_syswm.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>

#include "platform/desktop/machine.h"
#include "platform/library/screen.h"
#include "platform/windowed/viewport.h"

namespace {

SDL_Window* g_window = nullptr;
std::atomic<bool> g_fullscreen{false};
X11Window g_x11;
Viewport g_view;  // where the screen sits in the window now
void* g_wayland = nullptr;  // on Wayland: SDL's wl_display
// Fullscreen done by the machine itself, where no window manager does it: the window as it was.
bool g_own_fullscreen = false;
SDL_Rect g_windowed{0, 0, 0, 0};

// The largest window, in pixels, that every drawing path takes: SDL's software surface is
// width x height x 4 bytes in an int (8192 x 8192 is 256 MiB, an eighth of that), a texture of
// the window's size (where SDL makes the surface of one) stays within what GPUs of the last
// decade take, and an 8K display (7680 x 4320) still fits whole.
constexpr int kMaxWindowPixels = 8192;

// The same in window coordinates, which are larger than pixels on a HiDPI display.
void max_window_size(int* w, int* h) {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(g_window, &ww, &wh);
    SDL_GetWindowSizeInPixels(g_window, &pw, &ph);
    *w = pw > ww && ww > 0 ? static_cast<int>(static_cast<long long>(kMaxWindowPixels) * ww / pw) : kMaxWindowPixels;
    *h = ph > wh && wh > 0 ? static_cast<int>(static_cast<long long>(kMaxWindowPixels) * wh / ph) : kMaxWindowPixels;
}

// SDL 2.26's Wayland driver crashes in its start-up under a compositor that offers no seat
// (weston's headless one): such a compositor is not tried. Returns whether it was refused.
bool no_seat(std::string* why) {
    if (wayland_seat() != WaylandSeat::kNo) return false;
    *why = "the Wayland compositor offers no seat, and SDL needs one";
    return true;
}

// SDL starts the video driver the environment names; without one it would fall back by itself
// to "offscreen", a window nobody sees, so then only real displays are tried.
bool start_video(std::string* why) {
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if (named && *named) {
        if (SDL_strcasecmp(named, "wayland") == 0 && no_seat(why)) return false;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        *why = std::string("SDL cannot start its video driver \"") + named + "\": " + SDL_GetError();
        return false;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool have_x11 = x11 && *x11, have_wayland = wayland && *wayland;
    const char* order[2] = {"x11", have_wayland ? "wayland" : nullptr};
    if (have_wayland && !have_x11) {
        order[0] = "wayland";
        order[1] = "x11";
    }
    std::string reasons;
    for (const char* driver : order) {
        if (!driver) continue;
        std::string refused;
        if (SDL_strcmp(driver, "wayland") == 0 && no_seat(&refused)) {
            if (!reasons.empty()) reasons += "; ";
            reasons += refused;
            continue;
        }
        // Over the environment: an SDL_VIDEODRIVER set but empty would otherwise let SDL try
        // every driver, the offscreen one last.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
        const int failed = SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (failed == 0) return true;
        if (!reasons.empty()) reasons += "; ";
        reasons += SDL_GetError();
    }
    if (!have_x11 && !have_wayland) {
        *why = "neither DISPLAY nor WAYLAND_DISPLAY is set (SDL: " + reasons + ")";
    } else {
        *why = "SDL cannot reach the display (" + reasons + ")";
    }
    return false;
}

void set_hints() {
    // Ctrl+C in the terminal must end the program: SDL's handler would only queue a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A click that brings the window forward is still a click, as on the PC.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
}

void release_sdl() {
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0 || SDL_WasInit(SDL_INIT_EVERYTHING) == SDL_INIT_EVENTS) SDL_Quit();
}

bool fail(const char* what, std::string* why) {
    *why = std::string("SDL cannot ") + what + ": " + SDL_GetError();
    window_close();
    return false;
}

// SDL's own X11 image was refused for the display's visual (SDL's X11 driver takes 8 to 32 bits
// a pixel but not a 30-bit display's): its other path, a texture, can show the same surface.
bool g_x11_image_refused = false;

// texture: the window's surface kept in a texture of SDL's, even on X11.
bool create_window(std::string* why, bool texture) {
    SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, kScreenWidth, kScreenHeight};
    const int scale = fit_scale(usable.w, usable.h);
    // The program takes no files: the window does not even offer to take a drop.
    for (const Uint32 drop : {SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN, SDL_DROPCOMPLETE}) SDL_EventState(drop, SDL_DISABLE);
    // Centred where it fits; on a desktop smaller than the window, from its top-left corner, so
    // that the close box is on the screen.
    const int w = kScreenWidth * scale, h = kScreenHeight * scale;
    const int x = w <= usable.w ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : usable.x;
    const int y = h <= usable.h ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : usable.y;
    g_window = SDL_CreateWindow("GIORNATA", x, y, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!g_window) return fail("open a window", why);
    SDL_SetWindowMinimumSize(g_window, kScreenWidth, kScreenHeight);
    int max_w, max_h;
    max_window_size(&max_w, &max_h);
    SDL_SetWindowMaximumSize(g_window, max_w, max_h);
    // X11: the window's own shared-memory image is the cheapest path and sends only the
    // rectangles asked for; where SDL has none (Wayland) it makes one of a texture itself.
    const bool x11_image = !texture && SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
    if (x11_image) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (texture) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    if (!SDL_GetWindowSurface(g_window)) {
        g_x11_image_refused = x11_image;
        return fail("draw in the window", why);
    }
    // The driver draws its own cursor; the host's would only hide it.
    SDL_ShowCursor(SDL_DISABLE);
    return true;
}

}  // namespace

void window_prepare() {
    set_hints();
    x11_install();
    std::string why;
    if (!start_video(&why)) release_sdl();
}

bool window_open(std::string* why) {
    if (g_window) return true;
    set_hints();
    x11_install();
    if (!SDL_WasInit(SDL_INIT_VIDEO) && !start_video(why)) {
        release_sdl();
        return false;
    }
    g_x11_image_refused = false;
    if (!create_window(why, false)) {
        // SDL decides between its paths once per start of its video driver: a fresh start.
        if (!g_x11_image_refused) return false;
        const std::string first = *why;
        if (!start_video(why)) {
            release_sdl();
            return false;
        }
        if (!create_window(why, true)) {
            *why = *why == first ? first + " (by SDL's X11 image and by a texture alike)" : first + "; by a texture: " + *why;
            return false;
        }
    }
    SDL_SysWMinfo wm{};
    SDL_VERSION(&wm.version);
    const bool have_wm = SDL_GetWindowWMInfo(g_window, &wm);
    g_x11 = {};
    if (have_wm && wm.subsystem == SDL_SYSWM_X11) g_x11 = {wm.info.x11.display, wm.info.x11.window};
    g_wayland = have_wm && wm.subsystem == SDL_SYSWM_WAYLAND ? wm.info.wl.display : nullptr;
    window_size_changed();
    g_fullscreen.store(false);
    g_own_fullscreen = false;
    return true;
}

void window_close() {
    if (g_window) {
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
        g_x11 = {};
        g_wayland = nullptr;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    release_sdl();
}

bool window_is_open() { return g_window != nullptr; }
SDL_Window* window_handle() { return g_window; }
const X11Window& window_x11() { return g_x11; }
void* window_wayland() { return g_wayland; }
const Viewport& window_view() { return g_view; }

Viewport window_size_changed() {
    int ww = 0, wh = 0, max_w, max_h;
    SDL_GetWindowSize(g_window, &ww, &wh);
    // Without a window manager another client may resize the window past its maximum: back
    // within it before its surface is made at that size.
    max_window_size(&max_w, &max_h);
    if (ww > max_w || wh > max_h) {
        SDL_SetWindowSize(g_window, std::min(ww, max_w), std::min(wh, max_h));
        SDL_GetWindowSize(g_window, &ww, &wh);
    }
    const SDL_Surface* surface = SDL_GetWindowSurface(g_window);
    g_view = surface ? fit_viewport(ww, wh, surface->w, surface->h) : fit_viewport(ww, wh, ww, wh);
    return g_view;
}

namespace {

// Without a window manager that makes windows fullscreen, SDL would take the window for one the
// size of the display while it stays as it was: the machine itself puts it over the whole
// display, and back.
void toggle_own_fullscreen() {
    if (!g_own_fullscreen) {
        SDL_GetWindowPosition(g_window, &g_windowed.x, &g_windowed.y);
        SDL_GetWindowSize(g_window, &g_windowed.w, &g_windowed.h);
        SDL_Rect display;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(g_window), &display) != 0) return;
        SDL_SetWindowPosition(g_window, display.x, display.y);
        SDL_SetWindowSize(g_window, display.w, display.h);
    } else {
        SDL_SetWindowSize(g_window, g_windowed.w, g_windowed.h);
        SDL_SetWindowPosition(g_window, g_windowed.x, g_windowed.y);
    }
    g_own_fullscreen = !g_own_fullscreen;
    g_fullscreen.store(g_own_fullscreen);
}

}  // namespace

Viewport window_toggle_fullscreen() {
    if (g_x11.display && (g_own_fullscreen || !x11_manager_fullscreens(g_x11.display))) {
        toggle_own_fullscreen();
        return window_size_changed();
    }
    const bool full = SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(g_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    g_fullscreen.store((SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN) != 0);
    return window_size_changed();
}

bool window_fullscreen() { return g_fullscreen.load(); }
