// Draws every primitive and both fonts on the headless screen and saves it as a PNG, to look at
// what the library does (docs/test-screen.png).
#include <cstdio>

#include "platform/hosted/framebuffer.h"
#include "platform/graphics.h"

namespace {

void label(int x, int y, const char* text) {
    setcolor(15);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    outtextxy(x, y, text);
}

void palette_row() {
    label(8, 8, "16 colours (VGA defaults)");
    for (int i = 0; i < 16; ++i) {
        setfillstyle(SOLID_FILL, i);
        bar(8 + i * 24, 20, 8 + i * 24 + 21, 36);
        setcolor(7);
        rectangle(8 + i * 24, 20, 8 + i * 24 + 21, 36);
    }
}

void lines_fan() {
    label(8, 48, "line");
    for (int i = 0; i <= 16; ++i) {
        setcolor(1 + i % 15);
        line(70, 130, 10 + i * 7, 60);   // to the top
        line(70, 130, 130, 60 + i * 7);  // to the right
    }
    // Single pixels, both ends of short lines.
    for (int i = 0; i < 8; ++i) putpixel(10 + 2 * i, 140, 14);
}

void rectangles_and_bars() {
    label(150, 48, "rectangle, bar");
    for (int i = 0; i < 5; ++i) {
        setcolor(9 + i);
        rectangle(150 + 4 * i, 60 + 4 * i, 230 - 4 * i, 130 - 4 * i);
    }
    setfillstyle(SOLID_FILL, 4);
    bar(240, 60, 280, 90);
    setfillstyle(SOLID_FILL, 2);
    bar(280, 100, 250, 130);  // corners given right before left
    setcolor(15);
    rectangle(240, 100, 280, 130);
}

void discs() {
    label(300, 48, "pieslice 0..360");
    const int radii[] = {10, 12, 20, 30};
    int x = 310;
    for (int i = 0; i < 4; ++i) {
        setcolor(15 - i);
        setfillstyle(SOLID_FILL, 1 + i);
        x += radii[i];
        pieslice(x, 95, 0, 360, radii[i]);
        x += radii[i] + 6;
    }
}

void flood() {
    label(470, 48, "floodfill");
    // A concave shape: a comb, and a ring with a hole, filled from one seed each.
    setcolor(8);
    rectangle(470, 60, 560, 130);
    for (int x = 480; x <= 550; x += 10) line(x, 61, x, 115);
    setfillstyle(SOLID_FILL, 10);
    floodfill(475, 125, 8);
    setcolor(8);
    rectangle(570, 60, 630, 130);
    rectangle(585, 75, 615, 115);
    setfillstyle(SOLID_FILL, 12);
    floodfill(575, 65, 8);
}

void clipping() {
    // Shapes that run off the right and bottom edges are cut there.
    setcolor(14);
    line(560, 470, 700, 400);
    rectangle(600, 440, 700, 520);
    setfillstyle(SOLID_FILL, 5);
    pieslice(639, 479, 0, 360, 25);
    line(-32767, 479, 32767, 479);
}

// One line of text in its font, size and colour.
struct Sample {
    int font, size, colour, x, y;
    const char* text;
};

void write(const Sample& s) {
    settextstyle(s.font, HORIZ_DIR, s.size);
    setcolor(s.colour);
    outtextxy(s.x, s.y, s.text);
}

void fonts() {
    label(8, 160, "8 x 8 font, sizes 1, 2, 3:");
    const Sample bitmap[] = {
        {DEFAULT_FONT, 1, 11, 8, 172,
         "The quick brown fox jumps over the lazy dog 0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"},
        {DEFAULT_FONT, 2, 14, 8, 184, "GIORNATA 17/3/1976"},
        {DEFAULT_FONT, 3, 10, 8, 204, "Size 3"},
    };
    for (const Sample& s : bitmap) write(s);

    label(8, 232, "triplex, sizes 1, 2, 3, 4:");
    // The weekday bar of the date window, with the longest name in it.
    setfillstyle(SOLID_FILL, 3);
    bar(190, 250, 330, 285);
    const Sample triplex[] = {
        {TRIPLEX_FONT, 1, 15, 8, 244, "DOMENICA LUNEDI' MARTEDI'"},
        {TRIPLEX_FONT, 2, 15, 8, 262, "GIOVEDI' Venerdi"},
        {TRIPLEX_FONT, 3, 4, 200, 250, "MERCOLEDI'"},
        {TRIPLEX_FONT, 3, 13, 340, 250, "SABATO"},
        {TRIPLEX_FONT, 4, 12, 8, 300, "Giornata 0123456789"},
        {TRIPLEX_FONT, 1, 7, 8, 370, "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {TRIPLEX_FONT, 1, 7, 8, 395, "0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"},
    };
    for (const Sample& s : triplex) write(s);
}

}  // namespace

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "test-screen.png";
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    if (const int code = graphresult(); code != grOk) {
        std::fprintf(stderr, "testscreen: %s\n", grapherrormsg(code));
        return 1;
    }
    palette_row();
    lines_fan();
    rectangles_and_bars();
    discs();
    flood();
    fonts();
    clipping();
    const bool ok = write_png(path);
    closegraph();
    if (ok) std::printf("wrote %s\n", path);
    return ok ? 0 : 1;
}
