/*
 * Each sample moves the level one step toward on or off, then takes its sign from the phase;
 * pitch, phase and level persist between calls, so consecutive buffers join.
 */
#include "platform/windowed/square_wave.h"

#include <algorithm>

void SquareWave::fill(float* out, int n, unsigned hz) {
    const unsigned target = std::min(hz, static_cast<unsigned>(rate / 2));
    const float step = static_cast<float>(1.0 / (ramp_seconds * rate));
    for (int i = 0; i < n; ++i) {
        if (playing_ == 0 && target != 0) {  // from silence: a fresh cycle, ramping up
            playing_ = target;
            phase_ = 0;
        }
        const float want = target != 0 ? 1.0f : 0.0f;
        level_ = level_ < want ? std::min(want, level_ + step) : std::max(want, level_ - step);
        // The clamp above lands on exactly 0, so this equality is reached and the fade ends.
        if (target == 0 && level_ == 0) playing_ = 0;
        out[i] = playing_ == 0 ? 0.0f : (phase_ < 0.5 ? volume : -volume) * level_;
        phase_ += static_cast<double>(playing_) / rate;
        if (phase_ >= 1) {
            phase_ -= 1;
            if (target != 0) playing_ = target;  // a new pitch begins with a new cycle
        }
    }
}
