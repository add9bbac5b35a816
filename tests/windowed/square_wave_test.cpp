// The speaker's square wave: the right pitch, and no clicks where it starts, stops or changes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/windowed/square_wave.h"

namespace {

std::vector<float> play(SquareWave& w, int n, unsigned hz) {
    std::vector<float> out(static_cast<size_t>(n));
    w.fill(out.data(), n, hz);
    return out;
}

int rising_edges(const std::vector<float>& s) {
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i) n += s[i - 1] < 0 && s[i] > 0;
    return n;
}

TEST(SquareWave, PitchIsTheFrequencyAsked) {
    for (unsigned hz : {37u, 440u, 1000u, 3520u, 12345u}) {
        SquareWave w;
        const auto s = play(w, w.rate, hz);  // one second
        EXPECT_NEAR(rising_edges(s), static_cast<int>(hz), 1) << hz;
    }
}

TEST(SquareWave, StartRampsUpFromSilenceAndStopRampsDownToIt) {
    SquareWave w;
    const int ramp = static_cast<int>(w.ramp_seconds * w.rate);
    const auto up = play(w, 2 * ramp, 440);
    EXPECT_LE(std::fabs(up[0]), w.volume * 2 / ramp);  // no step from silence to full
    for (int i = 1; i < ramp; ++i) ASSERT_GE(std::fabs(up[i]) + 1e-7f, std::fabs(up[i - 1])) << i;
    EXPECT_FLOAT_EQ(std::fabs(up[2 * ramp - 1]), w.volume);

    const auto down = play(w, 2 * ramp, 0);
    EXPECT_GE(std::fabs(down[0]), w.volume * (ramp - 2) / ramp);  // no step from full to silence
    for (int i = 1; i < 2 * ramp; ++i) ASSERT_LE(std::fabs(down[i]), std::fabs(down[i - 1]) + 1e-7f) << i;
    EXPECT_EQ(down[2 * ramp - 1], 0.0f);
    EXPECT_TRUE(w.silent());
    for (float v : play(w, 1000, 0)) ASSERT_EQ(v, 0.0f);
}

TEST(SquareWave, NewPitchWaitsForTheEndOfTheCycle) {
    SquareWave w;
    w.rate = 48000;
    play(w, 48 * 10 + 10, 1000);  // 1000 Hz: 24 samples high, 24 low; stop 10 into a cycle
    const auto s = play(w, 38 + 96 * 2, 500);
    // The rest of the 1000 Hz cycle: 14 high, 24 low; then 500 Hz: 48 high, 48 low.
    auto run = [&](size_t from, size_t len, bool high) {
        for (size_t i = from; i < from + len; ++i)
            if ((s[i] > 0) != high) return false;
        return true;
    };
    EXPECT_TRUE(run(0, 14, true));
    EXPECT_TRUE(run(14, 24, false));
    EXPECT_TRUE(run(38, 48, true));
    EXPECT_TRUE(run(86, 48, false));
}

TEST(SquareWave, PitchAboveHalfTheRatePlaysAtHalfTheRate) {
    SquareWave w;
    play(w, 1000, 40000);
    const auto s = play(w, 100, 40000);
    for (size_t i = 1; i < s.size(); ++i) ASSERT_NE(s[i] > 0, s[i - 1] > 0) << i;
}

}  // namespace
