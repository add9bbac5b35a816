// The failure path's text screen. Started from a console, or with its output going to a file or
// a pipe, the program writes there; started from the desktop it has none, and a console of its
// own shows the message and takes the key.
#include <cstdio>

#include "platform/windows/machine.h"

void console_for_failure() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out && out != INVALID_HANDLE_VALUE && GetFileType(out) != FILE_TYPE_UNKNOWN) return;
    if (!AllocConsole()) return;
    SetConsoleTitleW(L"GIORNATA");
    // The C library's streams were opened on no handle: onto the new console.
    (void)!std::freopen("CONOUT$", "w", stdout);
    (void)!std::freopen("CONOUT$", "w", stderr);
    (void)!std::freopen("CONIN$", "r", stdin);
}
