/* Exponent and significand: frexp, ldexp, scalbn, ilogb, logb, modf. */
#include "libm.h"
#include <limits.h>

/* Takes doubles apart and rescales them, mostly by reading and editing the exponent field of their
   bits. Zero, subnormal, infinite and NaN inputs have field values of their own and are handled
   apart. scalbn multiplies in the 80-bit format instead, and logb gets its finite results from
   ilogb. */
double frexp(double x, int *exp) {
    uint64_t u = dbits(x);
    int e = (int)((u >> 52) & 0x7FF);
    if (e == 0) {
        if ((u << 1) == 0) {
            *exp = 0;
            return x;
        }
        /* 2^-1074 becomes 2^-1010, field 13; then e = -51 and *exp = -1073, with 0.5 returned. */
        u = dbits(x * 0x1p64);                 /* a subnormal: normalise */
        e = (int)((u >> 52) & 0x7FF) - 64;
    } else if (e == 0x7FF) {
        *exp = 0;
        return x + x;
    }
    *exp = e - 1022;
    return dfrom((u & ~(0x7FFull << 52)) | (1022ull << 52));
}

/* x * 2^n is exact in the 80-bit format; the store to double is the one
 * rounding, correct also for a subnormal result. */
double scalbn(double x, int n) {
    uint64_t u = dbits(x);
    if ((u << 1) == 0 || ((u >> 52) & 0x7FF) == 0x7FF)
        return x + x;
    /* Keeps 2^n within the 80-bit range; 3000 still exceeds the whole span of double exponents, so
       the result is unchanged. */
    if (n > 3000) n = 3000;
    if (n < -3000) n = -3000;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    double r = libm_leave(cw, (ld)x * ld_pow2(n));
    if (r == 0 || r - r != 0)
        errno = ERANGE;
    return r;
}

double ldexp(double x, int n) { return scalbn(x, n); }

int ilogb(double x) {
    uint64_t u = dbits(x);
    int e = (int)((u >> 52) & 0x7FF);
    if (e == 0) {
        if ((u << 1) == 0) {
            errno = EDOM;
            return FP_ILOGB0;
        }
        /* The fraction starts at bit 63; 2^-1074 needs 51 shifts, taking e from -1023 to -1074. */
        uint64_t m = u << 12;
        e = -1023;
        while (!(m >> 63)) {
            m <<= 1;
            --e;
        }
        return e;
    }
    if (e == 0x7FF) {
        errno = EDOM;
        return (u << 12) ? FP_ILOGBNAN : INT_MAX;
    }
    return e - 1023;
}

double logb(double x) {
    uint64_t u = dbits(x);
    if ((u << 1) == 0) {
        errno = ERANGE;
        return -__builtin_inf();
    }
    if (((u >> 52) & 0x7FF) == 0x7FF)
        return x * x;
    int saved = errno;
    double r = (double)ilogb(x);
    errno = saved;
    return r;
}

double modf(double x, double *ipart) {
    uint64_t u = dbits(x);
    int e = (int)((u >> 52) & 0x7FF) - 1023;
    if (e >= 52) {
        *ipart = x;
        if (e == 1024 && (u << 12))
            return x;                           /* NaN */
        return dfrom(u & (1ull << 63));         /* +-0 with x's sign */
    }
    if (e < 0) {
        *ipart = dfrom(u & (1ull << 63));
        return x;
    }
    /* Masks the 52 - e bits below the units place: 2.5 has e = 1 and splits into 2 and 0.5. */
    uint64_t frac = (1ull << (52 - e)) - 1;
    double i = dfrom(u & ~frac);
    *ipart = i;
    /* For -2.0, x - i would give +0; this returns -0. */
    if ((u & frac) == 0)
        return dfrom(u & (1ull << 63));
    return x - i;                               /* exact */
}
