// The headless machine's display: the shared byte-array framebuffer with no window. Opening can
// be made to fail, so tests reach the start-up failure path.
#include "platform/hosted/framebuffer.h"
#include "platform/hosted/machine.h"
#include "platform/headless/headless.h"

namespace {

const char* g_fail_reason = nullptr;
bool g_open = false;
std::uint8_t g_register[64][3];  // headless_register's answers, one place per register

}  // namespace

void headless_fail_next_open(const char* why) { g_fail_reason = why; }
bool headless_screen_open() { return g_open; }
int headless_attribute(int index) { return framebuffer_attribute(index); }

const std::uint8_t* headless_register(int reg) {
    const Rgb6 c = framebuffer_register(reg);
    std::uint8_t* out = g_register[reg & 63];
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    return out;
}

bool machine_screen_open(const char** why) {
    if (g_fail_reason) {
        if (why) *why = g_fail_reason;
        g_fail_reason = nullptr;
        return false;
    }
    g_open = true;
    return true;
}

void machine_screen_close() { g_open = false; }

// Nothing presents here: tests read the framebuffer themselves.
void machine_screen_changed() {}
