// Calendar arithmetic shared by the time conversions: day counts since
// 1900-01-01 (day 0, a Monday; 1970-01-01 is day 25567) and the
// broken-down form of a day and a second count.
#pragma once
#include <time.h>

namespace brt::time {

constexpr long epoch_day = 25567;
constexpr long seconds_per_day = 86400;

// Cumulative day counts before each month: [0] common years, [1] leap years.
extern const unsigned short month_start[2][13];

// A leap year is divisible by 4 and not by 100, or divisible by 400.
inline bool is_leap(long year) {
    return (year & 3) == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The number of leap years from 1900 up to but excluding 1900 + years,
// for 0 <= years < 4294965397 (unsigned arithmetic).
inline unsigned long leap_years_before(unsigned long years) {
    unsigned long n = 1899 + years;
    return n / 4 - n / 100 + n / 400 - 460;
}

// Fills every field of tm but tm_isdst with day `day` at `seconds` past
// its midnight, less `offset` seconds. Any day count works (before 1900
// too); seconds may exceed one day.
void split(long day, unsigned long seconds, long offset, struct tm *tm);

// The day count of `year` (since 1900) day of the year `yday`.
long day_number(long year, long yday);

}  // namespace brt::time
