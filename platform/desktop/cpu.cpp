// The desktop machine's two threads. The process's main thread is the machine: the window, its
// events, the presenter and the mouse driver's hardware side, as on a PC they run beside the
// CPU whatever it does. The program's own main runs on a second thread, as the CPU; opening and
// closing the window, and moving the host pointer where 04h put the cursor, are all it waits for.
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "platform/desktop/desktop.h"
#include "platform/desktop/machine.h"
#include "platform/hosted/framebuffer.h"
#include "platform/library/screen.h"

namespace {

enum class Call { kNone, kOpen, kClose };

constexpr int kTickMs = 16;  // about a display refresh: the longest a look may wait when one is due

struct Cpu {
    std::mutex lock;
    std::condition_variable wake;
    Call call = Call::kNone;
    bool answered = false, opened = false;
    std::string why;
    bool speaker = false;  // the program wants sound
    bool ended = false;    // the program's main returned
    int status = 0;
    int argc = 0;
    char** argv = nullptr;
    pthread_t machine{};
    int wake_fd = -1;
};

// Never destroyed: exit may run on either thread while the other still looks at it.
Cpu& cpu() {
    static Cpu* c = new Cpu;
    return *c;
}

// Program thread: rouses the machine thread from its sleep (no SDL call: an eventfd that the
// machine's poll watches beside the X connection).
void rouse() {
    if (pthread_equal(pthread_self(), cpu().machine)) return;  // it is awake
    const std::uint64_t one = 1;
    if (cpu().wake_fd >= 0) (void)!write(cpu().wake_fd, &one, sizeof one);
}

// Program thread: one call at a time, answered by the machine thread.
bool ask(Call call) {
    Cpu& c = cpu();
    std::unique_lock<std::mutex> hold(c.lock);
    c.call = call;
    c.answered = false;
    c.wake.notify_all();
    rouse();
    c.wake.wait(hold, [&] { return c.answered; });
    return c.opened;
}

// Machine thread: whatever the program asked since the last look. Returns false once its main
// has returned.
bool serve(std::unique_lock<std::mutex>& hold) {
    Cpu& c = cpu();
    if (c.speaker) {
        c.speaker = false;
        hold.unlock();  // looking for a sound card takes a while: the program runs on meanwhile
        speaker_open();
        hold.lock();
    }
    if (c.call == Call::kOpen) {
        c.opened = window_open(&c.why);
    } else if (c.call == Call::kClose) {
        window_close();
    }
    if (c.call != Call::kNone) {
        c.call = Call::kNone;
        c.answered = true;
        c.wake.notify_all();
    }
    return !c.ended;
}

// Machine thread, window open: sleeps until an X event, a call of the program's, or the time
// the presenter asked for, whichever comes first. Returns true when only the time came.
bool sleep_for_events(int ms) {
    const int x11 = input_x11_fd();
    if (x11 < 0) {  // no X connection to watch: SDL waits, and the program is heard a refresh later
        SDL_WaitEventTimeout(nullptr, ms < 0 || ms > kTickMs ? kTickMs : ms);
        return false;
    }
    pollfd p[2] = {{x11, POLLIN, 0}, {cpu().wake_fd, POLLIN, 0}};
    const int ready = poll(p, 2, ms);
    if (ready > 0 && (p[1].revents & POLLIN)) {
        std::uint64_t n;
        (void)!read(cpu().wake_fd, &n, sizeof n);
    }
    return ready == 0;
}

// While the window is open: events as they come, a frame at each refresh in which something
// changed, the program's calls as they come. SDL's queue is drained after anything that spoke
// to the display, so that nothing waits in Xlib's while the machine sleeps on the connection;
// a wake by the clock alone, with nothing to show, asks SDL nothing.
void run_window() {
    static bool quiet = false;
    int wait_ms = 0;
    bool spoke = presenter_tick(&wait_ms);
    spoke = input_poll() || spoke;
    if (input_needs_ticks() && (wait_ms < 0 || wait_ms > kTickMs)) wait_ms = kTickMs;
    if (!quiet || spoke) {
        SDL_Event e;
        bool any = false;
        while (window_is_open() && SDL_PollEvent(&e)) {
            input_handle(e);
            any = true;
        }
        if (any) {
            quiet = false;
            return;
        }
    }
    if (window_is_open()) quiet = sleep_for_events(wait_ms);
}

}  // namespace

bool machine_open_window(std::string* why) {
    const bool ok = ask(Call::kOpen);
    if (!ok) {
        std::lock_guard<std::mutex> hold(cpu().lock);
        *why = cpu().why;
    }
    return ok;
}

void machine_close_window() { ask(Call::kClose); }

void machine_want_speaker() {
    Cpu& c = cpu();
    std::lock_guard<std::mutex> hold(c.lock);
    c.speaker = true;
    c.wake.notify_all();
    rouse();
}

void machine_rouse() { rouse(); }

int desktop_argc() { return cpu().argc; }
char** desktop_argv() { return cpu().argv; }

double desktop_machine_cpu_seconds() {
    clockid_t clock;
    timespec t{};
    if (pthread_getcpuclockid(cpu().machine, &clock) != 0 || clock_gettime(clock, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The library's screen, opened and closed on the machine thread.
bool screen_open(const char** why) {
    static std::string reason;
    if (machine_open_window(&reason)) return true;
    *why = reason.c_str();
    return false;
}

void screen_close() { machine_close_window(); }

[[gnu::weak]] int desktop_command_line(int, char**) { return -1; }

int main(int argc, char** argv) {
    // A write to a closed pipe (the failure path's message, --help into `| true`) fails with
    // EPIPE and the program goes on to its end, rather than being killed.
    std::signal(SIGPIPE, SIG_IGN);
    if (const int status = desktop_command_line(argc, argv); status >= 0) return status;
    Cpu& c = cpu();
    c.argc = argc;
    c.argv = argv;
    c.machine = pthread_self();
    c.wake_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    framebuffer_watch(rouse);  // a first change after a frame wakes the presenter
    std::thread program;
    try {
        program = std::thread([] {
            const int status = giornata_main();
            Cpu& k = cpu();
            std::lock_guard<std::mutex> hold(k.lock);
            k.status = status;
            k.ended = true;
            k.wake.notify_all();
            rouse();  // the machine may be asleep on the window
        });
    } catch (const std::system_error& e) {  // out of memory for its stack, or of threads allowed
        std::fprintf(stderr, "giornata: cannot start the program's thread: %s\n", e.code().message().c_str());
        return 1;
    }
    for (;;) {
        if (window_is_open()) run_window();
        std::unique_lock<std::mutex> hold(c.lock);
        if (!window_is_open())
            c.wake.wait(hold, [&] { return c.call != Call::kNone || c.speaker || c.ended; });
        if (!serve(hold)) break;
    }
    program.join();
    window_close();
    quit_sdl();
    return c.status;
}
