// The text screen's one-key wait on Windows. From a console: the next key pressed, unseen and
// without Enter (Shift, Ctrl, Alt and the lock keys alone are not keys, as on a PC). From a pipe
// or a file: one byte. No input at all, or its end, counts as the key.
#include <windows.h>

#include <cstdio>

#include "platform/runtime.h"

namespace {

bool modifier(WORD key) {
    switch (key) {
        case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_LWIN: case VK_RWIN:
        case VK_CAPITAL: case VK_NUMLOCK: case VK_SCROLL:
            return true;
        default:
            return false;
    }
}

}  // namespace

int getch() {
    std::fflush(stdout);  // the prompt must be on the screen before we wait
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
    if (in == nullptr || in == INVALID_HANDLE_VALUE) return EOF;
    DWORD mode;
    if (!GetConsoleMode(in, &mode)) {
        unsigned char c = 0;
        DWORD n = 0;
        return ReadFile(in, &c, 1, &n, nullptr) && n == 1 ? c : EOF;
    }
    // Key events come whatever the console's line mode is; Ctrl+C still ends the process.
    for (;;) {
        INPUT_RECORD r;
        DWORD n = 0;
        if (!ReadConsoleInputA(in, &r, 1, &n) || n == 0) return EOF;
        if (r.EventType != KEY_EVENT || !r.Event.KeyEvent.bKeyDown) continue;
        if (modifier(r.Event.KeyEvent.wVirtualKeyCode)) continue;
        return static_cast<unsigned char>(r.Event.KeyEvent.uChar.AsciiChar);  // 0: a key with no character
    }
}
