// The flood fill's mark map on DOS lies in the memory DOS gave the program, above its own 64 KiB
// segment. The machine reads where that memory ends from PSP:0002, as start-up does; this test
// moves that end to one paragraph short of the map and to just enough, and puts it back before
// it ends. Too little: grNoFloodMem and not a pixel changed. Just enough: the fill, exact.
#include <cstdint>

#include "platform/dos/boot.h"
#include "platform/graphics.h"
#include "tests/dos/check.h"

namespace {

constexpr std::uint16_t kMapParagraphs = 640 / 8 * 480 / 16;

std::uint16_t memory_end() {
    dos::set_fs(dos::ds());
    return dos::rdfs16(2);
}

void set_memory_end(std::uint16_t paragraph) {
    dos::set_fs(dos::ds());
    dos::wrfs16(2, paragraph);
}

// A framed box of colour 0 with a line of the fill colour across it, filled from inside; the
// frame and what lies outside it must stay. True when the screen holds what filled says.
bool box_after_fill(bool filled) {
    setfillstyle(SOLID_FILL, 0);
    bar(0, 0, 80, 80);
    setcolor(8);
    rectangle(10, 10, 50, 50);
    setcolor(4);
    line(11, 30, 49, 30);
    setfillstyle(SOLID_FILL, 4);
    floodfill(20, 20, 8);
    for (int y = 0; y <= 80; ++y)
        for (int x = 0; x <= 80; ++x) {
            const bool frame = (x == 10 || x == 50) && y >= 10 && y <= 50 ? true : (y == 10 || y == 50) && x >= 10 && x <= 50;
            const bool inside = x > 10 && x < 50 && y > 10 && y < 50;
            const unsigned want = frame ? 8 : inside && (filled || y == 30) ? 4 : 0;
            if (getpixel(x, y) == want) continue;
            printf("  pixel (%d, %d) is %d, want %d\n", x, y, static_cast<int>(getpixel(x, y)), static_cast<int>(want));
            return false;
        }
    return true;
}

}  // namespace

int main() {
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    if (!check::result(graphresult() == grOk, "initgraph opens the VGA")) return check::finish();

    const std::uint16_t given = memory_end();
    const std::uint16_t needed = static_cast<std::uint16_t>(dos::ds() + 0x1000 + kMapParagraphs);
    check::result(given >= needed, "DOS gave the program the 101.5 KiB its flood fill needs");

    set_memory_end(static_cast<std::uint16_t>(needed - 1));
    const bool unfilled = box_after_fill(false);
    const int short_result = graphresult();
    set_memory_end(needed);
    const bool filled = box_after_fill(true);
    const int enough_result = graphresult();
    set_memory_end(given);
    closegraph();

    check::result(short_result == grNoFloodMem, "a paragraph short of the map: graphresult is grNoFloodMem");
    check::result(unfilled, "a paragraph short of the map: nothing is filled");
    check::result(enough_result == grOk, "just enough for the map: graphresult is grOk");
    check::result(filled, "just enough for the map: the box is filled across the line of its own colour");
    return check::finish();
}
