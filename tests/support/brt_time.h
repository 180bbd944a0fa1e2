// The time functions of brimrt.dll, through their exported names. brimrt's
// time_t is 32 bits (the toolchain's is not), so it is brt_time_t here;
// struct tm has the same nine int fields in both.
#pragma once
#include <ctime>

using brt_time_t = long;

struct brt_timeb {
    brt_time_t time;
    unsigned short millitm;
    short timezone;
    short dstflag;
};

extern "C" {
void tzset_(void);
brt_time_t time_(brt_time_t *);
brt_time_t mktime_(struct tm *);
struct tm *_localtime_(const brt_time_t *, struct tm *);
struct tm *localtime_(const brt_time_t *);
struct tm *_gmtime_(const brt_time_t *, struct tm *);
struct tm *gmtime_(const brt_time_t *);
int ftime_(brt_timeb *);
long clock_(void);
__declspec(dllimport) extern long brt_timezone __asm__("__timezone");
__declspec(dllimport) extern int brt_daylight __asm__("__daylight");
__declspec(dllimport) extern char *brt_tzname[2] __asm__("__tzname");
}
