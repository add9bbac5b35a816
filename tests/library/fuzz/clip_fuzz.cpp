// libFuzzer target of the clipping proof: any input, any arguments, and the framebuffer's
// contract check (abort on an unclipped call) plus ASan/UBSan must stay silent.
#include "platform/graphics.h"
#include "tests/library/clip_ops.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    run_clip_ops(data, size);
    closegraph();
    (void)graphresult();
    return 0;
}
