// The desktop machine as a test drives it: opens the window, draws a known pattern, then answers
// one command a line on standard input with one line on standard output. Runs on the program
// thread, as a program does.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <chrono>

#include "platform/desktop/desktop.h"
#include "platform/graphics.h"
#include "platform/runtime.h"

namespace {

REGPACK call(unsigned ax, unsigned bx = 0, unsigned cx = 0, unsigned dx = 0) {
    REGPACK r{};
    r.r_ax = static_cast<std::uint16_t>(ax);
    r.r_bx = static_cast<std::uint16_t>(bx);
    r.r_cx = static_cast<std::uint16_t>(cx);
    r.r_dx = static_cast<std::uint16_t>(dx);
    intr(0x33, &r);
    return r;
}

// Colours whose look the test knows: index 6 shows register 20, loaded here; index 1 the VGA
// default blue; index 2 pointed at register 63 (white); one pixel of index 12 in the corner.
void pattern() {
    setrgbpalette(20, 63, 32, 1);
    setpalette(2, 63);
    setfillstyle(SOLID_FILL, 6);
    bar(10, 10, 49, 29);
    setfillstyle(SOLID_FILL, 1);
    bar(60, 10, 99, 29);
    setfillstyle(SOLID_FILL, 2);
    bar(110, 10, 149, 29);
    putpixel(639, 479, 12);
}

bool open_graphics() {
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    const int code = graphresult();
    if (code != grOk) {
        printf("Graphics error: %s\n", grapherrormsg(code));
        return false;
    }
    pattern();
    return true;
}

// Frames shown while f runs for ms milliseconds.
template <typename F>
void frames_during(int ms, F f) {
    const unsigned long before = desktop_frames_presented();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (int n = 0; std::chrono::steady_clock::now() < end; ++n) f(n);
    printf("frames %lu\n", desktop_frames_presented() - before);
}

void query(const int*) {
    const REGPACK r = call(0x03);
    printf("pos %d %d %d\n", r.r_cx, r.r_dx, r.r_bx);
}
void button_data(bool press, int b) {
    const REGPACK r = call(press ? 0x05 : 0x06, b);
    printf("%s %d %d %d %d\n", press ? "press" : "release", r.r_ax, r.r_bx, r.r_cx, r.r_dx);
}
void press(const int* a) { button_data(true, a[0]); }
void release(const int* a) { button_data(false, a[0]); }
void set(const int* a) {
    call(0x04, 0, a[0], a[1]);
    delay(30);  // long enough for the machine to move the host pointer
    printf("ok\n");
}
void get(const int* a) { printf("pixel %u\n", getpixel(a[0], a[1])); }
// Whatever changed is on the window now.
void frame(const int*) {
    delay(20);  // more than a refresh: a cursor change has been seen
    while (!desktop_caught_up()) delay(1);
    printf("ok\n");
}
void show(const int* a) {
    call(0x01);
    frame(a);
}
void hide(const int* a) {
    call(0x02);
    frame(a);
}
// Another interrupt with a mouse function loaded: the block comes back as it went.
void interrupt(const int* a) {
    REGPACK r{0x0000, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const REGPACK before = r;
    intr(a[0], &r);
    printf("%s\n", std::memcmp(&r, &before, sizeof r) == 0 ? "unchanged" : "changed");
}
void fullscreen(const int*) {
    delay(10);  // the key reaches the machine thread meanwhile
    printf("fullscreen %d\n", desktop_fullscreen() ? 1 : 0);
}
void close(const int*) {
    closegraph();
    printf("ok\n");
}
void open(const int*) { printf(open_graphics() ? "ok\n" : "failed\n"); }
// Draws without pause, then tells how many frames were shown meanwhile.
void draw(const int* a) { frames_during(a[0], [](int n) { putpixel(n % 640, 200, n & 15); }); }
// Platform calls with nothing changed: nothing to show.
void idle(const int* a) { frames_during(a[0], [](int) { getpixel(0, 0); }); }
void tone(const int* a) {
    sound(static_cast<unsigned>(a[0]));
    delay(50);
    nosound();
    printf("ok\n");
}
// Counts, making no platform call at all, as the program's pacing loop does: only the window's
// close button ends this.
void count(const int*) {
    printf("counting\n");
    std::fflush(stdout);
    volatile unsigned n = 0;
    for (;;) n = n + 1;
}
// A drawing, then counting: whatever shows it is the machine's own doing.
void mark(const int* a) {
    setfillstyle(SOLID_FILL, 1);
    bar(200, 300, 219, 319);
    count(a);
}
void spin(const int*) {
    printf("spinning\n");
    for (;;) getpixel(0, 0);
}

struct Verb {
    const char* name;
    int args;
    int base;  // of the arguments: "int 33" names interrupt 33h
    void (*run)(const int* a);
};

constexpr Verb kVerbs[] = {
    {"q", 0, 10, query},           {"press", 1, 10, press},   {"release", 1, 10, release},
    {"set", 2, 10, set},           {"get", 2, 10, get},       {"show", 0, 10, show},
    {"hide", 0, 10, hide},         {"int", 1, 16, interrupt}, {"fullscreen", 0, 10, fullscreen},
    {"frame", 0, 10, frame},       {"close", 0, 10, close},   {"open", 0, 10, open},
    {"draw", 1, 10, draw},         {"idle", 1, 10, idle},     {"tone", 1, 10, tone},
    {"count", 0, 10, count},       {"mark", 0, 10, mark},     {"spin", 0, 10, spin},
};

void answer(const char* line) {
    char name[32] = {};
    int used = 0;
    if (std::sscanf(line, "%31s%n", name, &used) == 1) {
        for (const Verb& v : kVerbs) {
            if (std::strcmp(name, v.name) != 0) continue;
            int a[2] = {0, 0}, got = 0;
            const char* at = line + used;
            for (char* end = nullptr; got < v.args; ++got, at = end) {
                a[got] = static_cast<int>(std::strtol(at, &end, v.base));
                if (end == at) break;
            }
            if (got < v.args) break;
            v.run(a);
            return;
        }
    }
    printf("what?\n");
}

}  // namespace

int giornata_main() {
    setvbuf(stdout, nullptr, _IOLBF, 0);
    if (desktop_argc() > 1 && std::strcmp(desktop_argv()[1], "nodisplay") == 0) {
        // As the program does it: the message, then status 1.
        if (!open_graphics()) exit(1);
        closegraph();
        return 0;
    }
    if (!open_graphics()) return 1;
    call(0x00);
    printf("ready\n");
    char line[128];
    while (std::fgets(line, sizeof line, stdin)) answer(line);
    return 0;
}
