/* The arguments of the differential math tests, shared by the program that
 * computes brimrt's results (built with brimcc, run under Wine) and the
 * native program that compares them with the host library's references.
 * Both build the same arguments from the same pseudo-random sequence: the
 * few floating operations involved are exact or rounded to double in the
 * same way on both sides. */
#ifndef MATH_CASES_H
#define MATH_CASES_H

#include <stdint.h>
#include <string.h>

/* What a function takes and returns. */
enum kind {
    D_D,      /* double f(double) */
    D_DD,     /* double f(double, double) */
    D_DDD,    /* double f(double, double, double) */
    D_DI,     /* double f(double, int) */
    I_D,      /* int f(double) */
    L_D,      /* long f(double) */
    LL_D,     /* long long f(double) */
    D_FREXP,  /* double f(double, int *) */
    D_MODF,   /* double f(double, double *) */
    F_F,      /* float f(float) */
    F_FF,     /* float f(float, float) */
    F_FFF     /* float f(float, float, float) */
};

/* Where random arguments come from: uniform in [lo, hi] (when lo < hi)
 * and uniform in the binary exponent between emin and emax (when emin <=
 * emax), with both signs unless positive is set. */
struct domain {
    double lo, hi;
    int emin, emax, positive;
};

#define FULL    { 0, 0, -1074, 1023, 0 }
#define FULLPOS { 0, 0, -1074, 1023, 1 }
#define LIN(a, b) { a, b, 1, 0, 0 }
#define DOM(a, b, e0, e1, pos) { a, b, e0, e1, pos }

/* name, kind, argument domains, bound in ulps (0: the exact result). The
 * reference side binds each name to its references. */
