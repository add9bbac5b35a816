// The window: a Win32 window titled GIORNATA whose client area shows the screen at a whole scale,
// letterboxed when resized; frames composed by the core into a DIB section and put on the window
// with BitBlt; the window's messages fed to the core as they come; the pointer questions of the
// pointer-away rule and the warp. Machine thread.
#include <windowsx.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/hosted/mouse_driver.h"
#include "platform/library/screen.h"
#include "platform/windowed/windowed.h"
#include "platform/windows/machine.h"

namespace {

constexpr wchar_t kClass[] = L"GIORNATA";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr UINT_PTR kMoveTimer = 1;  // frames go on while a drag of the frame holds the loop

struct Window {
    HWND hwnd = nullptr;
    bool core = false;          // windowed_open has been told
    HDC memory = nullptr;       // the DIB section is selected into it
    HBITMAP dib = nullptr;
    HGDIOBJ previous = nullptr;
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0;  // the DIB: the client area
    bool over = false;          // the pointer is thought over the window
    bool tracking = false;      // TrackMouseEvent will say when the pointer leaves
    unsigned held = 0;          // buttons down, bit (1 << MouseButton)
    WINDOWPLACEMENT placement{};  // before fullscreen
    LONG_PTR style = 0;
} g;

std::atomic<bool> g_fullscreen{false};

std::string last_error_text(const char* what) {
    const DWORD code = GetLastError();
    if (code == 0) return what;  // Windows gave no reason (Wine with no display to reach)
    char* text = nullptr;
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string s = std::string(what) + " (error " + std::to_string(code) + (text ? ": " : "");
    if (text) {
        std::string t = text;
        while (!t.empty() && (t.back() == '\n' || t.back() == '\r' || t.back() == '.')) t.pop_back();
        s += t;
        LocalFree(text);
    }
    return s + ")";
}

void free_dib() {
    if (g.memory) {
        SelectObject(g.memory, g.previous);
        DeleteDC(g.memory);
    }
    if (g.dib) DeleteObject(g.dib);
    g.memory = nullptr;
    g.dib = nullptr;
    g.pixels = nullptr;
    g.width = g.height = 0;
}

// The DIB at the client area's size: 32-bit 0x00RRGGBB, rows top to bottom.
void make_dib(int w, int h) {
    free_dib();
    if (w <= 0 || h <= 0) return;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    g.dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    g.memory = CreateCompatibleDC(nullptr);
    if (!g.dib || !g.memory || !bits) {  // out of memory for this size: no frames until the next
        free_dib();
        return;
    }
    g.previous = SelectObject(g.memory, g.dib);
    g.pixels = static_cast<std::uint32_t*>(bits);
    g.width = w;
    g.height = h;
}

// hwnd: WM_SIZE comes already while CreateWindowEx runs, before g.hwnd is set.
void client_changed(HWND hwnd) {
    RECT r{};
    if (!GetClientRect(hwnd, &r)) return;
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0) return;  // minimised: the frame waits for the restore
    if (w == g.width && h == g.height && g.pixels) return;
    make_dib(w, h);
    if (g.core) windowed_view(fit_viewport(w, h, w, h));
}

