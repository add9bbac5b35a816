// The scenes: every primitive, clipping, both fonts, the three palettes, the widgets, world
// plotting, and the date window after a few steps of its fields.
#include "tests/dos/scenes.h"

#include <cstdint>

#include "app/giornata.h"
#include "graphics/fplot.h"
#include "graphics/grafica.h"
#include "platform/graphics.h"

namespace {

// The program's start-up as main does it, then the steps a user would make by resting on
// buttons: day +, month +, year -, day - three times past the month's start, month - at 1.
void date_window() {
    grafica();
    grafica_palette(0, 0);
    finestra(160, 80, 360, 310, 50, "GIORNATA");
    sigillo(360, 80);
    setcolor(4);
    for (int y = 140; y <= 220; y += 40) {
        opzione(200, static_cast<std::int16_t>(y), 20, "-", 0);
        opzione(300, static_cast<std::int16_t>(y), 20, "+", 0);
    }
    giorno = 17;
    mese = 3;
    anno = 1976;
    giorno = static_cast<std::int16_t>(giorno + 1);
    getgiorno();
    date();
    mese = static_cast<std::int16_t>(mese + 1);
    getmese();
    date();
    anno = static_cast<std::int16_t>(anno - 1);
    getanno();
    date();
    giorno = 2;
    for (int i = 0; i < 3; ++i) {
        giorno = static_cast<std::int16_t>(giorno - 1);
        getgiorno();
        date();
    }
    mese = 1;
    mese = static_cast<std::int16_t>(mese - 1);
    getmese();
    date();
}

void primitives() {
    // Lines in every octant and both axes, from one centre and between far corners.
    setcolor(15);
    for (int k = -8; k <= 8; ++k) {
        setcolor(1 + (k + 8) % 15);
        line(160, 120, 160 + k * 12, 20);
        line(160, 120, 160 + k * 12, 220);
        line(160, 120, 60, 120 + k * 12);
        line(160, 120, 260, 120 + k * 12);
    }
    line(300, 10, 300, 10);  // a single point
    line(310, 10, 400, 11);
    line(310, 20, 311, 110);
    line(400, 30, 310, 100);

    // Rectangles nested and degenerate, bars with their corners in every order.
    for (int i = 0; i < 8; ++i) {
        setcolor(8 + i);
        rectangle(420 + i * 3, 10 + i * 3, 630 - i * 3, 110 - i * 3);
    }
    rectangle(500, 60, 500, 60);
    rectangle(510, 60, 540, 60);
    setfillstyle(SOLID_FILL, 12);
    bar(20, 250, 60, 290);
    setfillstyle(SOLID_FILL, 13);
    bar(110, 290, 70, 250);
    setfillstyle(SOLID_FILL, 14);
    bar(120, 290, 160, 250);
    setfillstyle(EMPTY_FILL, 14);
    bar(30, 260, 140, 280);  // the empty pattern fills in the background colour

    // Every colour as single pixels, colour unchanged by putpixel.
    setcolor(7);
    for (int c = 0; c < 16; ++c)
        for (int j = 0; j < 8; ++j) putpixel(200 + c * 4 + (j & 1), 250 + j, c);
    line(200, 262, 263, 262);

    // Discs of every radius the program uses and a few more, outline and fill differing.
    for (int r = 0; r <= 14; ++r) {
        setcolor(r % 16);
        setfillstyle(SOLID_FILL, 15 - r % 16);
        pieslice(300 + r * 22 + r * r / 2, 380, 0, 360, r);
    }
    setcolor(8);
    setfillstyle(SOLID_FILL, 7);
    pieslice(80, 400, 0, 360, 60);

    // Flood fills: a ring with spokes, a shape with a hole, a seed on the border colour.
    setcolor(8);
    rectangle(180, 300, 280, 460);
    line(180, 300, 280, 460);
    line(230, 300, 230, 460);
    rectangle(200, 420, 220, 440);
    setfillstyle(SOLID_FILL, 5);
    floodfill(190, 400, 8);
    setfillstyle(SOLID_FILL, 10);
    floodfill(270, 310, 8);
    floodfill(180, 300, 8);
    setfillstyle(SOLID_FILL, 3);
    floodfill(80, 400, 8);
}

void clipping() {
    setcolor(14);
    line(-1000, -1000, 2000, 1500);
    line(-32768, 240, 32767, 240);
    line(320, -32768, 320, 32767);
    line(32767, -32768, -32768, 32767);
    line(639, 0, 640, 479);
    line(700, 10, 800, 400);  // wholly off the screen
    setcolor(9);
    rectangle(-10, -10, 649, 489);
    rectangle(0, 0, 639, 479);
    rectangle(600, 440, 700, 500);
    setfillstyle(SOLID_FILL, 6);
    bar(600, -50, 700, 50);
    bar(-32768, 470, 32767, 32767);
    bar(-20, 100, 5, 120);
    setfillstyle(SOLID_FILL, 11);
    setcolor(12);
    pieslice(0, 0, 0, 360, 12);
    pieslice(639, 479, 0, 360, 12);
    pieslice(-5, 240, 0, 360, 11);
    pieslice(645, 200, 0, 360, 10);
    putpixel(-1, 0, 15);
    putpixel(640, 0, 15);
    putpixel(0, 480, 15);
    putpixel(639, 479, 15);
    setcolor(15);
    outtextxy(620, 100, "CLIPPED");
    outtextxy(-4, 200, "XY");
    outtextxy(300, 476, "LOW");
    outtextxy(300, -4, "HIGH");
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 4);
    outtextxy(560, 300, "Triplex");
    outtextxy(-30, 350, "Left");
    outtextxy(200, 455, "Bottom");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setfillstyle(SOLID_FILL, 2);
    floodfill(-1, -1, 14);  // a seed off the screen fills nothing
    floodfill(100, 300, 14);
}

