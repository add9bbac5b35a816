// The weekday inside DOS over every date of weekday.h, compared with the desktop's table
// (WEEKDAY.EXP): the program's 16-bit arithmetic compiled for real mode must give the same
// remainder as on the desktop, date for date.
#include <cstdint>

#include "app/giornata.h"
#include "tests/dos/check.h"
#include "tests/dos/dosfile.h"
#include "tests/dos/weekday.h"

namespace {
signed char g_expected[31 * 12];  // one year of the table
}

int main() {
    const int h = dosfile::open_read("WEEKDAY.EXP");
    if (h < 0) {
        check::result(false, "open WEEKDAY.EXP");
        return check::finish();
    }
    long differing = 0, compared = 0;
    for (int a = kFirstYear; a <= kLastYear; ++a) {
        if (!dosfile::read_all(h, g_expected, sizeof g_expected)) {
            printf("FAIL weekday: WEEKDAY.EXP ends at year %d\n", a);
            ++check::failures;
            break;
        }
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= 31; ++d) {
                const int want = g_expected[(m - 1) * 31 + d - 1];
                const int got = giorno_settimana(static_cast<std::int16_t>(d), static_cast<std::int16_t>(m),
                                                 static_cast<std::int16_t>(a));
                ++compared;
                if (got == want) continue;
                if (differing++ < 5) printf("  %d/%d/%d: DOS %d, desktop %d\n", d, m, a, got, want);
            }
        }
    }
    dosfile::close(h);
    if (differing != 0) printf("  %d of %d dates differ\n", static_cast<int>(differing), static_cast<int>(compared));
    check::result(differing == 0 && compared == kWeekdayDates, "weekday of every date from year 1 to 9999");
    return check::finish();
}
