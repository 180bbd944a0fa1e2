/* ftime: the current time with milliseconds and the time zone. */
#ifndef _SYS_TIMEB_H_INCLUDED
#define _SYS_TIMEB_H_INCLUDED
#include <_brt_begin.h>
#include <time.h>

struct timeb {
    time_t time;            /* seconds since 1970-01-01 00:00:00 UTC */
    unsigned short millitm; /* milliseconds */
    short timezone;         /* minutes west of Greenwich (_timezone / 60) */
    short dstflag;          /* non-zero during daylight time */
};

_BRT_BEGIN
_BRT_API(int, ftime, (struct timeb *tb));
_BRT_END
#include <_brt_end.h>
#endif