void fonts() {
    // Every byte but NUL in the 8 x 8 font, 32 to a row.
    char row[33];
    for (int r = 0; r < 8; ++r) {
        for (int i = 0; i < 32; ++i) {
            const int c = r * 32 + i;
            row[i] = static_cast<char>(c == 0 ? ' ' : c);
        }
        row[32] = 0;
        setcolor(1 + r);
        outtextxy(8, 8 + r * 10, row);
    }
    setcolor(15);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    outtextxy(300, 10, "Size 2");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 3);
    outtextxy(300, 40, "Size 3");

    // The stroked font at every size, and the seven weekday names as the program draws them.
    int y = 100;
    for (int size = 1; size <= 6; ++size) {
        settextstyle(TRIPLEX_FONT, HORIZ_DIR, size);
        setcolor(9 + size);
        outtextxy(8, y, size <= 2 ? "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789"
                                  : "Giornata 1976!");
        y += 10 + size * 12;
    }
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 3);
    setcolor(4);
    for (int n = 0; n < 7; ++n) outtextxy(8 + (n % 3) * 210, 330 + (n / 3) * 45, nomi_giorni[n]);
    settextstyle(TRIPLEX_FONT, HORIZ_DIR, 10);
    outtextxy(480, 300, "Q");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    outtextxy(8, 470, "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");
}

// Sixteen bars, one per index, so that a palette shows as what each index looks like.
void colour_bars() {
    for (int c = 0; c < 16; ++c) {
        setfillstyle(SOLID_FILL, c);
        bar(c * 40, 0, c * 40 + 39, 479);
    }
}

void palette_fixed() {
    colour_bars();
    grafica_palette(0, 0);
}

void palette_grey() {
    colour_bars();
    grafica_palette(0, 4);
}

// The red-to-green ramp after the fixed palette leaves index 0 as the fixed one set it.
void palette_ramp() {
    colour_bars();
    grafica_palette(0, 0);
    grafica_palette(6, 8);
    grafica_palette(4, 0);  // no such palette: nothing changes
}

void palette_raw() {
    colour_bars();
    setpalette(3, 40);
    setrgbpalette(40, 63, 0, 31);
    setpalette(15, 0);
    setrgbpalette(0, 10, 20, 30);
    setpalette(9, 63);
}

void widgets() {
    grafica_palette(0, 0);
    finestra(10, 10, 320, 230, 30, "WIDGETS");
    opzione(40, 60, 20, "-", 0);
    opzione(80, 60, 20, "+", 1);
    opzione(120, 60, 30, "31", -1);
    opzione(170, 60, 46, "-32768", 0);
    opzione(40, 100, 120, "a long label that runs out", 0);
    opzione(40, 140, 46, "1976", 0);
    opzione(40, 140, 46, "7", 0);  // a shorter label over a longer one
    barra(340, 10, 630, 120);
    barra(360, 30, 365, 35);
    sigillo(360, 240);
    sigillo(620, 200);
    sigillo(0, 0);
    sigillo(0, 100);  // lies left of the screen: nothing shows
    finestra(330, 260, 630, 470, 80, "SECOND");
}

void world() {
    setcolor(12);
    f_window(-10, -7.5, 10, 7.5);
    for (int k = -10; k <= 10; k += 2) f_line(k, -7.5, -k, 7.5);
    setcolor(10);
    f_line(-10, 0, -5, 5);
    for (int i = 1; i <= 20; ++i) f_lineto(-10 + i, (i % 2) ? 4.0 : -4.0);
    for (int i = -9; i <= 9; ++i) f_putpixel(i, 6, static_cast<std::int16_t>(i & 15));
    f_window(0, 480, 640, 0);  // y upwards
    setcolor(13);
    f_line(0, 0, 639, 479);
    f_line(100.25, 50.5, 300.75, 50.5);
    f_putpixel(640, 0, 15);  // x 640 lies past the screen: dropped
}

}  // namespace

const Scene kScenes[] = {
    {"DATEWIN", date_window},
    {"PRIMS", primitives},
    {"CLIP", clipping},
    {"FONTS", fonts},
    {"PALFIX", palette_fixed},
    {"PALGREY", palette_grey},
    {"PALRAMP", palette_ramp},
    {"PALRAW", palette_raw},
    {"WIDGETS", widgets},
    {"WORLD", world},
};
const int kSceneCount = sizeof kScenes / sizeof kScenes[0];
