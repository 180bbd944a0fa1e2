/* errno and the classification macros as a whole program sees them:
 * domain errors give EDOM and a NaN, overflow, underflow to zero and
 * poles give ERANGE, and results that are fine leave errno alone. */
#include <errno.h>
#include <float.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

static int failures;

/* Doubles are shown by their bits: the program links no floating-point
 * text conversion. */
static unsigned long long bits_of(double d) {
    unsigned long long u;
    memcpy(&u, &d, sizeof u);
    return u;
}

static void expect(const char *what, double got, int is_nan, double want, int want_errno) {
    int e = errno;
    int ok = is_nan ? isnan(got) : (got == want && signbit(got) == signbit(want));
    if (!ok || e != want_errno) {
        printf("FAIL %s: got %08lx%08lx errno %d, want %08lx%08lx errno %d\n", what,
               (unsigned long)(bits_of(got) >> 32), (unsigned long)bits_of(got), e,
               (unsigned long)(bits_of(want) >> 32), (unsigned long)bits_of(want), want_errno);
        ++failures;
    }
}

#define CHECK(call, is_nan, want, want_errno) \
    do { errno = 0; double r_ = (call); expect(#call, r_, is_nan, want, want_errno); } while (0)

/* volatile, so that the compiler neither folds nor rewrites the calls */
static volatile double zero = 0, one = 1, two = 2, big = 1000, tiny = 1e-300;
static volatile double e22 = 1e22, e300 = 1e300;
/* the compiler expands sqrt itself; this reaches the library's */
static double (*volatile library_sqrt)(double) = sqrt;
static volatile long double half_l = 0.5L, two_l = 2.0L;

int main(void) {
    /* domain errors */
    CHECK(sqrt(-one), 1, 0, EDOM);
    CHECK(log(-one), 1, 0, EDOM);
    CHECK(log10(-two), 1, 0, EDOM);
    CHECK(acos(two), 1, 0, EDOM);
    CHECK(asin(-two), 1, 0, EDOM);
    CHECK(pow(-two, 0.5), 1, 0, EDOM);
    CHECK(fmod(one, zero), 1, 0, EDOM);
    CHECK(sin(HUGE_VAL), 1, 0, EDOM);
    CHECK(acosh(0.5), 1, 0, EDOM);
    CHECK(tgamma(-two), 1, 0, EDOM);
    /* overflow */
    CHECK(exp(big), 0, HUGE_VAL, ERANGE);
    CHECK(pow(10, 400), 0, HUGE_VAL, ERANGE);
    CHECK(pow(-10, 401), 0, -HUGE_VAL, ERANGE);
    CHECK(cosh(big), 0, HUGE_VAL, ERANGE);
    CHECK(ldexp(one, 2000), 0, HUGE_VAL, ERANGE);
    CHECK(tgamma(200), 0, HUGE_VAL, ERANGE);
    /* underflow to zero */
    CHECK(exp(-big), 0, 0, ERANGE);
    CHECK(pow(tiny, two), 0, 0, ERANGE);
    CHECK(ldexp(one, -2000), 0, 0, ERANGE);
    CHECK(erfc(30), 0, 0, ERANGE);
    /* poles */
    CHECK(log(zero), 0, -HUGE_VAL, ERANGE);
    CHECK(pow(zero, -one), 0, HUGE_VAL, ERANGE);
    CHECK(atanh(one), 0, HUGE_VAL, ERANGE);
    CHECK(lgamma(zero), 0, HUGE_VAL, ERANGE);
    /* results in range leave errno alone */
    CHECK(sqrt(4), 0, 2, 0);
    CHECK(pow(two, 10), 0, 1024, 0);
    CHECK(exp(zero), 0, 1, 0);
    CHECK(log(one), 0, 0, 0);
    CHECK(sin(-zero), 0, -0.0, 0);
    CHECK(fmod(5.5, 2), 0, 1.5, 0);
    /* huge arguments of the trigonometric functions, reduced exactly */
    CHECK(sin(e22), 0, -0x1.b453ab76bf397p-1, 0);
    CHECK(cos(e22), 0, 0x1.0be2cef01c8f4p-1, 0);
    CHECK(tan(e300), 0, 0x1.6be411f37ac77p+0, 0);
    /* the long double forms of the inexact functions are the double ones */
    if (sinl(half_l) != sin(0.5) || expl(half_l) != exp(0.5) || powl(two_l, half_l) != pow(2.0, 0.5)) {
        printf("FAIL long double forms\n");
        ++failures;
    }
    /* the exact long double functions work on all 64 bits (the constants
     * are folded by the compiler: the program's own long double arithmetic
     * runs at 53-bit precision) */
    {
        volatile long double big = 0x1p60L + 0.5L, odd = 0x1p62L + 3, half = 0.5L, neg = -0x1p60L - 0.5L;
        if (floorl(big) != 0x1p60L || ceill(big) != 0x1p60L + 1 || truncl(neg) != -0x1p60L ||
            roundl(big) != 0x1p60L + 1 || roundl(neg) != -0x1p60L - 1 || rintl(big) != 0x1p60L ||
            fmodl(odd, 2) != 1 || remainderl(odd, 4) != -1 ||
            sqrtl(two_l) != 0xB504F333F9DE6484p-63L || ldexpl(half, 16000) != 0x1p15999L ||
            copysignl(big, -1) != neg || fminl(big, half) != half || fmaxl(big, half) != big) {
            printf("FAIL exact long double functions\n");
            ++failures;
        }
        long double ip;
        int e;
        if (nextafterl(1.0L, 2.0L) != 1.0L + 0x1p-63L || nextafterl(1.0L, 0.0L) != 1.0L - 0x1p-64L ||
            llrintl(odd) != (1ll << 62) + 3 || llroundl(big) != (1ll << 60) + 1 || ilogbl(big) != 60 ||
            fdiml(odd, 1.0L) != 0x1p62L + 2) {
            printf("FAIL long double neighbours, conversions or fdiml\n");
            ++failures;
        }
        if (modfl(big, &ip) != 0.5L || ip != 0x1p60L || frexpl(big, &e) != 0.5L + 0x1p-62L || e != 61) {
            printf("FAIL modfl or frexpl\n");
            ++failures;
        }
    }
    /* fma rounds once: x y lands exactly half-way between two results and
     * only the tiny addend decides the direction */
    {
        volatile double a = 1 + 0x1p-26, b = 1 + 0x1p-27, t = 0x1p-200;
        volatile float fa = 1 + 0x1p-12f, ft = 0x1p-80f;
        if (fma(a, b, t) != 1 + 0x1p-26 + 0x1p-27 + 0x1p-52 || fma(a, b, -t) != 1 + 0x1p-26 + 0x1p-27 ||
            fmaf(fa, fa, ft) != 1 + 0x1p-11f + 0x1p-23f || fmaf(fa, fa, -ft) != 1 + 0x1p-11f) {
            printf("FAIL fma rounding at a midpoint\n");
            ++failures;
        }
    }
    /* the results do not depend on the program's precision and rounding
     * control, which the functions leave as they found it */
    {
        static volatile double x[4] = { 0.7, 1e22, -3.25, 123.456 };
        static volatile double ax[4] = { 0.7, 1e22, 3.25, 123.456 };
        static volatile double tenth[4] = { 0.007, 2.5, -0.0325, 1.23456 };
        volatile double before[4][6], after[4][6];
        unsigned short saved, odd = 0x0C7F, now = 0;   /* 24-bit precision, towards zero */
        for (int pass = 0; pass < 2; ++pass) {
            volatile double (*out)[6] = pass ? after : before;
            __asm__ volatile("fnstcw %0" : "=m"(saved));
            if (pass) __asm__ volatile("fldcw %0" : : "m"(odd));
            for (int k = 0; k < 4; ++k) {
                out[k][0] = sin(x[k]);
                out[k][1] = exp(tenth[k]);
                out[k][2] = log(ax[k]);
                out[k][3] = pow(ax[k], tenth[k]);
                out[k][4] = atan(x[k]);
                out[k][5] = library_sqrt(ax[k]);
            }
            if (pass) {
                __asm__ volatile("fnstcw %0" : "=m"(now));
                __asm__ volatile("fldcw %0" : : "m"(saved));
            }
        }
        int same = now == odd;
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < 6; ++j)
                if (bits_of(before[k][j]) != bits_of(after[k][j])) {
                    printf("  differs: case %d, function %d\n", k, j);
                    same = 0;
                }
        if (!same) {
            printf("FAIL results under another precision and rounding control\n");
            ++failures;
        }
    }
    /* float forms overflow in their own range */
    errno = 0;
    float f = expf(100.0f);
    if (!isinf(f) || errno != ERANGE) { printf("FAIL expf(100)\n"); ++failures; }
    errno = 0;
    f = sqrtf(-1.0f);
    if (!isnan(f) || errno != EDOM) { printf("FAIL sqrtf(-1)\n"); ++failures; }

    /* classification */
    double values[] = { 0.0, -0.0, 1.0, DBL_MIN / 2, DBL_MAX, HUGE_VAL, -HUGE_VAL, NAN };
    int classes[] = { FP_ZERO, FP_ZERO, FP_NORMAL, FP_SUBNORMAL, FP_NORMAL, FP_INFINITE, FP_INFINITE, FP_NAN };
    int signs[] = { 0, 1, 0, 0, 0, 0, 1, 0 };
    for (int i = 0; i < 8; ++i) {
        double v = values[i];
        int c = fpclassify(v);
        int fin = isfinite(v) != 0, inf = isinf(v) != 0, nan_ = isnan(v) != 0;
        if (c != classes[i] || fin != (c != FP_INFINITE && c != FP_NAN) ||
            inf != (c == FP_INFINITE) || nan_ != (c == FP_NAN) || (signbit(v) != 0) != signs[i] ||
            (isnormal(v) != 0) != (c == FP_NORMAL)) {
            printf("FAIL classification of value %d\n", i);
            ++failures;
        }
    }
    float fv = 1e-40f;
    if (fpclassify(fv) != FP_SUBNORMAL || !isfinite(fv)) { printf("FAIL float subnormal\n"); ++failures; }
    if (!isinf(INFINITY) || !isnan(NAN) || HUGE_VAL != INFINITY || !(HUGE_VALF > FLT_MAX)) {
        printf("FAIL constants\n");
        ++failures;
    }
    if (M_PI != 3.14159265358979323846 || fabs(M_SQRT2 * M_SQRT2 - 2) > 1e-15) {
        printf("FAIL M_ constants\n");
        ++failures;
    }
    /* lgamma's sign */
    (void)lgamma(-0.5);
    if (signgam != -1) { printf("FAIL signgam of lgamma(-0.5)\n"); ++failures; }
    (void)lgamma(-1.5);
    if (signgam != 1) { printf("FAIL signgam of lgamma(-1.5)\n"); ++failures; }

    /* remquo: the IEEE remainder and the low bits of the quotient, with
     * its sign; nexttoward and scalbln. */
    struct { double x, y, r; int q; } rq[] = {
        {7, 2, -1, 4}, {-7, 2, 1, -4}, {5, 3, -1, 2}, {10, 3, 1, 3}, {1e20, 3, 1, 5},
    };
    for (unsigned i = 0; i < sizeof rq / sizeof rq[0]; ++i) {
        int q = 99;
        double r = remquo(rq[i].x * one, rq[i].y * one, &q);
        if (r != rq[i].r || (q & 7) != (rq[i].q & 7) || (q < 0) != (rq[i].q < 0)) {
            printf("FAIL remquo case %u: quotient bits %d\n", i, q);
            ++failures;
        }
    }
    CHECK(nexttoward(one, two_l), 0, 1 + DBL_EPSILON, 0);
    CHECK(nexttoward(one, (long double)one), 0, 1, 0);
    CHECK(scalbln(one, 10L), 0, 1024, 0);
    printf("%s: %d failures\n", failures ? "FAILED" : "math errno and classification ok", failures);
    return failures != 0;
}
