// The weekday computation, in the program's 16-bit arithmetic: every real date against the
// standard library's calendar, and what the wrapped sums do outside it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "app/giornata.h"
#include "platform/graphics.h"
#include "platform/headless/mouse_script.h"

namespace {

using namespace std::chrono;

// Every date from 1 January 1 to 31 December 9999, and days 29..31 past each month's end,
// which count on into the next month.
TEST(Weekday, EveryGregorianDateMatchesTheCalendar) {
    int checked = 0;
    for (int a = 1; a <= 9999; ++a) {
        for (unsigned m = 1; m <= 12; ++m) {
            const sys_days first{year{a} / month{m} / day{1}};
            for (int d = 1; d <= 31; ++d) {
                const unsigned expected = weekday{first + days{d - 1}}.c_encoding();  // 0 is Sunday
                const std::int16_t n = giorno_settimana(static_cast<std::int16_t>(d), static_cast<std::int16_t>(m),
                                                        static_cast<std::int16_t>(a));
                if (n != static_cast<std::int16_t>(expected)) {
                    ADD_FAILURE() << d << "-" << m << "-" << a << ": " << n << ", calendar says " << expected;
                    if (++checked > 20) return;
                }
            }
        }
    }
}

// Outside the calendar the 16-bit sum goes negative or wraps; a negative remainder names no day.
TEST(Weekday, NegativeZeroAndWrappedYears) {
    struct Case {
        std::int16_t d, m, a, n;
        const char* why;
    };
    const Case cases[] = {
        {1, 3, 0, 3, "year 0: sum 10"},
        {17, 3, -10, 0, "sum 14"},
        {1, 3, -10, -2, "sum -2"},
        {1, 3, -9, -1, "sum -1"},
        {17, 3, -55, 0, "sum -42, a multiple of 7"},
        {1, 1, -55, -6, "sum -34"},
        {17, 3, 32767, -4, "f5 wraps: sum -24798"},
        {1, 1, 32767, -2, "January: the year before, no wrap in a; f5 wraps"},
        {1, 1, -32768, -1, "January of -32768: a wraps to 32767"},
        {15, 2, -32768, -5, "February of -32768: a wraps to 32767"},
        {1, 3, -32768, 3, "the sum wraps past -32768 to 24832"},
        {17, 3, -32768, 5, "sum 24848"},
        {31, 12, 32767, -2, "sum -24761"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(giorno_settimana(c.d, c.m, c.a), c.n) << c.d << "-" << c.m << "-" << c.a << " (" << c.why << ")";
}

bool some_date_of(std::int16_t a, bool (*pred)(std::int16_t)) {
    for (std::int16_t m = 1; m <= 12; ++m)
        for (std::int16_t d = 1; d <= 31; ++d)
            if (pred(giorno_settimana(d, m, a))) return true;
    return false;
}

TEST(Weekday, WhereNamesStopChanging) {
    auto negative = [](std::int16_t n) { return n < 0; };
    auto positive = [](std::int16_t n) { return n > 0; };
    // Year -9 is the first, going down, with dates that keep the previous name, and every year
    // below it has some until the sum wraps; from 0 to -8 every date has a name.
    for (int a = -8; a <= 0; ++a) EXPECT_FALSE(some_date_of(static_cast<std::int16_t>(a), negative)) << a;
    for (int a = -9; a >= -26381; --a) ASSERT_TRUE(some_date_of(static_cast<std::int16_t>(a), negative)) << a;
    // From -55 down every sum is negative, so the remainder is never above 0: only DOMENICA.
    EXPECT_TRUE(some_date_of(-54, positive));
    for (int a = -55; a >= -26382; --a) ASSERT_FALSE(some_date_of(static_cast<std::int16_t>(a), positive)) << a;
    EXPECT_TRUE(some_date_of(-26383, positive)) << "where the 16-bit sum wraps";
}

// date() names the day from the stored date, or keeps the name when the remainder is negative,
// and always repaints the bar.
class DateRoutine : public ::testing::Test {
protected:
    void SetUp() override {
        headless_runtime_reset();
        std::int16_t driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        ASSERT_EQ(graphresult(), grOk);
        ritardo = 0;
    }
    void TearDown() override { closegraph(); }
};

TEST_F(DateRoutine, NamesTheDayOrKeepsThePreviousName) {
    struct Case {
        std::int16_t d, m, a;
        const char* before;
        const char* shown;
    };
    const Case cases[] = {
        {17, 3, 1976, "SABATO", "MERCOLEDI'"},
        {29, 2, 1976, "SABATO", "DOMENICA"},
        {29, 2, 2000, "SABATO", "MARTEDI'"},
        {1, 3, 1900, "SABATO", "GIOVEDI'"},
        {1, 4, 1976, "SABATO", "GIOVEDI'"},
        {17, 2, 1976, "SABATO", "MARTEDI'"},
        {30, 9, 1976, "SABATO", "GIOVEDI'"},
        {31, 4, 1976, "DOMENICA", "SABATO"},
        {31, 2, 1976, "SABATO", "MARTEDI'"},
        {29, 2, 1977, "SABATO", "MARTEDI'"},
        {15, 3, 1976, "SABATO", "LUNEDI'"},
        {19, 3, 1976, "SABATO", "VENERDI'"},
        {1, 3, 0, "SABATO", "MERCOLEDI'"},
        {17, 3, -10, "SABATO", "DOMENICA"},
        {1, 3, -10, "VENERDI'", "VENERDI'"},
        {17, 3, 32767, "LUNEDI'", "LUNEDI'"},
        {1, 1, -32768, "GIOVEDI'", "GIOVEDI'"},
    };
    for (const Case& c : cases) {
        giorno = c.d;
        mese = c.m;
        anno = c.a;
        data = c.before;
        setfillstyle(SOLID_FILL, 9);
        bar(190, 250, 330, 285);
        date();
        EXPECT_EQ(std::string(data), c.shown) << c.d << "-" << c.m << "-" << c.a;
        EXPECT_EQ(getpixel(190, 250), 3u) << "the bar is repainted even when the name stays";
        EXPECT_EQ(getpixel(330, 285), 3u);
        EXPECT_EQ(giorno, c.d) << "date reads the fields, it does not change them";
        EXPECT_EQ(mese, c.m);
        EXPECT_EQ(anno, c.a);
    }
}

TEST_F(DateRoutine, LeavesTheBitmapFontAndClearsTheExtraDelay) {
    giorno = 17;
    mese = 3;
    anno = 1976;
    setcolor(4);
    ritardo = 1;
    date();
    EXPECT_EQ(ritardo, 0);
    ritardo = 2;  // only 1 asks for the extra delay
    date();
    EXPECT_EQ(ritardo, 2);
    textsettingstype t;
    gettextsettings(&t);
    EXPECT_EQ(t.font, DEFAULT_FONT);
    EXPECT_EQ(t.direction, HORIZ_DIR);
    EXPECT_EQ(t.charsize, 1);
    fillsettingstype f;
    getfillsettings(&f);
    EXPECT_EQ(f.pattern, SOLID_FILL);
    EXPECT_EQ(f.color, 3);
    EXPECT_EQ(getcolor(), 4) << "date sets no colour of its own";
}

// The field routines wrap day and month, never the year, and never carry into another field.
TEST_F(DateRoutine, FieldsWrapIntoTheirRanges) {
    struct Case {
        std::int16_t in, out;
        const char* text;
    };
    const Case days[] = {{0, 31, "31"}, {32, 1, "1"}, {1, 1, "1"}, {31, 31, "31"}, {-5, 31, "31"}, {32767, 1, "1"}};
    for (const Case& c : days) {
        giorno = c.in;
        mese = 7;
        getgiorno();
        EXPECT_EQ(giorno, c.out);
        EXPECT_STREQ(gi, c.text);
        EXPECT_EQ(mese, 7);
    }
    const Case months[] = {{0, 12, "12"}, {13, 1, "1"}, {12, 12, "12"}, {1, 1, "1"}};
    for (const Case& c : months) {
        mese = c.in;
        anno = 1976;
        getmese();
        EXPECT_EQ(mese, c.out);
        EXPECT_STREQ(me, c.text);
        EXPECT_EQ(anno, 1976);
    }
    const Case years[] = {{-32768, -32768, "-32768"}, {32767, 32767, "32767"}, {0, 0, "0"}, {-1, -1, "-1"}};
    for (const Case& c : years) {
        anno = c.in;
        getanno();
        EXPECT_EQ(anno, c.out);
        EXPECT_STREQ(an, c.text);
    }
}

}  // namespace
