// The desktop machine's window and its life, on the machine thread: SDL's video driver started
// (only real displays, unless the environment names one), the window opened at the largest whole
// scale that fits the desktop, its size followed, fullscreen toggled, and the window closed.
#include <SDL_syswm.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "platform/desktop/desktop.h"
#include "platform/desktop/machine.h"
#include "platform/library/screen.h"

namespace {

SDL_Window* g_window = nullptr;
Viewport g_view;
std::atomic<bool> g_fullscreen{false};

// SDL starts the video driver the environment names; without one it would fall back by itself
// to "offscreen", a window nobody sees, so then only real displays are tried.
bool start_video(std::string* why) {
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if (named && *named) {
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

bool fail(const char* what, std::string* why) {
    *why = std::string("SDL cannot ") + what + ": " + SDL_GetError();
    window_close();
    return false;
}

bool create_window(std::string* why) {
    SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, kScreenWidth, kScreenHeight};
    const int scale = fit_scale(usable.w, usable.h);
    g_window = SDL_CreateWindow("GIORNATA", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * scale,
                                kScreenHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!g_window) return fail("open a window", why);
    SDL_SetWindowMinimumSize(g_window, kScreenWidth, kScreenHeight);
    // X11: the window's own shared-memory image is the cheapest path and sends only the
    // rectangles asked for; where SDL has none (Wayland) it makes one of a texture itself.
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(g_window)) return fail("draw in the window", why);
    // The driver draws its own cursor; the host's would only hide it.
    SDL_ShowCursor(SDL_DISABLE);
    return true;
}

}  // namespace

bool window_open(std::string* why) {
    if (g_window) return true;
    set_hints();
    if (!start_video(why)) {
        release_sdl();
        return false;
    }
    if (!create_window(why)) return false;
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    input_start(SDL_GetWindowWMInfo(g_window, &wm) && wm.subsystem == SDL_SYSWM_X11);
    window_size_changed();
    g_fullscreen.store(false);
    presenter_start();
    return true;
}

void window_close() {
    if (g_window) {
        input_stop();
        SDL_DestroyWindow(g_window);
        g_window = nullptr;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    release_sdl();
}

void release_sdl() {
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0 || SDL_WasInit(SDL_INIT_EVERYTHING) == SDL_INIT_EVENTS) SDL_Quit();
}

bool window_is_open() { return g_window != nullptr; }
SDL_Window* window_handle() { return g_window; }
const Viewport& window_view() { return g_view; }

void window_size_changed() {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(g_window, &ww, &wh);
    const SDL_Surface* surface = SDL_GetWindowSurface(g_window);
    g_view = surface ? fit_viewport(ww, wh, surface->w, surface->h) : fit_viewport(ww, wh, ww, wh);
    presenter_repaint();
}

void window_toggle_fullscreen() {
    const bool full = SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(g_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    g_fullscreen.store((SDL_GetWindowFlags(g_window) & SDL_WINDOW_FULLSCREEN) != 0);
    window_size_changed();
}

bool desktop_fullscreen() { return g_fullscreen.load(); }

void power_off() {
    SDL_Quit();
    std::exit(0);
}
