// The library tests' older names for the shared picture fixture, kept while tests still use them.
#pragma once

#include "tests/support/screen_test.h"

using Image = Picture;
using LibraryTest = ScreenTest;
inline Picture screen_image() { return screen_picture(); }
inline std::uint8_t screen_at(int x, int y) { return framebuffer_pixels()[y * kScreenWidth + x]; }
