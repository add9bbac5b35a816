// The headless machine's display: the shared byte-array framebuffer with no window. Opening can
// be made to fail, so tests reach the start-up failure path; the palette hardware is a record.
#include "platform/hosted/framebuffer.h"
#include "platform/headless/headless.h"
#include "platform/library/screen.h"

namespace {

const char* g_fail_reason = nullptr;
bool g_open = false;
std::uint8_t g_attribute[16];
std::uint8_t g_register[64][3];

}  // namespace

void headless_fail_next_open(const char* why) { g_fail_reason = why; }
bool headless_screen_open() { return g_open; }
int headless_attribute(int index) { return g_attribute[index & 15]; }
const std::uint8_t* headless_register(int reg) { return g_register[reg & 63]; }

bool screen_open(const char** why) {
    if (g_fail_reason) {
        if (why) *why = g_fail_reason;
        g_fail_reason = nullptr;
        return false;
    }
    g_open = true;
    return true;
}

void screen_close() { g_open = false; }

void screen_attribute(int index, int reg) {
    g_attribute[index & 15] = static_cast<std::uint8_t>(reg & 63);
    framebuffer_mark_changed();
}

void screen_register(int reg, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    g_register[reg & 63][0] = red;
    g_register[reg & 63][1] = green;
    g_register[reg & 63][2] = blue;
    framebuffer_mark_changed();
}
