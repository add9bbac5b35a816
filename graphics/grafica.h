// The graphics toolkit's screen side: start-up, the three palettes, the framed widgets, the
// emblem and a tone. Each widget paints its whole area again on every call and keeps nothing.
#pragma once

#include <cstdint>

// Opens the graphics screen; when it cannot, reports on the text screen and ends with status 1.
void grafica();

// (0, 0) the fixed palette, (0, 4) a grey ramp, (6, 8) a red-to-green ramp; any other pair does
// nothing.
void grafica_palette(std::int16_t iniz, std::int16_t fin);

// A black panel in a three-line frame, grey, light grey, white inwards. Leaves colour 4 current
// and the fill solid colour 0.
void barra(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

// A bevelled button or value box from (x, y) to (x + lung, y + 20) with its label; light 0 is
// raised, any other value pressed in. Keeps the caller's colour; leaves the fill solid colour 2.
void opzione(std::int16_t x, std::int16_t y, std::int16_t lung, const char* stringa, std::int16_t light);

// A framed window from (x, y) to (x1, y1) with a close box, a title bar and a client area; the
// title starts lung pixels right of the close box. Keeps the caller's colour; leaves the fill
// solid colour 2.
void finestra(std::int16_t x, std::int16_t y, std::int16_t x1, std::int16_t y1, std::int16_t lung,
              const char* stringa);

// The emblem in the 25-pixel square whose top-right corner is 5 pixels left of and below
// (x, y); (0, 0) stands for (640, 450). Leaves colour 8 current and the fill solid colour 7.
void sigillo(std::int16_t x, std::int16_t y);

// 1000 Hz for 100 ms.
void beep();
