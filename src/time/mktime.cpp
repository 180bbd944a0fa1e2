// mktime: a local broken-down time as time_t, normalising the record.
#include <errno.h>
#include <time.h>
#include "core/errors.h"
#include "time/calendar.h"
#include "time/convert.h"

namespace brt::time {

// The arithmetic is done in 64 bits, so out-of-range fields of any size
// normalise exactly and every time from the epoch to 2106-02-07 06:28:15
// UTC is found, whatever fields express it; anything else is -1.
time_t make_time(struct tm *tm, const zone *&used) {
    used = refresh();
    long long year = static_cast<long long>(tm->tm_year) + tm->tm_mon / 12;
    int month = tm->tm_mon % 12;
    if (month < 0) {
        month += 12;
        --year;
    }
    if (year < 0) return -1;  // before 1900
    // year < 2^31 + 2^28 here, within the range of the leap-year count.
    unsigned long y = static_cast<unsigned long>(year);
    unsigned long full = 1900 + y;
    bool leap = (full & 3) == 0 && (full % 100 != 0 || full % 400 == 0);
    long long days = 365LL * static_cast<long long>(y) + leap_years_before(y) +
                     month_start[leap][month] + static_cast<long long>(tm->tm_mday) - 1;

    long long secs = (static_cast<long long>(tm->tm_hour) * 60 + tm->tm_min) * 60 + tm->tm_sec;
    if (secs < 0 || secs >= seconds_per_day) {
        long long whole = secs / seconds_per_day;
        secs %= seconds_per_day;
        if (secs < 0) {
            secs += seconds_per_day;
            --whole;
        }
        days += whole;
    }
    // The split steps to the next day, so the last day of the range is out.
    if (days < -0x7FFFFFFFLL || days >= 0x7FFFFFFFLL) return -1;
    split(static_cast<long>(days), static_cast<unsigned long>(secs), 0, tm);

    long long total = (days - epoch_day) * seconds_per_day + secs + used->timezone;
    if (tm->tm_isdst < 0) decide_daylight(*used, tm);
    if (tm->tm_isdst > 0) total -= used->dst_adjust;
    if (total < 0 || total > 0xFFFFFFFFLL) return -1;
    return static_cast<time_t>(static_cast<unsigned long>(total));
}

}  // namespace brt::time

extern "C" time_t mktime(struct tm *tm) {
    if (!tm) {
        brt::set_errno(EINVAL);
        return -1;
    }
    const brt::time::zone *z;
    return brt::time::make_time(tm, z);
}
