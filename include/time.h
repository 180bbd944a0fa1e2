/* Time and date: the time_t count, the broken-down struct tm, the time-zone
 * state and the conversions between them. */
#ifndef _TIME_H_INCLUDED
#define _TIME_H_INCLUDED
#include <_brt_begin.h>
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

/* Date and time text. The names of days and months are fixed English
 * texts. strftime stores at most max characters and returns the number
 * stored without the NUL, or 0 (with no NUL written) when the text needs
 * max characters or more. asctime and ctime give the 26-character text
 * "Thu Dec  5 09:07:03 1996\n" in a buffer of the calling thread; the
 * forms with a buffer argument write there instead. _strdate gives
 * MM/DD/YY and _strtime HH:MM:SS (9 characters with the NUL) of the
 * current local time. jasctime and jctime give the Japanese text (code
 * page 932) in one buffer shared by the whole process. The wide forms
 * give the same characters in 16-bit units. */
_BRT_BEGIN
_BRT_API(size_t, strftime, (char *buf, size_t max, const char *fmt, const struct tm *tm));
_BRT_API(size_t, _wstrftime_ms, (wchar_t *buf, size_t max, const char *fmt, const struct tm *tm));
_BRT_API(size_t, _ustrftime_ms, (wchar_t *buf, size_t max, const char *fmt, const struct tm *tm));
_BRT_API(char *, _asctime, (const struct tm *tm, char *buf));
_BRT_API(char *, asctime, (const struct tm *tm));
_BRT_API(char *, _ctime, (const time_t *tp, char *buf));
_BRT_API(char *, ctime, (const time_t *tp));
_BRT_API(wchar_t *, __wasctime, (const struct tm *tm, wchar_t *buf));
_BRT_API(wchar_t *, _u_asctime, (const struct tm *tm, wchar_t *buf));
_BRT_API(wchar_t *, _wasctime, (const struct tm *tm));
_BRT_API(wchar_t *, _uasctime, (const struct tm *tm));
_BRT_API(wchar_t *, __wctime, (const time_t *tp, wchar_t *buf));
_BRT_API(wchar_t *, _u_ctime, (const time_t *tp, wchar_t *buf));
_BRT_API(wchar_t *, _wctime, (const time_t *tp));
_BRT_API(wchar_t *, _uctime, (const time_t *tp));
_BRT_API(char *, _strdate, (char *buf));
_BRT_API(char *, _strtime, (char *buf));
_BRT_API(wchar_t *, _wstrdate, (wchar_t *buf));
_BRT_API(wchar_t *, _ustrdate, (wchar_t *buf));
_BRT_API(wchar_t *, _wstrtime, (wchar_t *buf));
_BRT_API(wchar_t *, _ustrtime, (wchar_t *buf));
_BRT_API(char *, jasctime, (const struct tm *tm));
_BRT_API(char *, jctime, (const time_t *tp));
_BRT_END
_BRT_BEGIN
/* t1 - t0 in seconds (a function of the SDK's static library). */
_BRT_SDK(double, difftime, (time_t, time_t));
_BRT_END

/* Clocks with nanosecond fields (functions of the SDK's static library):
 * CLOCK_REALTIME counts from 1970 like time_t, CLOCK_MONOTONIC from an
 * arbitrary point and never goes back. nanosleep sleeps at least the time
 * asked, in whole milliseconds. */
struct timespec {
    time_t tv_sec;
    long tv_nsec;
};
typedef int clockid_t;
#define CLOCK_REALTIME  0
#define CLOCK_MONOTONIC 1
#define TIME_UTC        1

_BRT_BEGIN
_BRT_SDK(int, clock_gettime, (clockid_t, struct timespec *));
_BRT_SDK(int, clock_getres, (clockid_t, struct timespec *));
_BRT_SDK(int, nanosleep, (const struct timespec *, struct timespec *));
_BRT_SDK(int, timespec_get, (struct timespec *, int));
_BRT_END

#include <_brt_end.h>
#endif
