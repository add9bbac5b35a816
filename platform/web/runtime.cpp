// The web machine's runtime calls, on the program's thread (a worker): the tone through the
// page's Web Audio, a delay that only waits, and the text screen's key wait, answered by a key
// (or a tap) on the page. int 33h goes to the core's driver (platform/windowed).
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/runtime.h"
#include "platform/windowed/locking.h"

namespace {

// The key the page sent, between the page's thread and the program's.
struct Key {
    Mutex lock;
    Condition came;
    int key GUARDED_BY(lock) = -1;  // -1 while none
} g_key;

}  // namespace

void sound(unsigned frequency) { MAIN_THREAD_ASYNC_EM_ASM({ Module.giornataTone($0); }, frequency); }

void nosound() { MAIN_THREAD_ASYNC_EM_ASM({ Module.giornataTone(0); }); }

void delay(unsigned milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

int getch() {
    // The prompt must be on the page before we wait: the C library's buffer first, then the line
    // emscripten's runtime keeps until it ends (in its terminal, or without a file system in
    // its own buffer), as it does itself at exit.
    std::fflush(stdout);
    MAIN_THREAD_EM_ASM({
        if (typeof FS !== 'undefined') {
            var s = FS.getStream(1);
            if (s && s.tty) s.tty.ops.flush(s.tty);
        } else if (typeof SYSCALLS !== 'undefined' && SYSCALLS.buffers && SYSCALLS.buffers[1].length) {
            SYSCALLS.printChar(1, 10);
        }
    });
    Hold hold(g_key.lock);
    g_key.key = -1;
    MAIN_THREAD_ASYNC_EM_ASM({ Module.giornataWantKey(); });
    while (g_key.key < 0) g_key.came.wait(hold);
    return g_key.key;
}

extern "C" {

// Page's thread: a key was pressed while the program waits for one (a tap counts as a key, for
// devices without a keyboard).
EMSCRIPTEN_KEEPALIVE void web_key(int key) {
    Hold hold(g_key.lock);
    g_key.key = key < 0 ? 0 : key & 0xFF;
    g_key.came.notify_all();
}

}  // extern "C"
