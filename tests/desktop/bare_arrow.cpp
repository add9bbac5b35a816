// The baseline of the pointer benchmark: a bare SDL2 program that draws the driver's arrow at the
// pointer every frame, at 60 frames a second, into a 1280 x 960 window's surface at 2x, as an SDL
// program written the plain way would.
#include <SDL.h>

#include <cstdint>

#include "platform/hosted/mouse_driver.h"

int main() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 960, 0);
    if (!window) return 1;
    SDL_ShowCursor(SDL_DISABLE);
    int px = 0, py = 0;
    const Uint64 tick = SDL_GetPerformanceFrequency() / 60;
    Uint64 next = SDL_GetPerformanceCounter();
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) return 0;
            if (e.type == SDL_MOUSEMOTION) {
                px = e.motion.x / 2;
                py = e.motion.y / 2;
            }
        }
        SDL_Surface* s = SDL_GetWindowSurface(window);
        SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
        for (int row = 0; row < kCursorHeight; ++row)
            for (int col = 0; col < kCursorWidth; ++col) {
                const char c = kCursorBitmap[row][col];
                if (c == ' ') continue;
                SDL_Rect r{(px + col) * 2, (py + row) * 2, 2, 2};
                SDL_FillRect(s, &r, c == 'X' ? SDL_MapRGB(s->format, 0, 0, 0) : SDL_MapRGB(s->format, 255, 255, 255));
            }
        SDL_UpdateWindowSurface(window);
        next += tick;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (next > now) {
            SDL_Delay(static_cast<Uint32>((next - now) * 1000 / SDL_GetPerformanceFrequency()));
        } else {
            next = now;
        }
    }
}
