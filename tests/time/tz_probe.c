/* Takes the time zone from the operating system (TZ removed) and writes
 * the state, then the local times of the instants given as arguments. */
#include <stdlib.h>
#include <time.h>
#include "../programs/probe_out.h"

static void two(int v) {
    char s[3] = {(char)('0' + v / 10 % 10), (char)('0' + v % 10), 0};
    out(s);
}

int main(int argc, char **argv) {
    putenv("TZ=");
    tzset();
    out_int(_timezone);
    out(" ");
    out(_tzname[0]);
    out(" ");
    out(_tzname[1]);
    out("\n");
    for (int i = 1; i < argc; ++i) {
        time_t t = (time_t)strtoul(argv[i], 0, 10);
        struct tm *tm = localtime(&t);
        out_int(tm->tm_year + 1900);
        out("-");
        two(tm->tm_mon + 1);
        out("-");
        two(tm->tm_mday);
        out(" ");
        two(tm->tm_hour);
        out(":");
        two(tm->tm_min);
        out(":");
        two(tm->tm_sec);
        out(tm->tm_isdst ? " dst\n" : " std\n");
    }
    return 0;
}
