// The dates the weekday tests cover: every year 1..9999, every month 1..12 and every day 1..31 the
// program accepts (a day past a month's end counts on into the next month), in that order, one
// byte each: the remainder giorno_settimana gives, as a signed byte.
#pragma once

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;
constexpr long kWeekdayDates = static_cast<long>(kLastYear - kFirstYear + 1) * 12 * 31;
