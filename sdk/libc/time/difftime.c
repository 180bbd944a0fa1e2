/* difftime: t1 - t0 in seconds. */
#include <time.h>

double difftime(time_t t1, time_t t0) {
    return (double)t1 - (double)t0;
}
