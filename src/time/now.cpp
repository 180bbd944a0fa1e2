// time and ftime: the current time from the local clock, through mktime.
#include <errno.h>
#include <sys/timeb.h>
#include <time.h>
#include "core/errors.h"
#include "time/convert.h"
#include "win32/win32.h"

namespace {

// Reads the local wall clock with GetLocalTime, copies it into a struct tm whose -1 in tm_isdst
// leaves the daylight question open, and has make_time turn that into a time_t.
void fill(const SYSTEMTIME &st, struct tm &tm) {
    tm.tm_sec = st.wSecond;
    tm.tm_min = st.wMinute;
    tm.tm_hour = st.wHour;
    tm.tm_mday = st.wDay;
    tm.tm_mon = st.wMonth - 1;
    tm.tm_year = st.wYear - 1900;
    tm.tm_isdst = -1;
}

}  // namespace

// Rounded to the nearest second.
extern "C" time_t time(time_t *tp) {
    SYSTEMTIME st;
    GetLocalTime(&st);
    struct tm tm;
    fill(st, tm);
    // At 59.7 seconds this gives 60, which is left to make_time to carry into the minute.
    if (st.wMilliseconds >= 500) ++tm.tm_sec;
    const brt::time::zone *z;
    time_t t = brt::time::make_time(&tm, z);
    if (tp) *tp = t;
    return t;
}

extern "C" int ftime(struct timeb *tb) {
    if (!tb) {
        brt::set_errno(EINVAL);
        return -1;
    }
    SYSTEMTIME st;
    GetLocalTime(&st);
    struct tm tm;
    fill(st, tm);
    const brt::time::zone *z;
    tb->time = brt::time::make_time(&tm, z);
    tb->millitm = st.wMilliseconds;
    // Seconds become minutes west of Greenwich: 18000 gives 300.
    tb->timezone = static_cast<short>(z->timezone / 60);
    // Read after make_time, since fill stored -1.
    tb->dstflag = static_cast<short>(tm.tm_isdst);
    return 0;
}
