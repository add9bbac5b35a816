// The desktop benchmarks' baseline: a bare SDL2 program in a 1280 x 960 window (the screen at
// 2x), doing one job by the plain SDL route, chosen by its argument:
//   arrow          like the machine: asleep until an event comes; when the pointer has moved,
//                  the arrow's two 11 x 19 rectangles (left and entered) painted, scaled into the
//                  window's surface and sent, at most once a refresh; an expose sends it whole
//   frame N        N whole frames: a 640 x 480 index image through a 16-colour table into an
//                  XRGB image with the arrow on it, scaled 2x into the window's surface, sent
//   surface N      N frames of an arrow that moved: the host pointer moved with it, as 04h
//                  moves it, and the two rectangles it left and entered, scaled into the window's
//                  surface and sent as update rectangles
//   texture N      the same through the renderer: the two rectangles into a streaming texture,
//                  the texture copied to the window, presented
//   first          opens the window and shows one whole frame
// N frames are one a refresh, as the presenter shows them; the program prints the main thread's
// CPU milliseconds per frame (for first: the CLOCK_MONOTONIC time, in milliseconds, at which the
// frame was sent and the X server had it, which the parent sets against the time it started us).
#include <SDL.h>

#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/hosted/mouse_driver.h"

namespace {

constexpr int kW = 640, kH = 480, kScale = 2;

double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Bare {
    SDL_Window* window = nullptr;
    SDL_Surface* image = nullptr;
    std::vector<std::uint8_t> index = std::vector<std::uint8_t>(kW * kH, 0);
    std::uint32_t colour[16];
    int cx = 100, cy = 100;  // the arrow

    bool open() {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
        window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kW * kScale, kH * kScale, 0);
        image = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
        if (!window || !image) return false;
        SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
        SDL_ShowCursor(SDL_DISABLE);
        for (int i = 0; i < 16; ++i) colour[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x111111);
        return true;
    }

    // The image's rectangle r: the index image through the table, the arrow over it.
    void paint(const SDL_Rect& r) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            auto* line = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(image->pixels) + y * image->pitch);
            for (int x = r.x; x < r.x + r.w; ++x) line[x] = colour[index[y * kW + x] & 15];
            const int row = y - cy;
            if (row < 0 || row >= kCursorHeight) continue;
            for (int col = 0; col < kCursorWidth; ++col) {
                const int x = cx + col;
                const char c = kCursorBitmap[row][col];
                if (x < r.x || x >= r.x + r.w || c == ' ') continue;
                line[x] = c == 'X' ? 0xFF000000u : 0xFFFFFFFFu;
            }
        }
    }

    SDL_Rect blit(SDL_Surface* s, const SDL_Rect& r) {
        SDL_Rect src = r, dst{r.x * kScale, r.y * kScale, r.w * kScale, r.h * kScale};
        SDL_BlitScaled(image, &src, s, &dst);
        return dst;
    }

    void whole_frame() {
        const SDL_Rect all{0, 0, kW, kH};
        paint(all);
        blit(SDL_GetWindowSurface(window), all);
        SDL_UpdateWindowSurface(window);
    }

    // The arrow moves to its next place: the rectangles it left and entered.
    void move(SDL_Rect r[2]) {
        r[0] = {cx, cy, kCursorWidth, kCursorHeight};
        cx = 100 + (cx + 37) % 400;
        cy = 100 + (cy + 23) % 250;
        r[1] = {cx, cy, kCursorWidth, kCursorHeight};
    }
};

int arrow(Bare& b) {
    const Uint64 hz = SDL_GetPerformanceFrequency(), period = hz / 60;
    b.whole_frame();
    Uint64 last = SDL_GetPerformanceCounter();
    bool moved = false, whole = false;
    int x = b.cx, y = b.cy;
    for (;;) {
        int wait = -1;  // nothing to show: until an event
        if (moved || whole) {
            const Uint64 now = SDL_GetPerformanceCounter();
            wait = now - last >= period ? 0 : static_cast<int>((period - (now - last)) * 1000 / hz + 1);
        }
        SDL_Event e;
        if (wait != 0 && SDL_WaitEventTimeout(&e, wait)) {
            do {
                if (e.type == SDL_QUIT) return 0;
                if (e.type == SDL_MOUSEMOTION) {
                    x = e.motion.x / kScale;
                    y = e.motion.y / kScale;
                    moved = moved || x != b.cx || y != b.cy;
                }
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) whole = true;
            } while (SDL_PollEvent(&e));
            continue;  // at the refresh's pace
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now - last < period) continue;
        last = now;
        if (whole) {
            b.cx = x;
            b.cy = y;
            b.whole_frame();
        } else if (moved) {
            SDL_Rect r[2], sent[2];
            r[0] = {b.cx, b.cy, kCursorWidth, kCursorHeight};
            b.cx = x;
            b.cy = y;
            r[1] = {b.cx, b.cy, kCursorWidth, kCursorHeight};
            SDL_Surface* window = SDL_GetWindowSurface(b.window);
            for (int k = 0; k < 2; ++k) {
                SDL_Rect on{0, 0, kW, kH};
                SDL_IntersectRect(&r[k], &on, &r[k]);
                b.paint(r[k]);
                sent[k] = b.blit(window, r[k]);
            }
            SDL_UpdateWindowSurfaceRects(b.window, sent, 2);
        }
        moved = whole = false;
    }
}

double monotonic_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const char* job = argc > 1 ? argv[1] : "arrow";
    const int n = argc > 2 ? std::atoi(argv[2]) : 100;
    Bare b;
    if (!b.open()) return 1;
    if (std::strcmp(job, "arrow") == 0) return arrow(b);
    b.whole_frame();
    if (std::strcmp(job, "first") == 0) {
        std::printf("%.3f\n", monotonic_ms());
        return 0;
    }
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    if (std::strcmp(job, "texture") == 0) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        renderer = SDL_CreateRenderer(b.window, -1, 0);
        texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kW, kH) : nullptr;
        if (!texture) return 1;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    const double cpu0 = cpu_ms();
    for (int i = 0; i < n; ++i) {
        SDL_Delay(16);  // one frame a refresh, as the presenter shows them
        b.index[static_cast<std::size_t>(i * 7919) % b.index.size()] ^= 5;
        if (std::strcmp(job, "frame") == 0) {
            b.whole_frame();
            continue;
        }
        SDL_Rect r[2], sent[2];
        b.move(r);
        SDL_WarpMouseInWindow(b.window, b.cx * kScale, b.cy * kScale);
        for (int k = 0; k < 2; ++k) {
            b.paint(r[k]);
            if (texture) {
                SDL_UpdateTexture(texture, &r[k],
                                  static_cast<std::uint8_t*>(b.image->pixels) + r[k].y * b.image->pitch + r[k].x * 4,
                                  b.image->pitch);
            } else {
                sent[k] = b.blit(SDL_GetWindowSurface(b.window), r[k]);
            }
        }
        if (texture) {
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        } else {
            SDL_UpdateWindowSurfaceRects(b.window, sent, 2);
        }
    }
    std::printf("%.4f\n", (cpu_ms() - cpu0) / n);
    return 0;
}
