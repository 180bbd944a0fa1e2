// Whether a local standard time falls in daylight time under the rules.
#include "time/calendar.h"
#include "time/zone.h"

namespace brt::time {
namespace {

// The day of the year on which rule r changes the clock in the year of t
// (t normalised, so its weekday and day of the year locate every other
// day of that year).
long transition_day(const struct tm &r, const struct tm *t, bool leap) {
    switch (r.tm_isdst) {
    case rule_month_week_day: {
        const unsigned short *starts = month_start[leap];
        long first = starts[r.tm_mon];
        long length = starts[r.tm_mon + 1] - first;
        long first_wday = (t->tm_wday - (t->tm_yday - first) % 7 + 14) % 7;
        long mday = 1 + (r.tm_wday - first_wday + 7) % 7 + 7 * (r.tm_mday - 1);
        while (mday > length) mday -= 7;  // week 5: the last one
        return first + mday - 1;
    }
    case rule_julian:
        return r.tm_yday - 1 + (leap && r.tm_yday > 59);
    default:
        return r.tm_yday;
    }
}

// Seconds since the start of the year; a rule's time may lie outside its
// day (the end rule's, moved to standard time).
long long year_second(long yday, long hour, long minute, long second) {
    // In 64 bits throughout: the fields come from TZ text and may be large.
    return static_cast<long long>(yday) * seconds_per_day + static_cast<long long>(hour) * 3600 +
           static_cast<long long>(minute) * 60 + second;
}

}  // namespace

int decide_daylight(const zone &z, struct tm *t) {
    int result = 0;
    if (z.names[1][0]) {
        bool leap = is_leap(1900L + t->tm_year);
        long start_day = transition_day(z.start, t, leap);
        long end_day = transition_day(z.end, t, leap);
        // A period from a later day to an earlier one spans the year end;
        // then the standard period is the one between the rules.
        bool wrap = start_day > end_day;
        const struct tm &first = wrap ? z.end : z.start;
        const struct tm &second = wrap ? z.start : z.end;
        long long first_at =
            year_second(wrap ? end_day : start_day, first.tm_hour, first.tm_min, first.tm_sec);
        long long second_at =
            year_second(wrap ? start_day : end_day, second.tm_hour, second.tm_min, second.tm_sec);
        long long at = year_second(t->tm_yday, t->tm_hour, t->tm_min, t->tm_sec);
        bool inside = at >= first_at && at < second_at;
        result = inside != wrap;
    }
    t->tm_isdst = result;
    return result;
}

}  // namespace brt::time