#define MATH_FUNCTIONS(X) \
    X(sin,   D_D, DOM(-10, 10, -1074, 1023, 0), FULL, 1) \
    X(cos,   D_D, DOM(-10, 10, -1074, 1023, 0), FULL, 1) \
    X(tan,   D_D, DOM(-10, 10, -1074, 1023, 0), FULL, 1) \
    X(asin,  D_D, DOM(-1, 1, -1074, 0, 0), FULL, 1) \
    X(acos,  D_D, DOM(-1, 1, -1074, 0, 0), FULL, 1) \
    X(atan,  D_D, DOM(-10, 10, -1074, 1023, 0), FULL, 1) \
    X(atan2, D_DD, DOM(-10, 10, -1074, 1023, 0), DOM(-10, 10, -1074, 1023, 0), 1) \
    X(exp,   D_D, DOM(-746, 710, -1074, 10, 0), FULL, 1) \
    X(exp2,  D_D, DOM(-1076, 1025, -1074, 11, 0), FULL, 1) \
    X(expm1, D_D, DOM(-40, 710, -1074, 10, 0), FULL, 1) \
    X(log,   D_D, DOM(0, 4, -1074, 1023, 1), FULL, 1) \
    X(log2,  D_D, DOM(0, 4, -1074, 1023, 1), FULL, 1) \
    X(log10, D_D, DOM(0, 4, -1074, 1023, 1), FULL, 1) \
    X(log1p, D_D, DOM(-1, 4, -1074, 1023, 1), FULL, 1) \
    X(pow,   D_DD, DOM(0, 4, -1074, 1023, 0), DOM(-60, 60, -1074, 11, 0), 1) \
    X(sinh,  D_D, DOM(-20, 20, -1074, 10, 0), FULL, 1) \
    X(cosh,  D_D, DOM(-20, 20, -1074, 10, 0), FULL, 1) \
    X(tanh,  D_D, DOM(-20, 20, -1074, 6, 0), FULL, 1) \
    X(asinh, D_D, DOM(-10, 10, -1074, 1023, 0), FULL, 1) \
    X(acosh, D_D, DOM(1, 10, 0, 1023, 1), FULL, 1) \
    X(atanh, D_D, DOM(-1, 1, -1074, 0, 0), FULL, 1) \
    X(cbrt,  D_D, DOM(-10, 10, -1074, 1023, 0), FULL, 1) \
    X(hypot, D_DD, DOM(-10, 10, -1074, 1023, 0), DOM(-10, 10, -1074, 1023, 0), 1) \
    X(erf,   D_D, DOM(-6, 6, -1074, 5, 0), FULL, 1) \
    X(erfc,  D_D, DOM(-6, 28, -1074, 5, 0), FULL, 1) \
    X(tgamma, D_D, DOM(-180, 172, -1074, 8, 0), FULL, 1) \
    X(lgamma, D_D, DOM(-100, 100, -1074, 1023, 0), FULL, 1) \
    X(sqrt,  D_D, DOM(0, 4, -1074, 1023, 1), FULL, 0) \
    X(fabs,  D_D, DOM(-10, 10, -1074, 1023, 0), FULL, 0) \
    X(floor, D_D, DOM(-100, 100, -1074, 1023, 0), FULL, 0) \
    X(ceil,  D_D, DOM(-100, 100, -1074, 1023, 0), FULL, 0) \
    X(trunc, D_D, DOM(-100, 100, -1074, 1023, 0), FULL, 0) \
    X(round, D_D, DOM(-100, 100, -1074, 1023, 0), FULL, 0) \
    X(rint,  D_D, DOM(-100, 100, -1074, 1023, 0), FULL, 0) \
    X(nearbyint, D_D, DOM(-100, 100, -1074, 1023, 0), FULL, 0) \
    X(logb,  D_D, FULL, FULL, 0) \
    X(fmod,  D_DD, DOM(-10, 10, -1074, 1023, 0), DOM(-10, 10, -1074, 1023, 0), 0) \
    X(remainder, D_DD, DOM(-10, 10, -1074, 1023, 0), DOM(-10, 10, -1074, 1023, 0), 0) \
    X(copysign, D_DD, DOM(-10, 10, -1074, 1023, 0), DOM(-10, 10, -1074, 1023, 0), 0) \
    X(fmin,  D_DD, DOM(-10, 10, -1074, 1023, 0), DOM(-10, 10, -1074, 1023, 0), 0) \
    X(fmax,  D_DD, DOM(-10, 10, -1074, 1023, 0), DOM(-10, 10, -1074, 1023, 0), 0) \
    X(fdim,  D_DD, DOM(-10, 10, -1074, 1023, 0), DOM(-10, 10, -1074, 1023, 0), 1) \
    X(nextafter, D_DD, DOM(-10, 10, -1074, 1023, 0), DOM(-10, 10, -1074, 1023, 0), 0) \
    X(fma,   D_DDD, DOM(-10, 10, -1074, 1023, 0), DOM(-10, 10, -600, 600, 0), 0) \
    X(ldexp, D_DI, FULL, LIN(-2200, 2200), 0) \
    X(scalbn, D_DI, FULL, LIN(-2200, 2200), 0) \
    X(frexp, D_FREXP, FULL, FULL, 0) \
    X(modf,  D_MODF, DOM(-100, 100, -1074, 1023, 0), FULL, 0) \
    X(ilogb, I_D, FULL, FULL, 0) \
    X(lrint, L_D, DOM(-1e6, 1e6, -1074, 30, 0), FULL, 0) \
    X(lround, L_D, DOM(-1e6, 1e6, -1074, 30, 0), FULL, 0) \
    X(llrint, LL_D, DOM(-1e6, 1e6, -1074, 62, 0), FULL, 0) \
    X(llround, LL_D, DOM(-1e6, 1e6, -1074, 62, 0), FULL, 0) \
    X(sinf,  F_F, DOM(-10, 10, -149, 127, 0), FULL, 1) \
    X(cosf,  F_F, DOM(-10, 10, -149, 127, 0), FULL, 1) \
    X(tanf,  F_F, DOM(-10, 10, -149, 127, 0), FULL, 1) \
    X(asinf, F_F, DOM(-1, 1, -149, 0, 0), FULL, 1) \
    X(acosf, F_F, DOM(-1, 1, -149, 0, 0), FULL, 1) \
    X(atanf, F_F, DOM(-10, 10, -149, 127, 0), FULL, 1) \
    X(atan2f, F_FF, DOM(-10, 10, -149, 127, 0), DOM(-10, 10, -149, 127, 0), 1) \
    X(expf,  F_F, DOM(-104, 89, -149, 7, 0), FULL, 1) \
    X(logf,  F_F, DOM(0, 4, -149, 127, 1), FULL, 1) \
    X(log10f, F_F, DOM(0, 4, -149, 127, 1), FULL, 1) \
    X(powf,  F_FF, DOM(0, 4, -149, 127, 0), DOM(-30, 30, -149, 8, 0), 1) \
    X(sinhf, F_F, DOM(-20, 20, -149, 7, 0), FULL, 1) \
    X(coshf, F_F, DOM(-20, 20, -149, 7, 0), FULL, 1) \
    X(tanhf, F_F, DOM(-20, 20, -149, 5, 0), FULL, 1) \
    X(sqrtf, F_F, DOM(0, 4, -149, 127, 1), FULL, 0) \
    X(fabsf, F_F, DOM(-10, 10, -149, 127, 0), FULL, 0) \
    X(floorf, F_F, DOM(-100, 100, -149, 127, 0), FULL, 0) \
    X(ceilf, F_F, DOM(-100, 100, -149, 127, 0), FULL, 0) \
    X(fmodf, F_FF, DOM(-10, 10, -149, 127, 0), DOM(-10, 10, -149, 127, 0), 0) \
    X(exp2f, F_F, DOM(-150, 128, -149, 7, 0), FULL, 1) \
    X(expm1f, F_F, DOM(-20, 89, -149, 7, 0), FULL, 1) \
    X(log2f, F_F, DOM(0, 4, -149, 127, 1), FULL, 1) \
    X(log1pf, F_F, DOM(-1, 4, -149, 127, 1), FULL, 1) \
    X(asinhf, F_F, DOM(-10, 10, -149, 127, 0), FULL, 1) \
    X(acoshf, F_F, DOM(1, 10, 0, 127, 1), FULL, 1) \
    X(atanhf, F_F, DOM(-1, 1, -149, 0, 0), FULL, 1) \
    X(cbrtf, F_F, DOM(-10, 10, -149, 127, 0), FULL, 1) \
    X(hypotf, F_FF, DOM(-10, 10, -149, 127, 0), DOM(-10, 10, -149, 127, 0), 1) \
    X(erff,  F_F, DOM(-4, 4, -149, 3, 0), FULL, 1) \
    X(erfcf, F_F, DOM(-4, 11, -149, 4, 0), FULL, 1) \
    X(tgammaf, F_F, DOM(-40, 36, -149, 6, 0), FULL, 1) \
    X(lgammaf, F_F, DOM(-40, 40, -149, 127, 0), FULL, 1) \
    X(roundf, F_F, DOM(-100, 100, -149, 127, 0), FULL, 0) \
    X(truncf, F_F, DOM(-100, 100, -149, 127, 0), FULL, 0) \
    X(rintf, F_F, DOM(-100, 100, -149, 127, 0), FULL, 0) \
    X(fmaf,  F_FFF, DOM(-10, 10, -149, 127, 0), DOM(-10, 10, -75, 75, 0), 0)

