// The desktop machine's coordinator, on the process's main thread (the machine thread, which owns
// every SDL call): the process's main, the start-up order of the window and its parts, the one
// switch over SDL's events, and the machine's sleep between them. The program's own main runs on
// the core's CPU thread.
#include <SDL_syswm.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/desktop/desktop.h"
#include "platform/desktop/machine.h"
#include "platform/windowed/windowed.h"

namespace {

constexpr int kTickMs = 16;  // about a display refresh: the longest a look may wait when one is due

// Set before the CPU thread starts, read-only after.
pthread_t g_machine{};
int g_wake_fd = -1;  // an eventfd that the machine's poll watches beside the X connection

// The close button: like switching the PC off.
[[noreturn]] void power_off() {
    quit_sdl();
    std::exit(0);
}

// SDL's quit: the user closed the window, or the Wayland compositor went (one line, status 1).
[[noreturn]] void quit() {
    // SDL ends a Wayland run it can no longer talk to with a quit, as if the user had closed it.
    if (window_wayland() && wayland_failed(window_wayland())) {
        std::fflush(stdout);
        std::fputs("giornata: the Wayland compositor went away\n", stderr);
        std::exit(1);  // not SDL_Quit: its Wayland driver would talk to the gone compositor
    }
    power_off();
}

// The window was destroyed: by another client, or by an X server on its way out (Xwayland when
// its compositor goes takes the window manager's frames, and the window in them, first). A
// server that closes the connection within a moment is reported as a lost connection (one line,
// status 1); one that stays leaves it to window_lost.
void await_server_end() {
    constexpr int kMomentMs = 1500;
    _XDisplay* const display = window_x11().display;
    const int fd = ConnectionNumber(display);
    const Uint64 end = SDL_GetTicks64() + kMomentMs;
    for (Uint64 now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64()) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(end - now)) <= 0) continue;
        // With events already read and queued Xlib would not read again, and the end would go
        // unseen: they are dropped (the window they were for is gone).
        XEvent dropped;
        while (XEventsQueued(display, QueuedAlready) > 0) XNextEvent(display, &dropped);
        XEventsQueued(display, QueuedAfterReading);  // an end of the connection exits here
    }
    // Xlib's reads do not always notice a connection that has ended (seen under load with
    // Xwayland gone): a round trip does.
    XSync(display, False);
}

// Another client destroyed the window: one line, status 1.
[[noreturn]] void window_lost() {
    std::fflush(stdout);
    std::fputs("giornata: the window was destroyed by another program\n", stderr);
    // Not SDL_Quit: it would wait for the gone window to be unmapped, for ever.
    std::exit(1);
}

void handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: quit();
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: power_off();
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: windowed_view(window_size_changed()); break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: windowed_repaint(); break;
        case SDL_WINDOWEVENT_ENTER: windowed_pointer_over(true); break;
        case SDL_WINDOWEVENT_LEAVE:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED: windowed_pointer_over(false); break;
        default: break;
        }
        break;
    case SDL_SYSWMEVENT:
        if (window_x11().display && e.syswm.msg && e.syswm.msg->subsystem == SDL_SYSWM_X11) {
            const XEvent& x = e.syswm.msg->msg.x11.event;
            if (x.type == DestroyNotify && x.xdestroywindow.window == window_x11().window) {
                await_server_end();
                window_lost();
            }
            input_x11_event(x);
        }
        break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: input_event(e); break;
    case SDL_KEYDOWN:
        // Alt+Enter, as PC emulators do it.
        if ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT) &&
            !e.key.repeat)
            windowed_view(window_toggle_fullscreen());
        break;
    default: break;
    }
}

// Sleeps until an X event, a wake, or ms milliseconds (-1: no limit), whichever comes first.
// Returns true when only the time came.
bool sleep_for_events(int ms) {
    if (!window_x11().display) {  // no X connection to watch: SDL waits, and the program is heard a refresh later
        SDL_WaitEventTimeout(nullptr, ms < 0 || ms > kTickMs ? kTickMs : ms);
        return false;
    }
    pollfd p[2] = {{ConnectionNumber(window_x11().display), POLLIN, 0}, {g_wake_fd, POLLIN, 0}};
    const int ready = poll(p, 2, ms);
    if (ready > 0 && (p[1].revents & POLLIN)) {
        std::uint64_t n;
        (void)!read(g_wake_fd, &n, sizeof n);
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
    bool spoke = windowed_present(&wait_ms);
    spoke = input_poll() || spoke;
    spoke = windowed_pointer_turn(&wait_ms) || spoke;
    // A held button's release that another client took is asked for once a refresh.
    if (window_x11().display && windowed_any_button_down() && (wait_ms < 0 || wait_ms > kTickMs)) wait_ms = kTickMs;
    if (!quiet || spoke) {
        SDL_Event e;
        bool any = false;
        while (window_is_open() && SDL_PollEvent(&e)) {
            handle(e);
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

// The start-up order: the window, then the pointer's side of it, then the core, which may
// present and move the pointer from then on.
bool machine_window_open(std::string* why) {
    if (window_is_open()) return true;
    if (!window_open(why)) return false;
    input_start();
    windowed_open(window_view(), presenter_refresh_hz());
    windowed_pointer_moves_told(input_watch_away());
    return true;
}

void machine_window_close() {
    if (window_is_open()) windowed_close();
    window_close();
}

void machine_speaker_open() { speaker_open(); }

void machine_wake() {
    if (pthread_equal(pthread_self(), g_machine)) return;  // it is awake
    const std::uint64_t one = 1;
    if (g_wake_fd >= 0) (void)!write(g_wake_fd, &one, sizeof one);
}

int desktop_argc() { return cpu_argc(); }
char** desktop_argv() { return cpu_argv(); }
unsigned long desktop_frames_presented() { return windowed_frames(); }
bool desktop_caught_up() { return windowed_caught_up(); }
bool desktop_fullscreen() { return window_fullscreen(); }
double desktop_present_cpu_seconds() { return presenter_cpu_seconds(); }

double desktop_machine_cpu_seconds() {
    clockid_t clock;
    timespec t{};
    if (pthread_getcpuclockid(g_machine, &clock) != 0 || clock_gettime(clock, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The command line of giornata itself (options.cpp); the test programs on the machine have none.
[[gnu::weak]] int desktop_command_line(int, char**) { return -1; }

int main(int argc, char** argv) {
    // A write to a closed pipe (the failure path's message, --help into `| true`) fails with
    // EPIPE and the program goes on to its end, rather than being killed.
    std::signal(SIGPIPE, SIG_IGN);
    if (const int status = desktop_command_line(argc, argv); status >= 0) return status;
    g_machine = pthread_self();
    g_wake_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    window_prepare();
    if (!cpu_start(argc, argv)) return 1;
    for (;;) {
        if (window_is_open()) run_window();
        if (!cpu_serve(!window_is_open())) break;
    }
    const int status = cpu_finish();
    machine_window_close();
    quit_sdl();
    return status;
}
