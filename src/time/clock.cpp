// clock: milliseconds since the library started.
//
// Both readings come from the system clock in UTC, so neither a change of
// TZ nor a change between standard and daylight time makes the count jump.
#include <time.h>
#include "core/startup.h"
#include "time/calendar.h"
#include "win32/win32.h"

namespace {

struct reading {
    unsigned long seconds;
    unsigned long milliseconds;
};

reading base;

reading read_clock() {
    SYSTEMTIME st;
    GetSystemTime(&st);
    long year = st.wYear - 1900L;
    long yday = brt::time::month_start[brt::time::is_leap(st.wYear)][st.wMonth - 1] + st.wDay - 1;
    long days = brt::time::day_number(year, yday) - brt::time::epoch_day;
    unsigned long seconds = static_cast<unsigned long>(days) * 86400UL +
                            st.wHour * 3600UL + st.wMinute * 60UL + st.wSecond;
    return {seconds, st.wMilliseconds};
}

}  // namespace

namespace brt::startup {
void clock_start() { base = read_clock(); }
}  // namespace brt::startup

// -1 once the count no longer fits in 32 bits (after about 49.7 days), or
// when the clock was set back before the start.
extern "C" clock_t clock() {
    reading now = read_clock();
    unsigned long seconds = now.seconds - base.seconds;
    if (seconds > 4294966UL) return -1;
    unsigned long ms = seconds * 1000UL + now.milliseconds;
    if (ms < base.milliseconds) return -1;
    return static_cast<clock_t>(ms - base.milliseconds);
}
