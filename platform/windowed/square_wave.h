// The speaker's sound: a square wave that neither clicks when it starts and stops (the level
// ramps over a few milliseconds) nor when its pitch changes (a new pitch waits for the end of
// the cycle being played). Pure arithmetic; the audio thread runs it.
#pragma once

struct SquareWave {
    int rate = 48000;     // samples a second
    float volume = 0.12f;  // full level, as a sample value
    double ramp_seconds = 0.004;

    // Writes n samples of the tone of hz (0: silence) that continue what was written before.
    // Pitches above half the sample rate play at half the sample rate.
    void fill(float* out, int n, unsigned hz);

    bool silent() const { return playing_ == 0; }

private:
    unsigned playing_ = 0;  // the pitch of the cycle being played, 0 when silent
    double phase_ = 0;      // 0..1 through that cycle
    float level_ = 0;       // 0 silent .. 1 full
};
