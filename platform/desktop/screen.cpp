// The desktop machine's screen: an SDL2 window that shows the framebuffer through the palette,
// scaled by a whole number and letterboxed, with the mouse driver's cursor drawn on top.
//
// The program is single-threaded and spins between platform calls, so the window lives at those
// calls: each one drains the event queue and, when something changed and a display refresh has
// passed, presents. Nothing ever waits for vertical sync.
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/desktop/machine.h"
#include "platform/desktop/viewport.h"
#include "platform/driver/mouse_driver.h"
#include "platform/framebuffer/framebuffer.h"
#include "platform/library/library.h"
#include "platform/library/screen.h"

namespace {

struct Desktop {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    Viewport view;
    bool dirty = false;          // palette, cursor or window changed since the last frame
    std::uint64_t ticks_per_second = 1;
    std::uint64_t frame_ticks = 0;  // one display refresh
    std::uint64_t pump_ticks = 0;   // how often a busy program looks at the event queue
    std::uint64_t last_frame = 0, last_pump = 0;
    bool have_frame = false;
    unsigned long frames = 0;
    // On X11 the buttons are read from the X events themselves (see pointer_from_x11).
    bool x11_pointer = false;
    Display* x11_display = nullptr;
    ::Window x11_window = 0;
    std::string error;
};

Desktop g;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;

std::uint32_t xrgb(Rgb8 c) {
    return 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}

// The driver's arrow, over the image and never in the framebuffer, clipped to the screen.
void draw_cursor(std::uint8_t* pixels, int pitch) {
    const MouseDriver& d = mouse_driver();
    if (!d.cursor_visible()) return;
    for (int row = 0; row < kCursorHeight; ++row) {
        const int y = d.y + row;
        if (y < 0 || y >= kScreenHeight) continue;
        auto* line = reinterpret_cast<std::uint32_t*>(pixels + y * pitch);
        for (int col = 0; col < kCursorWidth; ++col) {
            const int x = d.x + col;
            const char c = kCursorBitmap[row][col];
            if (x < 0 || x >= kScreenWidth || c == ' ') continue;
            line[x] = c == 'X' ? kBlack : kWhite;
        }
    }
}

void update_view() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(g.window, &ww, &wh);
    if (SDL_GetRendererOutputSize(g.renderer, &dw, &dh) != 0) {
        dw = ww;
        dh = wh;
    }
    g.view = fit_viewport(ww, wh, dw, dh);
}

void present() {
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(g.texture, nullptr, &locked, &pitch) == 0) {
        std::uint32_t colour[16];
        for (int i = 0; i < 16; ++i) colour[i] = xrgb(shown_colour(i));
        auto* pixels = static_cast<std::uint8_t*>(locked);
        const std::uint8_t* index = framebuffer_pixels();
        for (int y = 0; y < kScreenHeight; ++y) {
            auto* line = reinterpret_cast<std::uint32_t*>(pixels + y * pitch);
            const std::uint8_t* src = index + y * kScreenWidth;
            for (int x = 0; x < kScreenWidth; ++x) line[x] = colour[src[x] & 15];
        }
        draw_cursor(pixels, pitch);
        SDL_UnlockTexture(g.texture);
    }
    const SDL_Rect image{g.view.x0, g.view.y0, kScreenWidth * g.view.scale, kScreenHeight * g.view.scale};
    // The letterbox, only where the image leaves some of the window uncovered.
    if (image.x > 0 || image.y > 0 || image.x + image.w < g.view.drawable_w || image.y + image.h < g.view.drawable_h) {
        SDL_SetRenderDrawColor(g.renderer, 0, 0, 0, 255);
        SDL_RenderClear(g.renderer);
    }
    SDL_RenderCopy(g.renderer, g.texture, nullptr, &image);
    SDL_RenderPresent(g.renderer);
    g.dirty = false;
    g.have_frame = true;
    ++g.frames;
}

int button_of(Uint8 sdl_button) {
    switch (sdl_button) {
    case SDL_BUTTON_LEFT: return kMouseLeft;
    case SDL_BUTTON_RIGHT: return kMouseRight;
    case SDL_BUTTON_MIDDLE: return kMouseMiddle;
    default: return -1;
    }
}

void pointer_at(int wx, int wy) {
    int sx, sy;
    pointer_to_screen(g.view, wx, wy, &sx, &sy);
    mouse_driver().motion(sx, sy);
}

// On X11 the buttons come from the X server's events, not SDL's. SDL grabs the pointer when it
// reads a press, which may be long after it, and lets go when it reads the release: presses
// made outside meanwhile reach us and their releases do not, and a button stays down for good.
// Without that grab, the X server's own lasts exactly from a press to its release, so every
// press it gives the window is followed by its release, wherever the pointer went.
void pointer_from_x11(const XEvent& x) {
    switch (x.type) {
    case ButtonPress:
    case ButtonRelease: {
        if (x.xbutton.window != g.x11_window) break;
        pointer_at(x.xbutton.x, x.xbutton.y);
        const int b = x.xbutton.button == Button1   ? kMouseLeft
                      : x.xbutton.button == Button3 ? kMouseRight
                      : x.xbutton.button == Button2 ? kMouseMiddle
                                                    : -1;  // the wheel and extra buttons
        if (x.type == ButtonPress) {
            mouse_driver().button_down(b);
        } else {
            mouse_driver().button_up(b);
        }
        break;
    }
    default: break;
    }
}

