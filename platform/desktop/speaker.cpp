// The speaker: the program sets the pitch, SDL's audio thread plays it. The device is opened on
// the machine thread the first time a tone is wanted.
#include <atomic>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "platform/desktop/machine.h"
#include "platform/windowed/square_wave.h"

namespace {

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

// ALSA complains on the terminal about every sound card it cannot find; silence is the answer
// here, not an error, so its words go nowhere while the device is looked for.
struct QuietStderr {
    int saved;
    QuietStderr() {
        std::fflush(stderr);
        saved = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved < 0) return;
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
};

}  // namespace

// No audio device is not an error: the tone is silence then.
void speaker_open() {
    Speaker& s = g_speaker;
    if (s.tried) return;
    s.tried = true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = fill;
    want.userdata = &s;
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    // Without a device the audio subsystem stays up all the same: quitting it waits for the
    // thread with which SDL watches for sound cards coming and going, and that thread runs at
    // the lowest priority, so on a busy machine the wait is many seconds.
    if (s.device == 0) return;
    s.wave.rate = have.freq;
    SDL_PauseAudioDevice(s.device, 0);
}

void quit_sdl() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        SDL_Quit();
        return;
    }
    // The device's own thread ends within a buffer; the card watcher (see above) is not waited
    // for: the process ends under it, and it holds nothing outside the process.
    if (g_speaker.device != 0) SDL_CloseAudioDevice(g_speaker.device);
    g_speaker.device = 0;
    SDL_QuitSubSystem(SDL_WasInit(SDL_INIT_EVERYTHING) & ~SDL_INIT_AUDIO);
}

void speaker_set(unsigned hz) { g_speaker.hz.store(hz, std::memory_order_relaxed); }
