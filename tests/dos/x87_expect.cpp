// The desktop's results for the x87 cases, written to the file given (X87.EXP).
#include <cstdio>

#include "platform/graphics.h"
#include "tests/dos/x87_cases.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    std::int16_t driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    X87Case cases[kX87Cases];
    x87_cases(cases);
    closegraph();
    std::FILE* out = std::fopen(argv[1], "wb");
    for (const X87Case& c : cases)
        if (!out || std::fwrite(&c.bits, sizeof c.bits, 1, out) != 1) {
            std::perror(argv[1]);
            return 1;
        }
    return std::fclose(out) == 0 ? 0 : 1;
}