void toggle_fullscreen() {
    if (!g_fullscreen.load()) {
        // Borderless over the whole monitor the window is on, and back to where it was.
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        g.placement.length = sizeof g.placement;
        if (!GetWindowPlacement(g.hwnd, &g.placement) ||
            !GetMonitorInfoW(MonitorFromWindow(g.hwnd, MONITOR_DEFAULTTONEAREST), &monitor))
            return;
        g.style = GetWindowLongPtrW(g.hwnd, GWL_STYLE);
        SetWindowLongPtrW(g.hwnd, GWL_STYLE, (g.style & ~static_cast<LONG_PTR>(kStyle)) | WS_POPUP);
        const RECT& m = monitor.rcMonitor;
        SetWindowPos(g.hwnd, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top,
                     SWP_NOOWNERZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
        g_fullscreen.store(true);
    } else {
        SetWindowLongPtrW(g.hwnd, GWL_STYLE, g.style);
        SetWindowPlacement(g.hwnd, &g.placement);
        SetWindowPos(g.hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
        g_fullscreen.store(false);
    }
}

void button(int b, bool down, LPARAM lp) {
    const unsigned bit = 1u << b;
    if (down) {
        if (g.held == 0) SetCapture(g.hwnd);  // a drag goes on reporting outside the window
        g.held |= bit;
    } else {
        g.held &= ~bit;
    }
    windowed_button(b, down, GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
    if (!down && g.held == 0) ReleaseCapture();
}

// Buttons as Windows has them now (swapped buttons already undone), bit (1 << MouseButton).
unsigned buttons_now() {
    return (GetKeyState(VK_LBUTTON) < 0 ? 1u << kMouseLeft : 0) | (GetKeyState(VK_RBUTTON) < 0 ? 1u << kMouseRight : 0) |
           (GetKeyState(VK_MBUTTON) < 0 ? 1u << kMouseMiddle : 0);
}

void stop_tracking() {
    if (!g.tracking) return;
    TRACKMOUSEEVENT t{};
    t.cbSize = sizeof t;
    t.dwFlags = TME_LEAVE | TME_CANCEL;
    t.hwndTrack = g.hwnd;
    TrackMouseEvent(&t);
    g.tracking = false;
}

void pointer_left() {
    stop_tracking();
    if (!g.over) return;
    g.over = false;
    windowed_pointer_over(false);
}

void machine_turn() {
    int wait_ms = 0;
    windowed_present(&wait_ms);
    windowed_pointer_turn(&wait_ms);
}

LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
    switch (message) {
    case WM_CLOSE:  // the close box, Alt+F4, a close request from another program
        power_off();
    case WM_ENDSESSION:
        if (wp) power_off();
        return 0;
    case WM_SIZE:
        if (wp == SIZE_MINIMIZED) {
            pointer_left();
        } else {
            client_changed(hwnd);
        }
        return 0;
    case WM_ERASEBKGND:
        return 1;  // every pixel is the frame's
    case WM_PAINT: {
        // The DIB holds the last frame whole: uncovered parts come back from it.
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        const RECT& r = ps.rcPaint;
        if (g.memory) BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, g.memory, r.left, r.top, SRCCOPY);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETCURSOR:
        if (LOWORD(lp) == HTCLIENT) {  // the driver draws its own arrow
            SetCursor(nullptr);
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE:
        if (!g.tracking) {
            TRACKMOUSEEVENT t{};
            t.cbSize = sizeof t;
            t.dwFlags = TME_LEAVE;
            t.hwndTrack = hwnd;
            g.tracking = TrackMouseEvent(&t) != 0;
        }
        if (!g.over) {
            g.over = true;
            windowed_pointer_over(true);
        }
        windowed_motion(GET_X_LPARAM(lp), GET_Y_LPARAM(lp));
        return 0;
    case WM_MOUSELEAVE:  // out of the client area, or another window came over it there
        g.tracking = false;
        pointer_left();
        return 0;
    case WM_LBUTTONDOWN: button(kMouseLeft, true, lp); return 0;
    case WM_LBUTTONUP: button(kMouseLeft, false, lp); return 0;
    case WM_RBUTTONDOWN: button(kMouseRight, true, lp); return 0;
    case WM_RBUTTONUP: button(kMouseRight, false, lp); return 0;
    case WM_MBUTTONDOWN: button(kMouseMiddle, true, lp); return 0;
    case WM_MBUTTONUP: button(kMouseMiddle, false, lp); return 0;
    case WM_CAPTURECHANGED:
        // Capture taken away (Alt+Tab, a dialog) before the buttons came up: those releases come
        // to someone else.
        if (reinterpret_cast<HWND>(lp) != hwnd) {
            g.held &= buttons_now();
            windowed_buttons_held(g.held);
        }
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+Enter, as PC emulators do it; held down it toggles once.
        if (wp == VK_RETURN && (lp & (1 << 29)) && !(lp & (1 << 30))) {
            toggle_fullscreen();
            return 0;
        }
        break;
    case WM_ENTERSIZEMOVE:
        SetTimer(hwnd, kMoveTimer, 10, nullptr);
        return 0;
    case WM_EXITSIZEMOVE:
        KillTimer(hwnd, kMoveTimer);
        return 0;
    case WM_TIMER:
        if (wp == kMoveTimer) machine_turn();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wp, lp);
}

bool register_class(std::string* why) {
    static bool done = false;
    if (done) return true;
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = window_proc;
    c.hInstance = GetModuleHandleW(nullptr);
    c.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    c.hCursor = nullptr;  // hidden over the client area (WM_SETCURSOR): the driver draws its arrow
    c.hbrBackground = nullptr;
    c.lpszClassName = kClass;
    if (!RegisterClassExW(&c)) {
        *why = last_error_text("the window class cannot be registered");
        return false;
    }
    done = true;
    return true;
}

}  // namespace

bool window_open(std::string* why) {
    if (!register_class(why)) return false;
    // The largest whole scale whose window, frame included, fits the work area.
    RECT work{0, 0, kScreenWidth, kScreenHeight};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT frame{0, 0, kScreenWidth, kScreenHeight};
    AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    const int extra_w = frame.right - frame.left - kScreenWidth, extra_h = frame.bottom - frame.top - kScreenHeight;
    const int scale = fit_scale(work.right - work.left - extra_w, work.bottom - work.top - extra_h);
    RECT r{0, 0, kScreenWidth * scale, kScreenHeight * scale};
    AdjustWindowRectEx(&r, kStyle, FALSE, 0);
    const int w = r.right - r.left, h = r.bottom - r.top;
    // Centred in the work area; on one smaller than the window, from its top-left corner, so
    // that the close box is on the screen.
    int x = work.left + (work.right - work.left - w) / 2, y = work.top + (work.bottom - work.top - h) / 2;
    if (x < work.left) x = work.left;
    if (y < work.top) y = work.top;
    g.hwnd = CreateWindowExW(0, kClass, L"GIORNATA", kStyle, x, y, w, h, nullptr, nullptr, GetModuleHandleW(nullptr),
                             nullptr);
    if (!g.hwnd) {
        *why = last_error_text("the window cannot be made");
        return false;
    }
    g.held = 0;
    g.tracking = g.over = false;
    client_changed(g.hwnd);
    HDC dc = GetDC(g.hwnd);
    const int hz = dc ? GetDeviceCaps(dc, VREFRESH) : 0;
    if (dc) ReleaseDC(g.hwnd, dc);
    windowed_open(fit_viewport(g.width, g.height, g.width, g.height), hz > 1 ? hz : 0);
    g.core = true;
    ShowWindow(g.hwnd, SW_SHOWNORMAL);
    UpdateWindow(g.hwnd);
    return true;
}

void window_close() {
    if (!g.hwnd) return;
    g.core = false;
    DestroyWindow(g.hwnd);
    g.hwnd = nullptr;
    free_dib();
    g_fullscreen.store(false);
}

// Wine does not always tell of the pointer leaving (not when it goes where no Wine window is),
// and the program would go on stepping under a pointer gone elsewhere. Asked at each of the
// machine's turns while the pointer is thought over the window, which is often while the
// program draws and never while the machine sleeps.
void window_pointer_check() {
    if (g.over && g.held == 0 && !machine_pointer_over_window()) pointer_left();
}

// The machine sleeps until woken: the tracking timer would wake it for nothing a few times a
// second. A pointer that leaves meanwhile steps nothing until the program draws, which wakes
// the machine, whose next look finds the pointer gone; the next motion tracks again.
void window_rest() { stop_tracking(); }

bool window_is_open() { return g.hwnd != nullptr; }
HWND window_handle() { return g.hwnd; }
bool window_fullscreen() { return g_fullscreen.load(); }

// ---- The core's questions.

FrameTarget machine_frame_target() {
    FrameTarget t;
    if (!g.pixels || IsIconic(g.hwnd)) return t;
    t.pixels = g.pixels;
    t.pitch = g.width;
    t.width = g.width;
    t.height = g.height;
    t.order = FrameTarget::kXrgb;
    return t;
}

// windows.h has a function FrameRect, which hides the core's struct of that name here.
void machine_frame_put(const struct FrameRect* rects, int n, bool whole) {
    HDC dc = GetDC(g.hwnd);
    if (!dc) return;
    if (whole) {
        BitBlt(dc, 0, 0, g.width, g.height, g.memory, 0, 0, SRCCOPY);
    } else {
        for (int i = 0; i < n; ++i) BitBlt(dc, rects[i].x, rects[i].y, rects[i].w, rects[i].h, g.memory, rects[i].x, rects[i].y, SRCCOPY);
    }
    ReleaseDC(g.hwnd, dc);
}

bool machine_pointer_over_window() {
    if (!g.hwnd || IsIconic(g.hwnd) || !IsWindowVisible(g.hwnd)) return false;
    POINT p;
    if (!GetCursorPos(&p) || WindowFromPoint(p) != g.hwnd) return false;  // covered there, or elsewhere
    ScreenToClient(g.hwnd, &p);
    return p.x >= 0 && p.y >= 0 && p.x < g.width && p.y < g.height;
}

bool machine_pointer_where(int* wx, int* wy) {
    POINT p;
    if (!g.hwnd || !GetCursorPos(&p) || !ScreenToClient(g.hwnd, &p)) return false;
    *wx = p.x;
    *wy = p.y;
    return true;
}

void machine_pointer_warp(int wx, int wy) {
    POINT p{wx, wy};
    if (ClientToScreen(g.hwnd, &p)) SetCursorPos(p.x, p.y);
}
