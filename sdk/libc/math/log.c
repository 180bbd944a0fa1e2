/* Logarithms: log, log2, log10, log1p and the cores they share with pow,
 * the inverse hyperbolic functions and gamma.
 *
 * x = 2^e m with m in [1, 2); bucket j of the top 8 bits of m gives a
 * short reciprocal c of m (tables.c), r = m c - 1 is exact for a double x
 * and |r| < 2^-8, and log x = e ln2 - log c + log1p(r), log1p by its
 * Taylor series to r^8 (the rest is below 2^-64 of r). The last bucket is
 * taken as 2^(e+1) times m/2, so that log x near 1 is log1p(r) alone. */
#include "libm.h"
#include "tables.h"

static const ld LN2_HI = 0xB17217F7D1CF4000p-64L;   /* 50 bits */
static const ld LN2_LO = 0xE6AF278ECE600FCCp-114L;
static const ld INV_LN2 = 0xB8AA3B295C17F0BCp-63L;
static const ld INV_LN10 = 0xDE5BD8A937287195p-65L;

/* log1p(r) - r for |r| < 2^-8, to r^8, in pairs of terms. */
static inline ld log1p_tail(ld r) {
    ld z = r * r;
    ld a = -0.5L + r * (1 / 3.0L), b = -0.25L + r * 0.2L;
    ld c = -1 / 6.0L + r * (1 / 7.0L);
    return z * (a + z * b + (z * z) * (c + z * -0.125L));
}

struct log_parts {
    int e;        /* log x = e ln2 + (t + r + tail) */
    ld t_hi, t_lo;
    ld r, tail;
};

/* x positive, finite and normal in the 80-bit format. */
static inline void log_split(ld x, struct log_parts *p) {
    ldbits b;
    b.v = x;
    int e = (b.p.se & 0x7FFF) - 16383;
    int j = (int)(b.p.m >> 55) & 0xFF;
    b.p.se = 16383;
    const struct log_entry *t = &__libm_log_table[j];
    p->e = e + (j == 255);
    p->r = b.v * t->inv - 1;
    p->t_hi = t->neg_log_hi;
    p->t_lo = t->neg_log_lo;
    p->tail = log1p_tail(p->r);
}

ld __libm_log(ld x) {
    struct log_parts p;
    log_split(x, &p);
    return (p.e * LN2_HI + p.t_hi) + (p.r + (p.tail + p.t_lo + p.e * LN2_LO));
}

ld2 __libm_log2(ld x) {
    struct log_parts p;
    log_split(x, &p);
    ld2 s = two_sum(p.e * LN2_HI, p.t_hi);
    ld2 u = two_sum(s.hi, p.r);
    ld lo = s.lo + u.lo + p.e * LN2_LO + p.t_lo + p.tail;
    return fast_two_sum(u.hi, lo);
}

/* log(x.hi + x.lo) as hi + lo for any positive normal 80-bit x.hi, with
 * m c - 1 formed exactly even for a 64-bit significand. */
ld2 __libm_log2x(ld2 x) {
    struct log_parts p;
    log_split(x.hi, &p);
    ldbits b;
    b.v = x.hi;
    b.p.se = 16383;
    const struct log_entry *t = &__libm_log_table[(int)(b.p.m >> 55) & 0xFF];
    ld2 mc = two_prod(b.v, t->inv);
    ld r = mc.hi - 1, rl = mc.lo + x.lo / x.hi;
    ld2 s = two_sum(p.e * LN2_HI, p.t_hi);
    ld2 u = two_sum(s.hi, r);
    ld lo = s.lo + u.lo + p.e * LN2_LO + p.t_lo + log1p_tail(r) + rl * (1 - r);
    return fast_two_sum(u.hi, lo);
}

/* log1p x = log u + (x - (u - 1)) / u with u = 1 + x rounded, the second
 * term putting back what the rounding of u lost. */
