/* 64-bit magnitude and division; the quotient is truncated toward zero
 * and the remainder has the sign of num. */
#include <stdlib.h>

long long llabs(long long v) {
    return v < 0 ? -(unsigned long long)v : (unsigned long long)v;
}

lldiv_t lldiv(long long num, long long den) {
    lldiv_t r;
    r.quot = num / den;
    r.rem = num % den;
    return r;
}
