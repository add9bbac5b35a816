// The desktop machine's runtime calls: int 33h to the emulated driver, the speaker as an SDL
// square wave, and a delay that keeps the window alive while it waits.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/desktop/machine.h"
#include "platform/driver/mouse_driver.h"
#include "platform/runtime.h"

void intr(int intno, REGPACK* preg) {
    desktop_sync_now();  // the driver must have seen every pointer event that has arrived
    if (intno != 0x33 || preg == nullptr) return;  // no other interrupt has a device behind it
    // Loaded, served, stored back: the flags member is not an input and comes back as it was.
    REGPACK reg = *preg;
    mouse_driver().serve(reg);
    *preg = reg;
    desktop_sync();  // a cursor just shown or moved appears without waiting for the next call
}

namespace {

// The speaker. The program sets the frequency; SDL's audio thread plays it. Changes of pitch
// wait for the end of a cycle and starts and stops ramp over a few milliseconds, so neither
// clicks.
struct Speaker {
    bool tried = false;
    SDL_AudioDeviceID device = 0;
    std::atomic<unsigned> hz{0};
    // Audio thread only.
    int rate = 48000;
    unsigned playing = 0;
    double phase = 0;  // 0..1 through the current cycle
    float level = 0;   // 0 silent .. 1 full
};

Speaker g_speaker;

constexpr float kVolume = 0.12f;
constexpr double kRampSeconds = 0.004;

void SDLCALL fill(void* user, Uint8* stream, int bytes) {
    Speaker& s = *static_cast<Speaker*>(user);
    auto* out = reinterpret_cast<float*>(stream);
    const int n = bytes / static_cast<int>(sizeof(float));
    const unsigned target = std::min(s.hz.load(std::memory_order_relaxed), static_cast<unsigned>(s.rate / 2));
    const float step = static_cast<float>(1.0 / (kRampSeconds * s.rate));
    for (int i = 0; i < n; ++i) {
        if (s.playing == 0 && target != 0) {
            s.playing = target;  // from silence: start a fresh cycle, ramping up
            s.phase = 0;
        }
        const float want = target != 0 ? 1.0f : 0.0f;
        s.level = s.level < want ? std::min(want, s.level + step) : std::max(want, s.level - step);
        if (target == 0 && s.level == 0) s.playing = 0;
        out[i] = s.playing == 0 ? 0.0f : (s.phase < 0.5 ? kVolume : -kVolume) * s.level;
        s.phase += static_cast<double>(s.playing) / s.rate;
        if (s.phase >= 1) {
            s.phase -= 1;
            if (target != 0) s.playing = target;  // a new pitch begins with a new cycle
        }
    }
}

// No audio device is not an error: the tone is silence then.
void open_speaker() {
    Speaker& s = g_speaker;
    if (s.tried) return;
    s.tried = true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = fill;
    want.userdata = &s;
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (s.device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    s.rate = have.freq;
    SDL_PauseAudioDevice(s.device, 0);
}

}  // namespace

void sound(unsigned frequency) {
    desktop_sync();
    open_speaker();
    g_speaker.hz.store(frequency, std::memory_order_relaxed);
}

void nosound() {
    desktop_sync();
    g_speaker.hz.store(0, std::memory_order_relaxed);
}

void delay(unsigned milliseconds) {
    using clock = std::chrono::steady_clock;
    const auto end = clock::now() + std::chrono::milliseconds(milliseconds);
    if (!desktop_window_open()) {
        std::this_thread::sleep_until(end);
        return;
    }
    // Wait in small steps so the window keeps answering and a pending frame is shown.
    for (;;) {
        desktop_sync_now();
        const auto now = clock::now();
        if (now >= end) return;
        std::this_thread::sleep_for(std::min<clock::duration>(end - now, std::chrono::milliseconds(4)));
    }
}
