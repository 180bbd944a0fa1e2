/* fmod and remainder by the coprocessor's partial remainders, which are
 * exact: each fprem (fprem1) step removes up to 63 bits of the quotient
 * and leaves C2 set until the reduction is complete. */
#include "libm.h"

static ld partial_remainder(ld x, ld y, int ieee) {
    unsigned short status;
    do {
        if (ieee)
            __asm__("fprem1\n\tfnstsw %0" : "=a"(status), "+t"(x) : "u"(y));
        else
            __asm__("fprem\n\tfnstsw %0" : "=a"(status), "+t"(x) : "u"(y));
    } while (status & 0x400);
    return x;
}

static double remainder_of(double x, double y, int ieee) {
    if (x != x || y != y)
        return x + y;
    if (y == 0 || x - x != 0)
        return libm_edom();
    if (y - y != 0)
        return ieee ? x : x;                    /* finite x, infinite y */
    ld r = partial_remainder(x, y, ieee);
    volatile double d = (double)r;              /* exact */
    return d;
}

double fmod(double x, double y) { return remainder_of(x, y, 0); }
double remainder(double x, double y) { return remainder_of(x, y, 1); }
