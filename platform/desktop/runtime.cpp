// The desktop machine's runtime calls: int 33h to the emulated driver, the speaker as an SDL
// square wave, and a delay that keeps the window alive while it waits.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

#include "platform/desktop/machine.h"
#include "platform/desktop/square_wave.h"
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

// The speaker: the program sets the pitch, SDL's audio thread plays it.
struct Speaker {
    bool tried = false;
    SDL_AudioDeviceID device = 0;
    std::atomic<unsigned> hz{0};
    SquareWave wave;  // audio thread only, once the device runs
};

Speaker g_speaker;

void SDLCALL fill(void* user, Uint8* stream, int bytes) {
    Speaker& s = *static_cast<Speaker*>(user);
    s.wave.fill(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)),
                s.hz.load(std::memory_order_relaxed));
}

// No audio device is not an error: the tone is silence then.
void open_speaker() {
    Speaker& s = g_speaker;
    if (s.tried) return;
    s.tried = true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // ALSA complains on the terminal about every sound card it cannot find; silence is the
    // answer here, not an error, so its words go nowhere while the device is looked for.
    std::fflush(stderr);
    const int saved_stderr = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (saved_stderr >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
    struct RestoreStderr {
        int fd;
        ~RestoreStderr() {
            if (fd < 0) return;
            dup2(fd, STDERR_FILENO);
            close(fd);
        }
    } restore{saved_stderr};
    static const bool quit_at_exit = std::atexit(SDL_Quit) == 0;  // SDL's own state goes at the end
    (void)quit_at_exit;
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
    s.wave.rate = have.freq;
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