/* Values every function meets, beside its random arguments. */
static const uint64_t math_specials[] = {
    0x0000000000000000ull, 0x7FF0000000000000ull, 0x7FF8000000000000ull,
    0x0000000000000001ull, 0x000FFFFFFFFFFFFFull, 0x0010000000000000ull,
    0x7FEFFFFFFFFFFFFFull, 0x3FF0000000000000ull, 0x3FE0000000000000ull,
    0x4000000000000000ull, 0x4008000000000000ull, 0x4024000000000000ull,
    0x400921FB54442D18ull, 0x3FF921FB54442D18ull, 0x3FE921FB54442D18ull,
    0x44B52D02C7E14AF6ull, /* 1e22 */
    0x40862E42FEFA39EFull, /* exp overflow threshold */
    0x408633CE8FB9F87Dull, /* exp underflow to zero */
    0x4086300000000000ull, 0x3C90000000000000ull, 0x3E10000000000000ull,
    0x3FB999999999999Aull, 0x4059000000000000ull, 0x4202A05F20000000ull,
    0x7E37E43C8800759Cull, 0x01A56E1FC2F8F359ull, /* 1e300, 1e-300 */
    0x3FEFFFFFFFFFFFFFull, 0x3FF0000000000001ull, 0x4065800000000000ull,
    0x7FF0000000000001ull, /* a signalling NaN */
    0x4330000000000000ull, 0x4330000000000001ull, 0x3FF8000000000000ull,
    0x4004000000000000ull, 0x40C5000000000000ull,
};
#define MATH_NSPECIALS ((int)(sizeof math_specials / sizeof math_specials[0]))

