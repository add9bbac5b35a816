// The desktop's weekday table for the DOS test: giorno_settimana over every date of weekday.h,
// written to the file given.
#include <cstdio>
#include <vector>

#include "app/giornata.h"
#include "tests/dos/weekday.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    std::vector<signed char> table;
    table.reserve(kWeekdayDates);
    for (int a = kFirstYear; a <= kLastYear; ++a)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= 31; ++d)
                table.push_back(static_cast<signed char>(giorno_settimana(
                    static_cast<std::int16_t>(d), static_cast<std::int16_t>(m), static_cast<std::int16_t>(a))));
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(table.data(), 1, table.size(), out) != table.size() || std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
