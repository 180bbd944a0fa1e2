/* Exponentials: exp, exp2, expm1 and the cores the other functions share.
 *
 * x = n ln2/32 + r with |r| <= ln2/64, so e^x = 2^(n div 32) 2^((n mod 32)/32)
 * e^r: the table holds 2^(j/32) as high and low part and a degree 7
 * Taylor polynomial gives e^r - 1 (the first term left out is below 2^-67
 * of the result). The subtraction of n ln2/32 is exact for its high part
 * (45 bits of ln2/32 times an n of at most 19 bits). */
#include "libm.h"
#include "tables.h"

static const ld LN2_32_HI = 0xB17217F7D1C80000p-69L;
static const ld LN2_32_LO = 0xEF35793C7673007Ep-114L;
static const ld INV_LN2_32 = 0xB8AA3B295C17F0BCp-58L;   /* 32 / ln 2 */
static const ld LN2 = 0xB17217F7D1CF79ACp-64L;

/* Past these e^x is out of the 80-bit range; any double result is then
 * infinite or zero. */
#define EXP_LIMIT 11300.0L

/* e^r - 1 for |r| <= ln2/64 (a little more). */
static inline ld expm1_poly(ld r) {
    return r + r * r * (0.5L + r * (1 / 6.0L + r * (1 / 24.0L + r * (1 / 120.0L +
           r * (1 / 720.0L + r * (1 / 5040.0L + r * (1 / 40320.0L)))))));
}

/* 2^(n/32) e^r as scale * (hi + lo). */
static inline ld scaled(int n, ld p) {
    const ld2 *t = &__libm_exp2_table[n & 31];
    return (t->hi + (t->lo + t->hi * p)) * ld_pow2(n >> 5);
}

ld __libm_exp2(ld hi, ld lo) {
    if (hi > EXP_LIMIT) return ld_pow2(16000);
    if (hi < -EXP_LIMIT) return ld_pow2(-16000);
    ld k = ld_rint(hi * INV_LN2_32);
    int n = ld_to_int(k);
    ld r = (hi - k * LN2_32_HI) - k * LN2_32_LO + lo;
    return scaled(n, expm1_poly(r));
}

ld __libm_exp(ld x) {
    return __libm_exp2(x, 0);
}

ld __libm_expm1(ld x) {
    if (x > EXP_LIMIT) return ld_pow2(16000);
    if (x < -80) return -1.0L;
    ld k = ld_rint(x * INV_LN2_32);
    if (k == 0)
        return expm1_poly(x);
    int n = ld_to_int(k);
    ld r = (x - k * LN2_32_HI) - k * LN2_32_LO;
    ld p = expm1_poly(r);
    const ld2 *t = &__libm_exp2_table[n & 31];
    ld s = ld_pow2(n >> 5);
    /* (s T - 1) + s (T_lo + T p): the first difference is exact or
     * close to it wherever the result is small. */
    return (s * t->hi - 1) + s * (t->lo + t->hi * p);
}

/* A finite argument whose result is infinite or zero overflowed or
 * underflowed. */
static inline double range_checked(double r) {
    if (r == 0 || r - r != 0)
        errno = ERANGE;
    return r;
}

double exp(double x) {
    if (x != x) return x + x;
    if (x - x != 0) return x > 0 ? x : 0.0;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    return range_checked(libm_leave(cw, __libm_exp(x)));
}

/* 2^x: x - k/32 is exact, so only its product with ln 2 rounds. */
double exp2(double x) {
    if (x != x) return x + x;
    if (x - x != 0) return x > 0 ? x : 0.0;
    if (x > 16000) x = 16000;
    if (x < -16000) x = -16000;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    ld k = ld_rint((ld)x * 32);
    ld r = ((ld)x - k * (1 / 32.0L)) * LN2;
    return range_checked(libm_leave(cw, scaled(ld_to_int(k), expm1_poly(r))));
}

double expm1(double x) {
    if (x == 0) return x;                 /* keeps the sign of zero */
    if (x != x) return x + x;
    if (x - x != 0) return x > 0 ? x : -1.0;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    double r = libm_leave(cw, __libm_expm1(x));
    if (r - r != 0)
        errno = ERANGE;
    return r;
}
