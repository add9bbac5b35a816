// A mutex that clang's thread-safety analysis knows: state marked GUARDED_BY(lock) can be read or
// written only while the lock is held, and a function marked REQUIRES(lock) only called so;
// anything else fails to compile under -Wthread-safety -Werror. Other compilers see plain
// std::mutex and std::condition_variable.
#pragma once

#include <condition_variable>
#include <mutex>

#if defined(__clang__)
#define GIORNATA_TSA(x) __attribute__((x))
#else
#define GIORNATA_TSA(x)
#endif

#define CAPABILITY(x) GIORNATA_TSA(capability(x))
#define SCOPED_CAPABILITY GIORNATA_TSA(scoped_lockable)
#define GUARDED_BY(x) GIORNATA_TSA(guarded_by(x))
#define REQUIRES(...) GIORNATA_TSA(requires_capability(__VA_ARGS__))
#define EXCLUDES(...) GIORNATA_TSA(locks_excluded(__VA_ARGS__))
#define ACQUIRE(...) GIORNATA_TSA(acquire_capability(__VA_ARGS__))
#define RELEASE(...) GIORNATA_TSA(release_capability(__VA_ARGS__))
#define NO_THREAD_SAFETY_ANALYSIS GIORNATA_TSA(no_thread_safety_analysis)

class CAPABILITY("mutex") Mutex {
public:
    void lock() ACQUIRE() { m_.lock(); }
    void unlock() RELEASE() { m_.unlock(); }

private:
    friend class Hold;
    std::mutex m_;
};

// Holds a Mutex for a scope; may let go for a while (a slow call made without it) and take it
// again.
class SCOPED_CAPABILITY Hold {
public:
    explicit Hold(Mutex& m) ACQUIRE(m) : hold_(m.m_) {}
    ~Hold() RELEASE() {}
    void unlock() RELEASE() { hold_.unlock(); }
    void lock() ACQUIRE() { hold_.lock(); }

private:
    friend class Condition;
    std::unique_lock<std::mutex> hold_;
};

// Waits with a Hold: the lock is let go while asleep and held again on return, so to the analysis
// it is held throughout. Callers loop on their own condition (`while (!done) c.wait(hold);`),
// which the analysis then checks like any other read.
class Condition {
public:
    void wait(Hold& hold) { cv_.wait(hold.hold_); }
    void notify_all() { cv_.notify_all(); }

private:
    std::condition_variable cv_;
};
