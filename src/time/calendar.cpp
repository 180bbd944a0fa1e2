// Day counts to broken-down times.
#include "time/calendar.h"

namespace brt::time {

const unsigned short month_start[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};

namespace {

constexpr long days_per_400_years = 146097;
constexpr long days_per_century = 36524;   // one that starts with a common year
constexpr long days_per_4_years = 1461;    // one that starts with a leap year
// 1600-01-01, the start of a 400-year cycle, is day -109573.
constexpr long days_1600_to_1900 = 109573;

}  // namespace

void split(long day, unsigned long seconds, long offset, struct tm *tm) {
    // The second count is split first so that nothing overflows: the
    // offset (a time-zone bias, at most a 32-bit count of seconds) then
    // moves the day by its whole days and the time by the rest.
    day += static_cast<long>(seconds / seconds_per_day);
    long r = static_cast<long>(seconds % seconds_per_day);
    day -= offset / seconds_per_day;
    r -= offset % seconds_per_day;
    if (r < 0) {
        r += seconds_per_day;
        --day;
    } else if (r >= seconds_per_day) {
        r -= seconds_per_day;
        ++day;
    }
    tm->tm_hour = static_cast<int>(r / 3600);
    tm->tm_min = static_cast<int>(r % 3600 / 60);
    tm->tm_sec = static_cast<int>(r % 60);

    long wday = (day + 1) % 7;
    tm->tm_wday = static_cast<int>(wday < 0 ? wday + 7 : wday);

    // Days since the start of the 400-year cycle that holds the day,
    // counted from a 1600-01-01.
    long cycles = day / days_per_400_years;
    long rem = day % days_per_400_years;
    if (rem < 0) {
        rem += days_per_400_years;
        --cycles;
    }
    rem += days_1600_to_1900;
    if (rem >= days_per_400_years) {
        rem -= days_per_400_years;
        ++cycles;
    }
    // The first century of a cycle starts with a leap year and has one day
    // more; the others start with a common year, which is counted as if
    // it were a leap year whose first day is missing.
    long century = 0;
    if (rem > days_per_century) {
        century = (rem - 1) / days_per_century;
        rem = (rem - 1) % days_per_century + 1;
    }
    long quad = rem / days_per_4_years;
    long in_quad = rem % days_per_4_years;
    long year_in_quad, yday;
    bool leap;
    if (century > 0 && quad == 0) {
        // 1700, 1800, 1900...: four common years (day 0 is the missing one)
        year_in_quad = (in_quad - 1) / 365;
        yday = (in_quad - 1) % 365;
        leap = false;
    } else if (in_quad < 366) {
        year_in_quad = 0;
        yday = in_quad;
        leap = true;
    } else {
        year_in_quad = (in_quad - 1) / 365;
        yday = (in_quad - 1) % 365;
        leap = false;
    }
    tm->tm_year = static_cast<int>(cycles * 400 + century * 100 + quad * 4 + year_in_quad - 300);
    tm->tm_yday = static_cast<int>(yday);

    const unsigned short *starts = month_start[leap];
    int month = static_cast<int>(yday / 31);
    if (yday >= starts[month + 1]) ++month;
    tm->tm_mon = month;
    tm->tm_mday = static_cast<int>(yday - starts[month] + 1);
}

long day_number(long year, long yday) {
    return 365 * year + static_cast<long>(leap_years_before(static_cast<unsigned long>(year))) + yday;
}

}  // namespace brt::time
