// The desktop's results for the x87 cases, written to the file given (X87.EXP): first as the
// x87 computes them with its 64-bit significand, then with its precision control at 53 bits,
// which rounds every operation to a double's significand as an FPU that keeps 53 bits does.
#include <cstdio>

#include "platform/graphics.h"
#include "tests/dos/x87_cases.h"

namespace {

void cases_at(std::uint16_t precision, X87Case* out) {
    std::uint16_t saved, cw;
    asm volatile("fnstcw %0" : "=m"(saved));
    cw = static_cast<std::uint16_t>((saved & ~0x0300) | precision);
    asm volatile("fldcw %0" : : "m"(cw));
    x87_cases(out);
    asm volatile("fldcw %0" : : "m"(saved));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    X87Case cases[2][kX87Cases];
    cases_at(0x0300, cases[0]);  // 64 bits
    cases_at(0x0200, cases[1]);  // 53 bits
    closegraph();
    std::FILE* out = std::fopen(argv[1], "wb");
    for (const auto& run : cases)
        for (const X87Case& c : run)
            if (!out || std::fwrite(&c.bits, sizeof c.bits, 1, out) != 1) {
                std::perror(argv[1]);
                return 1;
            }
    return std::fclose(out) == 0 ? 0 : 1;
}