ld __libm_log1p(ld x) {
    if (ld_fabs(x) < 0x1p-8L)
        return x + log1p_tail(x);
    ld u = 1 + x;
    ld c = x - (u - 1);
    return __libm_log(u) + c / u;
}

/* The special cases shared by the logarithms: NaN, negative, zero, +inf.
 * Returns 1 with *r set when x is one of them. */
static inline int log_special(double x, double *r) {
    if (x > 0 && x - x == 0)
        return 0;
    if (x != x) *r = x + x;
    else if (x == 0) { errno = ERANGE; *r = -__builtin_inf(); }
    else if (x < 0) *r = libm_edom();
    else *r = x;
    return 1;
}

/* log x for x in [2^-126, 2^127): the scaling to [1, 2) is by a float
 * power of two, built from one word. */
static inline ld log_fast(double x, uint32_t hx) {
    int e = (int)(hx >> 20) - 1023;
    int j = (int)(hx >> 12) & 0xFF;
    const struct log_entry *t = &__libm_log_table[j];
    float scale = ffrom((uint32_t)(127 - e) << 23);
    ld r = ((ld)x * scale) * t->inv - 1;
    e += j == 255;
    return (e * LN2_HI + t->neg_log_hi) + (r + (log1p_tail(r) + t->neg_log_lo + e * LN2_LO));
}

/* log x as hi + lo (relative error near 2^-75) for x in [2^-126, 2^127);
 * the caller checks the range. */
ld2 __libm_log2_fast(double x) {
    uint32_t hx = (uint32_t)(dbits(x) >> 32);
    int e = (int)(hx >> 20) - 1023;
    int j = (int)(hx >> 12) & 0xFF;
    const struct log_entry *t = &__libm_log_table[j];
    float scale = ffrom((uint32_t)(127 - e) << 23);
    ld r = ((ld)x * scale) * t->inv - 1;
    e += j == 255;
    ld2 s = fast_two_sum(e * LN2_HI, t->neg_log_hi);
    ld2 u = two_sum(s.hi, r);
    ld lo = s.lo + u.lo + e * LN2_LO + t->neg_log_lo + log1p_tail(r);
    return fast_two_sum(u.hi, lo);
}

double log(double x) {
    uint32_t hx = (uint32_t)(dbits(x) >> 32);
    if (hx - 0x38100000u < 0x47E00000u - 0x38100000u) {
        unsigned short cw = libm_enter();
        LIBM_ARG(x);
        return libm_leave(cw, log_fast(x, hx));
    }
    double r;
    if (log_special(x, &r)) return r;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    return libm_leave(cw, __libm_log(x));
}

double log2(double x) {
    double r;
    if (log_special(x, &r)) return r;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    struct log_parts p;
    log_split(x, &p);
    ld v;
    if (p.e == -1) {
        /* just below 1, where e + f / ln 2 would cancel */
        ld2 l = __libm_log2(x);
        v = l.hi * INV_LN2 + l.lo * INV_LN2;
    } else {
        v = p.e + (p.t_hi + (p.r + (p.tail + p.t_lo))) * INV_LN2;
    }
    return libm_leave(cw, v);
}

double log10(double x) {
    uint32_t hx = (uint32_t)(dbits(x) >> 32);
    if (hx - 0x38100000u < 0x47E00000u - 0x38100000u) {
        unsigned short cw = libm_enter();
        LIBM_ARG(x);
        return libm_leave(cw, log_fast(x, hx) * INV_LN10);
    }
    double r;
    if (log_special(x, &r)) return r;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    return libm_leave(cw, __libm_log(x) * INV_LN10);
}

double log1p(double x) {
    if (x == 0) return x;                 /* keeps the sign of zero */
    if (x != x) return x + x;
    if (x == -1) { errno = ERANGE; return -__builtin_inf(); }
    if (x < -1) return libm_edom();
    if (x - x != 0) return x;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    return libm_leave(cw, __libm_log1p(x));
}
