// A VGA read-back (frame.h's layout, as the DOS pixel and end-to-end tests leave them) as a PNG,
// through the desktop's own framebuffer and PNG writer: each pixel put back, each index given the
// colour it showed on the VGA.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/hosted/framebuffer.h"
#include "platform/graphics.h"
#include "tests/dos/frame.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s NAME.VGA OUT.png\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> frame((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (frame.size() != static_cast<std::size_t>(kFrameBytes)) {
        std::fprintf(stderr, "%s: %zu bytes, a read-back has %d\n", argv[1], frame.size(), kFrameBytes);
        return 1;
    }
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    for (int at = 0; at < kFrameOffsets; ++at)
        for (int bit = 0; bit < 8; ++bit) putpixel(at % 80 * 8 + bit, at / 80, frame_pixel(&frame[at * 4], bit));
    // 8-bit components came from 6-bit ones as (v << 2) | (v >> 4): v is the top six bits.
    for (int index = 0; index < 16; ++index) {
        const std::uint8_t* c = &frame[kFramePlaneBytes + index * 3];
        setrgbpalette(index, c[0] >> 2, c[1] >> 2, c[2] >> 2);
        setpalette(index, index);
    }
    const bool ok = write_png(argv[2]);
    closegraph();
    return ok ? 0 : 1;
}
