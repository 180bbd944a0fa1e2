/* Time and date: the time_t count, the broken-down struct tm, the time-zone
 * state and the conversions between them. */
#ifndef _TIME_H_INCLUDED
#define _TIME_H_INCLUDED
#include <_brt.h>

/* Seconds since 1970-01-01 00:00:00 UTC, 32 bits. The conversions to a
 * broken-down time read it as unsigned, so they cover 1970 to 2106. */
typedef long time_t;
/* Milliseconds since the library started. */
typedef long clock_t;

#define CLOCKS_PER_SEC 1000
#define CLK_TCK        1000

struct tm {
    int tm_sec;   /* 0-60 */
    int tm_min;   /* 0-59 */
    int tm_hour;  /* 0-23 */
    int tm_mday;  /* 1-31 */
    int tm_mon;   /* 0-11 */
    int tm_year;  /* years since 1900 */
    int tm_wday;  /* 0 = Sunday */
    int tm_yday;  /* 0-365 */
    int tm_isdst; /* > 0 daylight time, 0 standard time, < 0 unknown */
};

_BRT_BEGIN
/* The time-zone state, rewritten by every tzset: seconds to add to local
 * standard time to get UTC (positive west of Greenwich), whether the zone
 * has daylight time, and the standard and daylight names. */
_BRT_DATA(long, _timezone);
_BRT_DATA(int, _daylight);
extern _BRT_IMPORT char *_tzname[2] _BRT_VAR(_tzname);

_BRT_API(void, tzset, (void));
_BRT_API(time_t, time, (time_t *tp));
_BRT_API(time_t, mktime, (struct tm *tm));
_BRT_API(struct tm *, _localtime, (const time_t *tp, struct tm *tm));
_BRT_API(struct tm *, localtime, (const time_t *tp));
_BRT_API(struct tm *, _gmtime, (const time_t *tp, struct tm *tm));
_BRT_API(struct tm *, gmtime, (const time_t *tp));
_BRT_API(clock_t, clock, (void));
_BRT_END
#endif
