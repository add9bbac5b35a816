// The headless machine's runtime calls: int 33h goes to the emulated driver after the test's
// script has had its turn; the speaker and the clock are records, not devices.
#include <utility>

#include "platform/headless/mouse_script.h"
#include "platform/hosted/machine.h"

namespace {

MouseScript g_script;
std::vector<ToneEvent> g_tones;
unsigned long g_clock_ms = 0;

}  // namespace

MouseDriver& mouse_driver() {
    static MouseDriver driver;
    return driver;
}

void set_mouse_script(MouseScript script) { g_script = std::move(script); }

const std::vector<ToneEvent>& headless_tones() { return g_tones; }
unsigned long headless_clock_ms() { return g_clock_ms; }

void headless_runtime_reset() {
    g_script = nullptr;
    g_tones.clear();
    g_clock_ms = 0;
    MouseDriver& driver = mouse_driver();
    driver.hooks = {};
    driver.installed = true;
    driver.power_on();
}

void machine_int33(REGPACK& reg) {
    if (g_script) g_script(reg, mouse_driver());
    mouse_driver().serve(reg);
}

void sound(unsigned frequency) { g_tones.push_back({g_clock_ms, frequency}); }
void nosound() { g_tones.push_back({g_clock_ms, 0}); }
void delay(unsigned milliseconds) { g_clock_ms += milliseconds; }