static inline double case_from_bits(uint64_t u) {
    double d;
    memcpy(&d, &u, sizeof d);
    return d;
}

/* The splitmix64 sequence, seeded from the function's name. */
struct case_rng { uint64_t s; };

static inline uint64_t case_next(struct case_rng *r) {
    uint64_t z = (r->s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

static inline void case_seed(struct case_rng *r, const char *name, int which) {
    uint64_t h = 1469598103934665603ull + (uint64_t)which;
    while (*name) h = (h ^ (unsigned char)*name++) * 1099511628211ull;
    r->s = h;
}

static inline double case_random(struct case_rng *r, const struct domain *d) {
    uint64_t u = case_next(r);
    int mode = (int)(u & 7);
    u >>= 3;
    int lin = d->lo < d->hi, logr = d->emin <= d->emax;
    if (mode == 7 || (!lin && !logr)) {                /* any bits at all */
        return case_from_bits(case_next(r));
    }
    if (lin && (mode < 4 || !logr)) {
        volatile double t = (double)(int64_t)(u >> 8) * 0x1p-53;
        volatile double w = d->hi - d->lo;
        volatile double p = w * t;
        volatile double x = d->lo + p;
        return x;
    }
    int span = d->emax - d->emin + 1;
    int e = d->emin + (int)((u >> 32) % (uint64_t)span);
    uint64_t m = case_next(r) & 0xFFFFFFFFFFFFFull;
    uint64_t bits;
    if (e < -1022) {                                   /* subnormal */
        bits = (m | (1ull << 52)) >> (-1022 - e);
    } else {
        bits = ((uint64_t)(e + 1023) << 52) | m;
    }
    if (!d->positive && (u & 1))
        bits |= 1ull << 63;
    return case_from_bits(bits);
}

/* Argument `which` (0, 1, 2) of case i: the special values (every
 * combination of them for two and three arguments) come first. */
struct case_gen {
    struct case_rng rng[3];
    int arity;
};

static inline int case_special_count(int arity) {
    int n = 2 * MATH_NSPECIALS;
    if (arity == 2) return n * n;
    if (arity == 3) return 20 * 20 * 20;
    return n;
}

static inline double case_special(int k) {
    double v = case_from_bits(math_specials[k >> 1]);
    return (k & 1) ? -v : v;
}

static inline void case_args(struct case_gen *g, const struct domain *doms, int i, double *args) {
    int ns = case_special_count(g->arity);
    if (i < ns) {
        int n = 2 * MATH_NSPECIALS;
        if (g->arity == 1) {
            args[0] = case_special(i);
        } else if (g->arity == 2) {
            args[0] = case_special(i / n);
            args[1] = case_special(i % n);
        } else {
            args[0] = case_special(i / 400);
            args[1] = case_special(i / 20 % 20);
            args[2] = case_special(i % 20);
        }
        return;
    }
    for (int k = 0; k < g->arity; ++k)
        args[k] = case_random(&g->rng[k], &doms[k]);
}

static inline int kind_arity(enum kind k) {
    return k == D_DD || k == D_DI || k == F_FF ? 2 : k == D_DDD || k == F_FFF ? 3 : 1;
}

static inline void case_start(struct case_gen *g, const char *name, enum kind k) {
    g->arity = kind_arity(k);
    for (int w = 0; w < 3; ++w)
        case_seed(&g->rng[w], name, w);
}

/* The int argument of D_DI functions. */
static inline int case_int_arg(double v) {
    if (v != v) return 0;
    if (v > 3000) return 3000;
    if (v < -3000) return -3000;
    return (int)v;
}

#endif
