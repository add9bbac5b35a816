// The text screen and the end of the process: printf, getch, exit, atexit.
#include <cstdarg>

#include "platform/dos/boot.h"
#include "platform/dos/cursor.h"

namespace {

// Output gathered into a buffer and written to standard output (handle 1) with int 21h AH=40h,
// so a redirection works; "\n" becomes CR LF, as a DOS text stream has it.
struct Out {
    char buf[128];
    unsigned n = 0;
    int total = 0;

    void flush() {
        if (n == 0) return;
        REGPACK r = dos::initregs();
        r.r_ax = 0x4000;
        r.r_bx = 1;
        r.r_cx = static_cast<std::uint16_t>(n);
        r.r_dx = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(buf));
        r.r_ds = dos::ds();
        dos::intcall(0x21, &r);
        n = 0;
    }
    void put(char c) {
        if (c == '\n') raw('\r');
        raw(c);
    }
    void raw(char c) {
        if (n == sizeof buf) flush();
        buf[n++] = c;
        ++total;
    }
    void text(const char* s) {
        if (s == nullptr) s = "(null)";
        while (*s) put(*s++);
    }
    void number(unsigned long v, unsigned radix, bool negative) {
        char digits[12];
        int k = 0;
        do {
            const unsigned d = static_cast<unsigned>(v % radix);
            digits[k++] = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
            v /= radix;
        } while (v != 0);
        if (negative) put('-');
        while (k > 0) put(digits[--k]);
    }
};

struct AtExit {
    void (*fn[32])();
    int n;
};
AtExit g_atexit;

}  // namespace

// The formats the program writes: %s %d %u %x %c %% (an 'l' before d, u or x is accepted; long
// and int are one width here). Anything else is written as it stands.
extern "C" int printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Out out;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out.put(*p);
            continue;
        }
        const char* conv = p + 1;
        if (*conv == 'l') ++conv;
        switch (*conv) {
            case 's': out.text(va_arg(args, const char*)); break;
            case 'c': out.put(static_cast<char>(va_arg(args, int))); break;
            case 'd': {
                const long v = va_arg(args, long);
                out.number(v < 0 ? 0ul - static_cast<unsigned long>(v) : static_cast<unsigned long>(v), 10, v < 0);
                break;
            }
            case 'u': out.number(va_arg(args, unsigned long), 10, false); break;
            case 'x': out.number(va_arg(args, unsigned long), 16, false); break;
            case '%': out.put('%'); break;
            default:  // not a format of ours: shown as written
                out.put('%');
                if (*conv == '\0') --conv;
                else out.put(*conv);
                break;
        }
        p = conv;
    }
    va_end(args);
    out.flush();
    return out.total;
}

// One key from standard input, no echo, no Ctrl-C check: int 21h AH=07h. Redirected input that
// has ended returns at once.
int getch() {
    dos::cursor_give();
    REGPACK r = dos::initregs();
    r.r_ax = 0x0700;
    dos::intcall(0x21, &r);
    return r.r_ax & 0xFF;
}

extern "C" int atexit(void (*fn)()) {
    if (g_atexit.n == static_cast<int>(sizeof g_atexit.fn / sizeof g_atexit.fn[0])) return -1;
    g_atexit.fn[g_atexit.n++] = fn;
    return 0;
}

extern "C" [[noreturn]] void exit(int status) {
    while (g_atexit.n > 0) g_atexit.fn[--g_atexit.n]();
    dos::cursor_give();
    REGPACK r = dos::initregs();
    r.r_ax = static_cast<std::uint16_t>(0x4C00 | (status & 0xFF));
    dos::intcall(0x21, &r);
    for (;;) {
    }
}
