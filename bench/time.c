/* gmtime, localtime and mktime over instants spread from 1970 to 2037, in
 * the zone EST5EDT (set in the environment by each build the same way). */
#include <stdlib.h>
#include <time.h>
#include "bench.h"

/* Fills a table of instants and their UTC fields once, after the zone is set, then lets three
   loops walk it in turn. The size must stay a power of two because the loops wrap their index with
   a mask. */
#define SPREAD 1024
static time_t instants[SPREAD];
static struct tm records[SPREAD];

static void setup(void) {
    unsigned s = 12345;
    for (int i = 0; i < SPREAD; ++i) {
        s = s * 1103515245u + 12345u;
        /* The result is at most 2,145,916,799, the last second of 2037 in UTC, which fits a signed
           32-bit time_t. */
        instants[i] = (time_t)((s >> 1) % 2145916800u);
        records[i] = *gmtime(&instants[i]);
        /* Makes mktime work out daylight saving itself, as it takes these UTC fields for local
           time. */
        records[i].tm_isdst = -1;
    }
}

static void bench_gmtime(void *ctx, long n) {
    (void)ctx;
    for (long i = 0; i < n; ++i) {
        struct tm *t = gmtime(&instants[i & (SPREAD - 1)]);
        bench_sink += (unsigned long)t->tm_mday;
    }
}

static void bench_localtime(void *ctx, long n) {
    (void)ctx;
    for (long i = 0; i < n; ++i) {
        struct tm *t = localtime(&instants[i & (SPREAD - 1)]);
        bench_sink += (unsigned long)t->tm_hour;
    }
}

static void bench_mktime(void *ctx, long n) {
    (void)ctx;
    for (long i = 0; i < n; ++i) {
        /* mktime normalises the record it is given, so a copy keeps the table the same for every
           pass. */
        struct tm t = records[i & (SPREAD - 1)];
        bench_sink += (unsigned long)mktime(&t);
    }
}

int main(void) {
    static char tz[] = "TZ=EST5EDT";
    putenv(tz);
    tzset();
    setup();
    bench_run("time_gmtime", bench_gmtime, 0);
    bench_run("time_localtime", bench_localtime, 0);
    bench_run("time_mktime", bench_mktime, 0);
    return 0;
}
