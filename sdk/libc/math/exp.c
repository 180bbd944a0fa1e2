/* Exponentials: exp, exp2, expm1 and the cores the other functions share
 * (the method is in exp_core.h). */
#include "exp_core.h"

static const ld LN2 = 0xB17217F7D1CF79ACp-64L;

ld __libm_exp2(ld hi, ld lo) {
    if (hi > EXP_LIMIT) return ld_pow2(16000);
    if (hi < -EXP_LIMIT) return ld_pow2(-16000);
    return exp_inline(hi, lo);
}

ld __libm_exp(ld x) {
    return __libm_exp2(x, 0);
}

/* e^r - 1 to r^8 for |r| <= ln2/256: the degree 5 polynomial of exp is
 * accurate against 1, this one against e^r - 1 itself. */
static inline ld expm1_poly(ld r) {
    ld z = r * r;
    ld a = 0.5L + r * (1 / 6.0L), b = 1 / 24.0L + r * (1 / 120.0L);
    ld c = 1 / 720.0L + r * (1 / 5040.0L);
    return r + z * (a + z * b + (z * z) * (c + z * (1 / 40320.0L)));
}

ld __libm_expm1(ld x) {
    if (x > EXP_LIMIT) return ld_pow2(16000);
    if (x < -80) return -1.0L;
    ld k = (x * INV_LN2_128 + ROUND_SHIFT) - ROUND_SHIFT;
    if (k == 0)
        return expm1_poly(x);
    int n = ld_to_int(k);
    ld r = (x - k * LN2_128_HI) - k * LN2_128_LO;
    ld p = expm1_poly(r);
    const ld2 *t = &__libm_exp2_table[n & 127];
    ld s = ld_pow2(n >> 7);
    /* (s T - 1) + s (T_lo + T p): the first difference is exact or
     * close to it wherever the result is small. */
    return (s * t->hi - 1) + s * (t->lo + t->hi * p);
}

/* The high word of a double, read in place. */
static inline uint32_t high_word(double x) {
    return (uint32_t)(dbits(x) >> 32);
}

/* A finite argument whose result is infinite or zero overflowed or
 * underflowed. */
static inline double range_checked(double r) {
    if (r == 0 || r - r != 0)
        errno = ERANGE;
    return r;
}

double exp(double x) {
    uint32_t ax = high_word(x) & 0x7FFFFFFF;
    if (ax >= 0x40862E42) {                 /* |x| >= 709.78, inf or NaN */
        if (x != x) return x + x;
        if (x - x != 0) return x > 0 ? x : 0.0;
        unsigned short cw = libm_enter();
        LIBM_ARG(x);
        return range_checked(libm_leave(cw, __libm_exp(x)));
    }
    /* The result is a normal number or a subnormal far from zero. */
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    return libm_leave(cw, exp_inline(x, 0));
}

/* 2^x: x - k/128 is exact, so only its product with ln 2 rounds. */
double exp2(double x) {
    if (x != x) return x + x;
    if (x - x != 0) return x > 0 ? x : 0.0;
    if (x > 16000) x = 16000;
    if (x < -16000) x = -16000;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    ld k = ((ld)x * 128 + ROUND_SHIFT) - ROUND_SHIFT;
    ld r = ((ld)x - k * (1 / 128.0L)) * LN2;
    int n = ld_to_int(k);
    const ld2 *t = &__libm_exp2_table[n & 127];
    ld p = exp_poly(r);
    ld v = (t->hi + (t->lo + t->hi * p)) * ld_pow2(n >> 7);
    return range_checked(libm_leave(cw, v));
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
