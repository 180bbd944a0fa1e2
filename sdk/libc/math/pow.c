/* pow(x, y) = e^(y log|x|) with log|x| as a high and low part (relative
 * error near 2^-75) and their product with y formed exactly, so that the
 * exponent's error stays below 2^-64 wherever the result is a finite
 * nonzero double. */
#include "exp_core.h"

/* 0: not an integer, 1: odd integer, 2: even integer. */
static int integer_kind(double y) {
    uint64_t u = dbits(y);
    int e = (int)((u >> 52) & 0x7FF) - 1023;
    if (e < 0) return (u << 1) == 0 ? 2 : 0;
    if (e >= 53) return 2;
    uint64_t m = (u & 0xFFFFFFFFFFFFFull) | (1ull << 52);
    if (m & ((1ull << (52 - e)) - 1)) return 0;
    return e == 0 ? 1 : ((m >> (52 - e)) & 1) ? 1 : 2;
}

/* x^y for x in [2^-126, 2^127) and finite y. */
static inline double pow_fast(double x, double y) {
    unsigned short cw = libm_enter();
    LIBM_ARG(x); LIBM_ARG(y);
    ld2 l = __libm_log2_fast(x);
    ld2 p = two_prod(y, l.hi);
    ld lo = p.lo + (ld)y * l.lo;
    ld r = p.hi > EXP_LIMIT ? ld_pow2(16000) : p.hi < -EXP_LIMIT ? ld_pow2(-16000)
         : exp_inline(p.hi, lo);
    double d = libm_leave(cw, r);
    uint64_t u = dbits(d);
    if ((u << 1) == 0 || (u >> 52) == 0x7FF)
        errno = ERANGE;
    return d;
}

double pow(double x, double y) {
    uint32_t hx = (uint32_t)(dbits(x) >> 32), hy = (uint32_t)(dbits(y) >> 32);
    if (hx - 0x38100000u < 0x47E00000u - 0x38100000u && (hy & 0x7FF00000) != 0x7FF00000)
        return pow_fast(x, y);
    if (y == 0 || x == 1) return 1.0;
    if (x != x || y != y) return x + y;
    if (y - y != 0) {                                   /* y infinite */
        double ax = __builtin_fabs(x);
        if (ax == 1) return 1.0;
        return (ax < 1) == (y < 0) ? __builtin_inf() : 0.0;
    }
    int yk = integer_kind(y);
    int negative = (dbits(x) >> 63) && yk == 1;
    if (x - x != 0) {                                   /* x infinite */
        double r = y > 0 ? __builtin_inf() : 0.0;
        return negative ? -r : r;
    }
    if (x == 0) {
        if (y > 0) return negative ? x : 0.0;
        errno = ERANGE;                                 /* a pole */
        return negative ? -__builtin_inf() : __builtin_inf();
    }
    if (x < 0 && yk == 0)
        return libm_edom();
    unsigned short cw = libm_enter();
    LIBM_ARG(x); LIBM_ARG(y);
    ld2 l = __libm_log2(ld_fabs(x));
    ld2 p = two_prod(y, l.hi);
    ld lo = p.lo + (ld)y * l.lo;
    ld r = p.hi > EXP_LIMIT ? ld_pow2(16000) : p.hi < -EXP_LIMIT ? ld_pow2(-16000)
         : exp_inline(p.hi, lo);
    double d = libm_leave(cw, negative ? -r : r);
    if (d == 0 || d - d != 0)
        errno = ERANGE;
    return d;
}
