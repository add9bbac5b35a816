// The Windows machine's coordinator, on the process's main thread (the machine thread, which
// makes the window and so receives its messages): the process's main, the start-up order, the
// message loop and the machine's sleep between messages. The program's own main runs on the
// core's CPU thread.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/windowed/windowed.h"
#include "platform/windows/machine.h"

namespace {

// Set before the CPU thread starts, read-only after.
DWORD g_machine = 0;
HANDLE g_wake = nullptr;  // an auto-reset event the machine's sleep waits on beside its messages

// While the window is open: its messages as they come, a frame at each refresh in which
// something changed, the pointer's turn, then sleep until a message, a wake or the time the
// core asked for.
void run_window() {
    MSG m;
    // No TranslateMessage: the program reads no characters, and Alt+Enter makes no WM_SYSCHAR
    // to beep at.
    while (window_is_open() && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    if (!window_is_open()) return;
    window_pointer_check();
    int wait_ms = 0;
    windowed_present(&wait_ms);
    windowed_pointer_turn(&wait_ms);
    if (wait_ms < 0) window_rest();
    MsgWaitForMultipleObjectsEx(1, &g_wake, wait_ms < 0 ? INFINITE : static_cast<DWORD>(wait_ms), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
}

}  // namespace

// Like switching the PC off: the program's thread ends where it is, nothing is saved.
[[noreturn]] void power_off() {
    std::fflush(stdout);
    ExitProcess(0);
}

// The start-up order: the window, then the core, which may present and move the pointer from
// then on.
bool machine_window_open(std::string* why) {
    if (window_is_open()) return true;
    if (!window_open(why)) {
        console_for_failure();  // the program writes why next, and waits for a key
        return false;
    }
    return true;
}

void machine_window_close() {
    if (window_is_open()) windowed_close();
    window_close();
}

void machine_speaker_open() { speaker_open(); }

void machine_wake() {
    if (GetCurrentThreadId() == g_machine) return;  // it is awake
    SetEvent(g_wake);
}

int main(int argc, char** argv) {
    // Pixels are pixels: without this, a scaled desktop would stretch the window's image blurred.
    SetProcessDPIAware();
    g_machine = GetCurrentThreadId();
    g_wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!g_wake) {
        std::fprintf(stderr, "GIORNATA: cannot start (CreateEvent failed, error %lu)\n", GetLastError());
        return 1;
    }
    cpu_start(argc, argv);
    for (;;) {
        if (window_is_open()) run_window();
        if (!cpu_serve(!window_is_open())) break;
    }
    const int status = cpu_finish();
    machine_window_close();
    return status;
}