// Like switching the PC off: nothing of the program runs after the window is closed.
[[noreturn]] void power_off() {
    SDL_Quit();
    std::exit(0);
}

void handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: power_off();
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: power_off();
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            update_view();
            g.dirty = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            g.dirty = true;
            break;
        default: break;
        }
        break;
    case SDL_SYSWMEVENT:
        if (g.x11_pointer && e.syswm.msg && e.syswm.msg->subsystem == SDL_SYSWM_X11)
            pointer_from_x11(e.syswm.msg->msg.x11.event);
        break;
    case SDL_MOUSEMOTION: pointer_at(e.motion.x, e.motion.y); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (g.x11_pointer) break;
        // The press happened where the button event says, which may be ahead of the last motion.
        pointer_at(e.button.x, e.button.y);
        const int b = button_of(e.button.button);
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            mouse_driver().button_down(b);
        } else {
            mouse_driver().button_up(b);
        }
        break;
    }
    case SDL_KEYDOWN:
        // Alt+Enter, as PC emulators do it.
        if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
            (e.key.keysym.mod & KMOD_ALT) && !e.key.repeat) {
            const bool full = SDL_GetWindowFlags(g.window) & SDL_WINDOW_FULLSCREEN;
            SDL_SetWindowFullscreen(g.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            update_view();
            g.dirty = true;
        }
        break;
    default: break;
    }
}

// While a button is down the X server is asked where the pointer is and what it holds: SDL
// reports no motion out of the window without its grab, and a release that another client's
// grab took (a window manager's, say) never reaches us.
void follow_buttons() {
    MouseDriver& d = mouse_driver();
    if (d.status() == 0 || !g.x11_display) return;
    ::Window root, child;
    int root_x, root_y, x, y;
    unsigned held;
    if (!XQueryPointer(g.x11_display, g.x11_window, &root, &child, &root_x, &root_y, &x, &y, &held)) return;
    int ww, wh;
    SDL_GetWindowSize(g.window, &ww, &wh);
    if (x < 0 || y < 0 || x >= ww || y >= wh) pointer_at(x, y);  // inside, SDL's motion says it
    const unsigned mask[kMouseButtons] = {Button1Mask, Button3Mask, Button2Mask};
    for (int b = 0; b < kMouseButtons; ++b)
        if (d.button[b].down && !(held & mask[b])) d.button_up(b);
}

void sync(bool pump_now) {
    if (!g.window) return;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (pump_now || now - g.last_pump >= g.pump_ticks) {
        g.last_pump = now;
        SDL_Event e;
        while (SDL_PollEvent(&e)) handle(e);
        if (g.x11_pointer) follow_buttons();
    }
    if (framebuffer_changed()) {
        framebuffer_clear_changed();
        g.dirty = true;
    }
    if ((g.dirty || !g.have_frame) && (!g.have_frame || now - g.last_frame >= g.frame_ticks)) {
        g.last_frame = now;
        present();
    }
}

// 04h (and the resets) put the host pointer where the driver's cursor is, when it is over us.
void warp_pointer(int x, int y) {
    if (!g.window || SDL_GetMouseFocus() != g.window) return;
    int wx, wy;
    screen_to_pointer(g.view, x, y, &wx, &wy);
    SDL_WarpMouseInWindow(g.window, wx, wy);
}

void cursor_changed() { g.dirty = true; }

// SDL starts the video driver the environment names; without one it would fall back by itself
// to "offscreen", a window nobody sees, so then only real displays are tried.
bool start_video() {
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if (named && *named) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        g.error = std::string("SDL cannot start its video driver \"") + named + "\": " + SDL_GetError();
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
        g.error = "neither DISPLAY nor WAYLAND_DISPLAY is set (SDL: " + reasons + ")";
    } else {
        g.error = "SDL cannot reach the display (" + reasons + ")";
    }
    return false;
}

void destroy() {
    if (g.texture) SDL_DestroyTexture(g.texture);
    if (g.renderer) SDL_DestroyRenderer(g.renderer);
    if (g.window) SDL_DestroyWindow(g.window);
    g.texture = nullptr;
    g.renderer = nullptr;
    g.window = nullptr;
}

// Everything of SDL goes once no subsystem is in use: a later screen_open starts afresh.
void release_sdl() {
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0 || SDL_WasInit(SDL_INIT_EVERYTHING) == SDL_INIT_EVENTS) SDL_Quit();
}

bool fail_window(const char* what, const char** why) {
    g.error = std::string("SDL cannot ") + what + ": " + SDL_GetError();
    destroy();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    release_sdl();
    *why = g.error.c_str();
    return false;
}

}  // namespace

