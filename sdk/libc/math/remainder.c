/* fmod and remainder by the coprocessor's partial remainders, which are
 * exact (libm_partial_remainder). */
#include "libm.h"

static double remainder_of(double x, double y, int ieee) {
    if (x != x || y != y)
        return x + y;
    if (y == 0 || x - x != 0)
        return libm_edom();
    if (y - y != 0)
        return ieee ? x : x;                    /* finite x, infinite y */
    ld r = libm_partial_remainder(x, y, ieee, 0);
    volatile double d = (double)r;              /* exact */
    return d;
}

double fmod(double x, double y) { return remainder_of(x, y, 0); }
double remainder(double x, double y) { return remainder_of(x, y, 1); }
