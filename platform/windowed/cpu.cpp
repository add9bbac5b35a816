// The CPU: the program's own main on a thread of its own, and the few calls for which it waits on
// the machine (opening and closing the window) or rouses it (wanting sound, ending). Like a PC's
// processor it never waits for the display otherwise.
#include <cstdio>
#include <string>
#include <system_error>
#include <thread>

#include "platform/hosted/machine.h"
#include "platform/windowed/locking.h"
#include "platform/windowed/windowed.h"

namespace {

enum class Call { kNone, kOpen, kClose };

struct Cpu {
    Mutex lock;
    Condition wake;  // the program's call, its end, or the machine's answer
    Call call GUARDED_BY(lock) = Call::kNone;
    bool answered GUARDED_BY(lock) = false;
    bool opened GUARDED_BY(lock) = false;
    std::string why GUARDED_BY(lock);
    bool speaker GUARDED_BY(lock) = false;  // the program wants sound
    bool ended GUARDED_BY(lock) = false;    // the program's main returned
    int status GUARDED_BY(lock) = 0;
    // Set by cpu_start before the thread starts and only read after: no lock.
    int argc = 0;
    char** argv = nullptr;
    std::thread program;
};

// Never destroyed: exit may run on either thread while the other still looks at it.
Cpu& cpu() {
    static Cpu* c = new Cpu;
    return *c;
}

// Program thread: one call at a time, answered by the machine thread.
bool ask(Call call) {
    Cpu& c = cpu();
    Hold hold(c.lock);
    c.call = call;
    c.answered = false;
    c.wake.notify_all();
    machine_wake();
    while (!c.answered) c.wake.wait(hold);
    return c.opened;
}

}  // namespace

bool cpu_start(int argc, char** argv) {
    Cpu& c = cpu();
    c.argc = argc;
    c.argv = argv;
    try {
        c.program = std::thread([] {
            const int status = giornata_main();
            Cpu& k = cpu();
            Hold hold(k.lock);
            k.status = status;
            k.ended = true;
            k.wake.notify_all();
            machine_wake();  // the machine may be asleep on the window
        });
    } catch (const std::system_error& e) {  // out of memory for its stack, or of threads allowed
        std::fprintf(stderr, "giornata: cannot start the program's thread: %s\n", e.code().message().c_str());
        return false;
    }
    return true;
}

bool cpu_serve(bool wait) {
    Cpu& c = cpu();
    Hold hold(c.lock);
    while (wait && c.call == Call::kNone && !c.speaker && !c.ended) c.wake.wait(hold);
    if (c.speaker) {
        c.speaker = false;
        hold.unlock();  // looking for a sound card takes a while: the program runs on meanwhile
        machine_speaker_open();
        hold.lock();
    }
    const Call call = c.call;
    if (call != Call::kNone) {
        // The window's work is done without the lock; the program waits for the answer anyway.
        hold.unlock();
        std::string why;
        bool opened = false;
        if (call == Call::kOpen) {
            opened = machine_window_open(&why);
        } else {
            machine_window_close();
        }
        hold.lock();
        c.opened = opened;
        c.why = why;
        c.call = Call::kNone;
        c.answered = true;
        c.wake.notify_all();
    }
    return !c.ended;
}

int cpu_finish() {
    Cpu& c = cpu();
    if (c.program.joinable()) c.program.join();
    Hold hold(c.lock);
    return c.status;
}

int cpu_argc() { return cpu().argc; }
char** cpu_argv() { return cpu().argv; }

void cpu_want_speaker() {
    Cpu& c = cpu();
    Hold hold(c.lock);
    c.speaker = true;
    c.wake.notify_all();
    machine_wake();
}

// The library's screen, opened and closed by the machine thread.
bool machine_screen_open(const char** why) {
    static std::string reason;  // the program thread's: kept until the next open
    if (ask(Call::kOpen)) return true;
    {
        Cpu& c = cpu();
        Hold hold(c.lock);
        reason = c.why;
    }
    *why = reason.c_str();
    return false;
}

void machine_screen_close() { ask(Call::kClose); }

// The first drawing after a frame was taken: the machine presents it at its next refresh.
void machine_screen_changed() { machine_wake(); }