bool screen_open(const char** why) {
    if (g.window) return true;
    // Ctrl+C in the terminal must end the program: SDL's handler would only queue a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Whole-pixel scaling; presents never wait for vertical sync.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // The software renderer straight into the window's own framebuffer is the cheapest path on a
    // display without a GPU and fast enough with one; SDL_RENDER_DRIVER and
    // SDL_FRAMEBUFFER_ACCELERATION in the environment still choose otherwise.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A click that brings the window forward is still a click, as on the PC.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");

    // SDL keeps process-wide state (its D-Bus connection among it) until SDL_Quit.
    static const bool quit_at_exit = std::atexit(SDL_Quit) == 0;
    (void)quit_at_exit;
    if (!start_video()) {
        release_sdl();
        *why = g.error.c_str();
        return false;
    }

    SDL_Rect usable{0, 0, kScreenWidth, kScreenHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, kScreenWidth, kScreenHeight};
    const int scale = fit_scale(usable.w, usable.h);
    g.window = SDL_CreateWindow("GIORNATA", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScreenWidth * scale,
                                kScreenHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!g.window) return fail_window("open a window", why);
    SDL_SetWindowMinimumSize(g.window, kScreenWidth, kScreenHeight);
    g.renderer = SDL_CreateRenderer(g.window, -1, 0);
    if (!g.renderer) return fail_window("draw in the window", why);
    // HiDPI: where the software renderer draws fewer pixels than the window has, the compositor
    // blows its image up, blurred. A renderer that draws at the window's own pixels keeps every
    // screen pixel a crisp square, so take the default one there unless the user chose.
    int pixels_w = 0, pixels_h = 0, out_w = 0, out_h = 0;
    SDL_GetWindowSizeInPixels(g.window, &pixels_w, &pixels_h);
    if (!SDL_getenv("SDL_RENDER_DRIVER") && SDL_GetRendererOutputSize(g.renderer, &out_w, &out_h) == 0 &&
        (out_w < pixels_w || out_h < pixels_h)) {
        SDL_DestroyRenderer(g.renderer);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        g.renderer = SDL_CreateRenderer(g.window, -1, 0);
        if (!g.renderer) return fail_window("draw in the window", why);
    }
    // No alpha: the image is copied, never blended, which the software renderer does fastest.
    g.texture = SDL_CreateTexture(g.renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                  kScreenHeight);
    if (!g.texture) return fail_window("make the screen's image", why);
    SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_NONE);
    // The driver draws its own cursor; the host's would only hide it.
    SDL_ShowCursor(SDL_DISABLE);

    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    g.x11_pointer = SDL_GetWindowWMInfo(g.window, &wm) && wm.subsystem == SDL_SYSWM_X11;
    g.x11_display = g.x11_pointer ? wm.info.x11.display : nullptr;
    g.x11_window = g.x11_pointer ? wm.info.x11.window : 0;
    // X11: without SDL's capture, only the X server's grab follows a drag out of the window.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, g.x11_pointer ? "0" : "1");
    SDL_EventState(SDL_SYSWMEVENT, g.x11_pointer ? SDL_ENABLE : SDL_DISABLE);

    g.ticks_per_second = SDL_GetPerformanceFrequency();
    SDL_DisplayMode mode;
    int hz = 60;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(g.window), &mode) == 0 && mode.refresh_rate > 0)
        hz = mode.refresh_rate;
    g.frame_ticks = g.ticks_per_second / static_cast<std::uint64_t>(hz);
    g.pump_ticks = g.ticks_per_second / 1000;
    g.last_pump = g.last_frame = 0;
    g.have_frame = false;
    update_view();

    MouseDriver& driver = mouse_driver();
    driver.hooks.warp = warp_pointer;
    driver.hooks.cursor_changed = cursor_changed;

    // Black at once, so the window never shows what was under it; the screen follows at the
    // next platform call.
    SDL_SetRenderDrawColor(g.renderer, 0, 0, 0, 255);
    SDL_RenderClear(g.renderer);
    SDL_RenderPresent(g.renderer);
    return true;
}

void screen_close() {
    if (!g.window) return;
    MouseDriver& driver = mouse_driver();
    driver.hooks.warp = nullptr;
    driver.hooks.cursor_changed = nullptr;
    destroy();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    release_sdl();
}

// The palette lives in the library's state, which the presenter reads through shown_colour.
void screen_attribute(int, int) { framebuffer_mark_changed(); }
void screen_register(int, std::uint8_t, std::uint8_t, std::uint8_t) { framebuffer_mark_changed(); }

void screen_sync() { sync(false); }
void desktop_sync() { sync(false); }
void desktop_sync_now() { sync(true); }
bool desktop_window_open() { return g.window != nullptr; }

unsigned long desktop_frames_presented() { return g.frames; }

bool desktop_fullscreen() { return g.window && (SDL_GetWindowFlags(g.window) & SDL_WINDOW_FULLSCREEN); }

void desktop_present_now() {
    if (!g.window) return;
    framebuffer_clear_changed();
    g.last_frame = SDL_GetPerformanceCounter();
    present();
}
