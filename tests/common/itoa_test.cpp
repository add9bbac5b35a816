// itoa as the program's 16-bit runtime gives it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/runtime.h"

namespace {

struct ItoaCase {
    int value, radix;
    const char* text;
};

class Itoa : public ::testing::TestWithParam<ItoaCase> {};

TEST_P(Itoa, Text) {
    const ItoaCase& c = GetParam();
    char buffer[40];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(itoa(c.value, buffer, c.radix), buffer);
    EXPECT_STREQ(buffer, c.text) << c.value << " radix " << c.radix;
    // Nothing past the terminator is written.
    EXPECT_EQ(buffer[std::strlen(c.text) + 1], '#');
}

INSTANTIATE_TEST_SUITE_P(
    Table, Itoa,
    ::testing::Values(ItoaCase{0, 10, "0"}, ItoaCase{7, 10, "7"}, ItoaCase{1976, 10, "1976"},
                      ItoaCase{-1, 10, "-1"}, ItoaCase{32767, 10, "32767"},
                      ItoaCase{-32768, 10, "-32768"}, ItoaCase{-1000, 10, "-1000"},
                      // Other radices show the 16 bits unsigned.
                      ItoaCase{255, 16, "ff"}, ItoaCase{-1, 16, "ffff"}, ItoaCase{-32768, 16, "8000"},
                      ItoaCase{-1, 2, "1111111111111111"}, ItoaCase{5, 2, "101"}, ItoaCase{0, 2, "0"},
                      ItoaCase{35, 36, "z"}, ItoaCase{-1, 36, "1ekf"}, ItoaCase{8, 8, "10"},
                      ItoaCase{-2, 8, "177776"},
                      // Radices without digits give an empty text.
                      ItoaCase{12, 0, ""}, ItoaCase{12, 1, ""}, ItoaCase{12, 37, ""},
                      ItoaCase{12, -10, ""}));

}  // namespace
