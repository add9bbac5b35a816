// The graphics library as the program sees it: a 640 x 480 screen of 16 colour indices.
// One header for both machines; the library behind it is portable and draws through the
// screen interface each machine provides (platform/library/screen.h).
#pragma once

#include <cstdint>

// initgraph's driver request and the mode it reports.
enum graphics_drivers { DETECT = 0, VGA = 9 };
enum graphics_modes { VGAHI = 2 };  // 640 x 480, 16 colours

// graphresult codes: 0 is success, every failure is negative.
enum graphics_errors {
    grOk = 0,
    grNoInitGraph = -1,   // drawing before initgraph
    grNotDetected = -2,   // no usable display
    grNoFloodMem = -7,    // floodfill found no memory for its mark map
    grError = -11,        // an argument the library does not take
    grInvalidFont = -13,  // font other than 0 or 1
};

enum fill_patterns { EMPTY_FILL = 0, SOLID_FILL = 1 };
enum font_names { DEFAULT_FONT = 0, TRIPLEX_FONT = 1 };
enum direction { HORIZ_DIR = 0 };

struct fillsettingstype {
    int pattern;
    int color;
};

struct textsettingstype {
    int font;
    int direction;
    int charsize;
};

// Start-up and shut-down. driver DETECT picks the display; mode receives the mode chosen.
// path names where driver files would live; this library carries everything it needs.
void initgraph(std::int16_t* driver, std::int16_t* mode, const char* path);
void closegraph();
int graphresult();                  // last error code; reading it clears it
const char* grapherrormsg(int code);

// Drawing state.
void setcolor(int color);
int getcolor();
int getbkcolor();
void setfillstyle(int pattern, int color);
void getfillsettings(fillsettingstype* info);
void settextstyle(int font, int direction, int charsize);
void gettextsettings(textsettingstype* info);

// Primitives. Every coordinate of any value is safe: drawing clips to the screen.
void putpixel(int x, int y, int color);
unsigned getpixel(int x, int y);    // 0 off the screen
void line(int x0, int y0, int x1, int y1);
void rectangle(int left, int top, int right, int bottom);
void bar(int left, int top, int right, int bottom);
void pieslice(int x, int y, int stangle, int endangle, int radius);
void floodfill(int x, int y, int border);
void outtextxy(int x, int y, const char* text);

// Palette: 16 attribute entries, each naming one of 64 registers of 6-bit components.
void setpalette(int index, int reg);
void setrgbpalette(int reg, int red, int green, int blue);
