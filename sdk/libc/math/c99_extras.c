/* The remaining C99 functions the C++ library's <cmath> names: remquo
 * (the remainder with the low bits of its quotient), nexttoward (the
 * neighbour towards a long double) and scalbln (scalbn with a long
 * exponent). */
#include "libm.h"

/* The coprocessor's partial remainder leaves the low three bits of the
 * quotient in C0, C3 and C1 once it is complete. */
static ld remainder_and_quotient(ld x, ld y, int *quo) {
    *quo = 0;
    if (x != x || y != y) return x + y;
    if (y == 0 || x - x != 0) {
        errno = EDOM;
        return __builtin_nanl("");
    }
    if (y - y != 0) return x;
    unsigned short status;
    ld r = libm_partial_remainder(x, y, 1, &status);
    int bits = ((status >> 8) & 1) << 2 | ((status >> 14) & 1) << 1 | ((status >> 9) & 1);
    *quo = (x < 0) != (y < 0) ? -bits : bits;
    return r;
}

long double remquol(long double x, long double y, int *quo) { return remainder_and_quotient(x, y, quo); }
/* The remainder of doubles (and floats) is exact in any wider format. */
double remquo(double x, double y, int *quo) {
    volatile double r = (double)remainder_and_quotient(x, y, quo);
    return r;
}
float remquof(float x, float y, int *quo) {
    volatile float r = (float)remainder_and_quotient(x, y, quo);
    return r;
}

double nexttoward(double x, long double y) {
    if (x != x || y != y) return (double)(x + y);
    if ((ld)x == y) return (double)y;
    return nextafter(x, (ld)x < y ? __builtin_inf() : -__builtin_inf());
}
float nexttowardf(float x, long double y) {
    if (x != x || y != y) return (float)(x + y);
    if ((ld)x == y) return (float)y;
    return nextafterf(x, (ld)x < y ? __builtin_inff() : -__builtin_inff());
}
long double nexttowardl(long double x, long double y) { return nextafterl(x, y); }

/* long has the width of int here. */
double scalbln(double x, long n) { return scalbn(x, (int)n); }
float scalblnf(float x, long n) { return scalbnf(x, (int)n); }
long double scalblnl(long double x, long n) { return scalbnl(x, (int)n); }
