// Controls of the headless screen for tests: make the display fail to open, and look at what the
// library last told the palette hardware.
#pragma once

#include <cstdint>

// The next screen_open fails with this reason (nullptr: it succeeds again). One-shot.
void headless_fail_next_open(const char* why);

// Whether the screen is open (between a successful screen_open and screen_close).
bool headless_screen_open();

// The palette hardware as last loaded through screen_attribute / screen_register.
int headless_attribute(int index);
const std::uint8_t* headless_register(int reg);  // red, green, blue of 6 bits
