// Start-up, palettes and the tone.
#include "graphics/grafica.h"

#include "platform/graphics.h"
#include "platform/runtime.h"

void grafica() {
    std::int16_t gdriver = DETECT, gmode = 0;
    initgraph(&gdriver, &gmode, "");
    const std::int16_t errorcode = static_cast<std::int16_t>(graphresult());
    if (errorcode != 0) {
        printf("Graphics error: %s\n", grapherrormsg(errorcode));
        printf("Press any key to halt:");
        getch();
        exit(1);
    }
}

namespace {

// The fixed palette: red, green, blue of each index, 0..63.
constexpr std::uint8_t fissa[16][3] = {
    {0, 0, 0},    {20, 20, 20}, {30, 30, 30}, {42, 42, 42}, {63, 63, 63}, {40, 0, 0},
    {63, 0, 0},   {0, 40, 0},   {0, 63, 0},   {0, 0, 40},   {0, 0, 63},   {40, 40, 0},
    {63, 63, 0},  {40, 0, 40},  {63, 0, 63},  {48, 48, 48},
};

}  // namespace

void grafica_palette(std::int16_t iniz, std::int16_t fin) {
    if (iniz == 0 && fin == 0) {
        for (std::int16_t j = 0; j < 16; j++) setrgbpalette(j, fissa[j][0], fissa[j][1], fissa[j][2]);
        for (std::int16_t j = 0; j < 16; j++) setpalette(j, j);
    }
    if (iniz == 0 && fin == 4) {  // grey, from black to white
        for (std::int16_t j = 0; j < 16; j++) {
            setrgbpalette(j, 4 * j + 3, 4 * j + 3, 4 * j + 3);
            setpalette(j, j);
        }
    }
    if (iniz == 6 && fin == 8) {  // red to green; index 0 keeps what it shows
        for (std::int16_t j = 1; j < 16; j++) {
            setrgbpalette(j, 63 - 4 * j, 4 * j + 3, 0);
            setpalette(j, j);
        }
    }
}

void beep() {
    sound(1000);
    delay(100);
    nosound();
}
