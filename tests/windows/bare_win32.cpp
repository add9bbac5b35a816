// The benchmarks' baseline: a bare Win32 program doing the same drawing as GIORNATA.EXE in the
// plainest way. One thread; a window titled "bare" whose 1280 x 960 client area shows the date
// window's start-up picture at 2x from a DIB section; at each WM_MOUSEMOVE the arrow is taken
// from where it was and drawn where the pointer is, and the two rectangles put on the window at
// once. Nothing is drawn without a message.
#include <windows.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/hosted/mouse_driver.h"
#include "platform/library/library.h"
#include "tests/app/scripted_run.h"

namespace {

constexpr int kScale = 2, kW = kScreenWidth * kScale, kH = kScreenHeight * kScale;

std::vector<std::uint32_t> g_picture;  // the start-up picture at 2x, without the arrow
std::uint32_t* g_pixels = nullptr;     // the DIB
HDC g_memory = nullptr;
int g_x = -1, g_y = -1;                // the arrow's hot spot, screen pixels

RECT arrow_rect(int x, int y) {
    RECT r{x * kScale, y * kScale, (x + kCursorWidth) * kScale, (y + kCursorHeight) * kScale};
    r.right = std::min<LONG>(r.right, kW);
    r.bottom = std::min<LONG>(r.bottom, kH);
    return r;
}

void restore(const RECT& r) {
    for (int y = r.top; y < r.bottom; ++y)
        std::memcpy(g_pixels + y * kW + r.left, g_picture.data() + y * kW + r.left,
                    static_cast<std::size_t>(r.right - r.left) * 4);
}

void draw_arrow(int x, int y) {
    for (int row = 0; row < kCursorHeight; ++row)
        for (int col = 0; col < kCursorWidth; ++col) {
            const char c = kCursorBitmap[row][col];
            if (c == ' ') continue;
            const std::uint32_t colour = c == 'X' ? 0x000000 : 0xFFFFFF;
            for (int dy = 0; dy < kScale; ++dy)
                for (int dx = 0; dx < kScale; ++dx) {
                    const int px = (x + col) * kScale + dx, py = (y + row) * kScale + dy;
                    if (px < kW && py < kH) g_pixels[py * kW + px] = colour;
                }
        }
}

void put(HWND hwnd, const RECT& r) {
    HDC dc = GetDC(hwnd);
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, g_memory, r.left, r.top, SRCCOPY);
    ReleaseDC(hwnd, dc);
}

LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
    switch (message) {
    case WM_CLOSE: ExitProcess(0);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        BitBlt(dc, 0, 0, kW, kH, g_memory, 0, 0, SRCCOPY);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETCURSOR:
        if (LOWORD(lp) == HTCLIENT) {
            SetCursor(nullptr);
            return TRUE;
        }
        break;
    case WM_MOUSEMOVE: {
        const int x = std::clamp(GET_X_LPARAM(lp) / kScale, 0, kScreenWidth - 1);
        const int y = std::clamp(GET_Y_LPARAM(lp) / kScale, 0, kScreenHeight - 1);
        if (x == g_x && y == g_y) return 0;
        const bool had = g_x >= 0;
        const RECT left = arrow_rect(g_x, g_y);
        if (had) restore(left);
        g_x = x;
        g_y = y;
        draw_arrow(x, y);
        if (had) put(hwnd, left);
        put(hwnd, arrow_rect(x, y));
        return 0;
    }
    default: break;
    }
    return DefWindowProcW(hwnd, message, wp, lp);
}

}  // namespace

int main() {
    SetProcessDPIAware();
    // The start-up picture through its palette, drawn on the headless machine.
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    draw_start_up();
    const Picture start = screen_picture();
    g_picture.resize(static_cast<std::size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Rgb8 c = shown_colour(start.at(x / kScale, y / kScale));
            g_picture[static_cast<std::size_t>(y) * kW + x] = (std::uint32_t{c.r} << 16) | (c.g << 8) | c.b;
        }
    closegraph();

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kW;
    info.bmiHeader.biHeight = -kH;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    g_memory = CreateCompatibleDC(nullptr);
    if (!dib || !g_memory) return 1;
    SelectObject(g_memory, dib);
    g_pixels = static_cast<std::uint32_t*>(bits);
    std::memcpy(g_pixels, g_picture.data(), g_picture.size() * 4);

    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    c.lpfnWndProc = proc;
    c.hInstance = GetModuleHandleW(nullptr);
    c.lpszClassName = L"bare";
    RegisterClassExW(&c);
    RECT r{0, 0, kW, kH};
    AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND hwnd = CreateWindowExW(0, L"bare", L"bare", WS_OVERLAPPEDWINDOW, 0, 0, r.right - r.left, r.bottom - r.top,
                                nullptr, nullptr, c.hInstance, nullptr);
    if (!hwnd) return 1;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
    return 0;
}
