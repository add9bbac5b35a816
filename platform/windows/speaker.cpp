// The speaker: the program sets the pitch, a thread of the speaker's own keeps waveOut fed with
// the square wave while a tone sounds or fades, and sleeps while it is silent. The device is
// opened on the machine thread the first time a tone is wanted; no device is silence.
#include "platform/windows/machine.h"  // <windows.h>, which <mmsystem.h> needs first

#include <mmsystem.h>

#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/windowed/square_wave.h"

namespace {

constexpr int kRate = 48000;
constexpr int kChunk = kRate / 100;  // 10 ms a buffer
constexpr int kBuffers = 4;          // 40 ms queued at most: the tone starts and stops that soon

struct Speaker {
    bool tried = false;             // machine thread
    HWAVEOUT out = nullptr;         // set before the feeder starts
    HANDLE ready = nullptr;         // a buffer came back, or the pitch changed
    std::atomic<unsigned> hz{0};
    // The feeder's own.
    WAVEHDR header[kBuffers]{};
    std::int16_t samples[kBuffers][kChunk]{};
    float wave_out[kChunk]{};
    SquareWave wave;
};

// Never destroyed: the feeder runs until the process ends.
Speaker& speaker() {
    static Speaker* s = new Speaker;
    return *s;
}

bool queued(const WAVEHDR& h) { return (h.dwFlags & WHDR_INQUEUE) != 0; }

void feed() {
    Speaker& s = speaker();
    for (;;) {
        WaitForSingleObject(s.ready, INFINITE);
        for (int i = 0; i < kBuffers; ++i) {
            WAVEHDR& h = s.header[i];
            if (queued(h)) continue;
            const unsigned hz = s.hz.load(std::memory_order_relaxed);
            if (hz == 0 && s.wave.silent()) break;  // nothing to play: sleep until a pitch is set
            s.wave.fill(s.wave_out, kChunk, hz);
            for (int k = 0; k < kChunk; ++k) s.samples[i][k] = static_cast<std::int16_t>(s.wave_out[k] * 32767.0f);
            waveOutWrite(s.out, &h, sizeof h);
        }
    }
}

}  // namespace

void speaker_open() {
    Speaker& s = speaker();
    if (s.tried) return;
    s.tried = true;
    if (waveOutGetNumDevs() == 0) return;
    s.ready = CreateEventW(nullptr, FALSE, TRUE, nullptr);
    if (!s.ready) return;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = kRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = kRate * 2;
    if (waveOutOpen(&s.out, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(s.ready), 0, CALLBACK_EVENT) !=
        MMSYSERR_NOERROR) {
        s.out = nullptr;
        return;
    }
    s.wave.rate = kRate;
    for (int i = 0; i < kBuffers; ++i) {
        s.header[i].lpData = reinterpret_cast<LPSTR>(s.samples[i]);
        s.header[i].dwBufferLength = sizeof s.samples[i];
        waveOutPrepareHeader(s.out, &s.header[i], sizeof s.header[i]);
    }
    std::thread(feed).detach();
}

void speaker_set(unsigned hz) {
    Speaker& s = speaker();
    s.hz.store(hz, std::memory_order_relaxed);
    if (s.ready && s.out) SetEvent(s.ready);
}
