/* strftime with every numeric and name conversion, with a composite one
 * and with %Z, and asctime, over a spread of broken-down times. */
#include <stdlib.h>
#include <time.h>
#include "bench.h"

/* Times are generated once, before timing starts, so the loops measure formatting alone. SPREAD
   must stay a power of two, because the loops wrap their index with a mask: 255 is followed by 0
   at i = 256. */
#define SPREAD 256
static struct tm records[SPREAD];

static void setup(void) {
    unsigned s = 12345;
    for (int i = 0; i < SPREAD; ++i) {
        s = s * 1103515245u + 12345u;
        /* The remainder keeps each time before 2038, so it fits a signed 32-bit time_t too. */
        time_t t = (time_t)((s >> 1) % 2145916800u);
        /* gmtime may reuse one static result, so the structure is copied before the next call. */
        records[i] = *gmtime(&t);
    }
}

static void run_strftime(const char *fmt, long n) {
    char buf[128];
    for (long i = 0; i < n; ++i) {
        size_t len = strftime(buf, sizeof buf, fmt, &records[i & (SPREAD - 1)]);
        bench_sink += len + (unsigned char)buf[0];
    }
}

static void bench_fields(void *ctx, long n) {
    (void)ctx;
    run_strftime("%Y-%m-%d %H:%M:%S %j %U %W %a %B %p", n);
}

static void bench_composite(void *ctx, long n) {
    (void)ctx;
    run_strftime("%c", n);
}

static void bench_zone(void *ctx, long n) {
    (void)ctx;
    run_strftime("%H:%M %Z", n);
}

static void bench_asctime(void *ctx, long n) {
    (void)ctx;
    for (long i = 0; i < n; ++i) {
        char *s = asctime(&records[i & (SPREAD - 1)]);
        /* Index 8 is the tens place of the day, a digit or a space. */
        bench_sink += (unsigned char)s[8];
    }
}

int main(void) {
    static char tz[] = "TZ=EST5EDT";
    putenv(tz);
    /* Reads the new TZ value before any formatting asks for a zone name. */
    tzset();
    setup();
    bench_run("strftime_fields", bench_fields, 0);
    bench_run("strftime_composite", bench_composite, 0);
    bench_run("strftime_zone", bench_zone, 0);
    bench_run("asctime", bench_asctime, 0);
    return 0;
}
