/* The long double functions. The exact ones (rounding to integers,
 * remainders, scaling, square root, sign and comparison) work on the
 * 80-bit value itself; the others are the double functions: a long double
 * argument is rounded to double first and the result is only as accurate
 * as a double (the header says so). */
#include "libm.h"

#define LONG1(name) long double name##l(long double x) { return name((double)x); }
#define LONG2(name) long double name##l(long double x, long double y) { return name((double)x, (double)y); }

LONG1(acos) LONG1(asin) LONG1(atan) LONG2(atan2)
LONG1(cos) LONG1(sin) LONG1(tan)
LONG1(cosh) LONG1(sinh) LONG1(tanh)
LONG1(acosh) LONG1(asinh) LONG1(atanh)
LONG1(exp) LONG1(exp2) LONG1(expm1)
LONG1(log) LONG1(log10) LONG1(log2) LONG1(log1p)
LONG2(pow) LONG1(cbrt) LONG2(hypot)
LONG1(erf) LONG1(erfc) LONG1(tgamma) LONG1(lgamma)

long double fabsl(long double x) { return ld_fabs(x); }

long double copysignl(long double x, long double y) {
    ldbits a, b;
    a.v = x;
    b.v = y;
    a.p.se = (uint16_t)((a.p.se & 0x7FFF) | (b.p.se & 0x8000));
    return a.v;
}

long double fminl(long double x, long double y) {
    if (x != x) return y;
    if (y != y) return x;
    if (x == y) return __builtin_signbit(x) ? x : y;
    return x < y ? x : y;
}

long double fmaxl(long double x, long double y) {
    if (x != x) return y;
    if (y != y) return x;
    if (x == y) return __builtin_signbit(x) ? y : x;
    return x > y ? x : y;
}

/* frndint under a chosen rounding control (bits 10-11 of the control
 * word: 0 nearest, 1 down, 2 up, 3 towards zero). */
static long double round_mode(long double x, int mode) {
    unsigned short saved, work;
    __asm__ volatile("fnstcw %0" : "=m"(saved) : : "memory");
    work = (unsigned short)((saved & ~0x0C00) | (mode << 10) | 0x3F);
    __asm__ volatile("fldcw %0" : : "m"(work) : "memory");
    __asm__ volatile("frndint" : "+t"(x));
    if ((saved & 0x3F) != 0x3F)
        __asm__ volatile("fnclex" : : : "memory");
    __asm__ volatile("fldcw %0" : : "m"(saved) : "memory");
    return x;
}

long double floorl(long double x) { return round_mode(x, 1); }
long double ceill(long double x) { return round_mode(x, 2); }
long double truncl(long double x) { return round_mode(x, 3); }
long double rintl(long double x) { return ld_rint(x); }
long double nearbyintl(long double x) { return ld_rint(x); }

long double roundl(long double x) {
    long double t = truncl(x);
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    LIBM_ARG(t);
    if (ld_fabs(x - t) >= 0.5L)            /* exact at 64-bit precision */
        t += x < 0 ? -1 : 1;
    __asm__ volatile("" : "+t"(t));
    libm_restore(cw);
    return t;
}

/* The partial remainders of the coprocessor, exact, as for fmod. */
static long double remainder_l(long double x, long double y, int ieee) {
    if (x != x || y != y) return x + y;
    if (y == 0 || x - x != 0) {
        errno = EDOM;
        return __builtin_nanl("");
    }
    if (y - y != 0) return x;
    return libm_partial_remainder(x, y, ieee, 0);
}

long double fmodl(long double x, long double y) { return remainder_l(x, y, 0); }
long double remainderl(long double x, long double y) { return remainder_l(x, y, 1); }

/* fsqrt at 64-bit precision, round to nearest: correctly rounded. */
long double sqrtl(long double x) {
    if (x < 0) {
        errno = EDOM;
        return __builtin_nanl("");
    }
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    long double r = ld_sqrt(x);
    __asm__ volatile("" : "+t"(r));
    libm_restore(cw);
    return r;
}

long double frexpl(long double x, int *e) {
    ldbits b;
    b.v = x;
    int ex = b.p.se & 0x7FFF;
    if (x == 0 || ex == 0x7FFF) {
        *e = 0;
        return x + x;
    }
    if (ex == 0) {                            /* denormal: normalise */
        b.v = x * 0x1p64L;
        ex = (b.p.se & 0x7FFF) - 64;
    }
    *e = ex - 16382;
    b.p.se = (uint16_t)((b.p.se & 0x8000) | 16382);
    return b.v;
}

long double scalbnl(long double x, int n) {
    if (x == 0 || x - x != 0) return x + x;
    int e;
    long double m = frexpl(x, &e);
    long long t = (long long)e + n;
    if (t > 16384) { errno = ERANGE; return x > 0 ? __builtin_infl() : -__builtin_infl(); }
    if (t < -16445 - 1) { errno = ERANGE; return x > 0 ? 0.0L : -0.0L; }
    /* in two steps, each a power of two the format holds */
    int a = (int)t / 2, b = (int)t - a;
    return m * ld_pow2(a) * ld_pow2(b);
}

long double ldexpl(long double x, int n) { return scalbnl(x, n); }

long double modfl(long double x, long double *ip) {
    long double i = truncl(x);
    *ip = i;
    if (x - x != 0 && x == x) return copysignl(0.0L, x);   /* infinite */
    return copysignl(x - i, x);                              /* exact */
}
int ilogbl(long double x) {
    if (x == 0) { errno = EDOM; return FP_ILOGB0; }
    if (x != x) { errno = EDOM; return FP_ILOGBNAN; }
    if (x - x != 0) { errno = EDOM; return 0x7FFFFFFF; }
    int e;
    frexpl(x, &e);
    return e - 1;
}

long double logbl(long double x) {
    if (x == 0) { errno = ERANGE; return -__builtin_infl(); }
    if (x != x || x - x != 0) return x * x;
    int e;
    frexpl(x, &e);
    return e - 1;
}

/* fistp in the current rounding mode, as for the double forms. */
long lrintl(long double x) {
    long r;
    __asm__("fistpl %0" : "=m"(r) : "t"(x) : "st");
    return r;
}
long long llrintl(long double x) {
    long long r;
    __asm__("fistpll %0" : "=m"(r) : "t"(x) : "st");
    return r;
}
long lroundl(long double x) {
    long double r = roundl(x);
    if (!(r >= -2147483648.0L && r <= 2147483647.0L)) return (long)0x80000000ul;
    return lrintl(r);
}
long long llroundl(long double x) {
    long double r = roundl(x);
    if (!(r >= -9223372036854775808.0L && r < 9223372036854775808.0L))
        return (long long)0x8000000000000000ull;
    return llrintl(r);
}

long double fdiml(long double x, long double y) {
    if (x != x || y != y) return x + y;
    if (!(x > y)) return 0.0L;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    LIBM_ARG(y);
    long double d = x - y;
    __asm__ volatile("" : "+t"(d));
    libm_restore(cw);
    if (d - d != 0) errno = ERANGE;
    return d;
}

/* One step of the 80-bit format: the significand with its explicit
 * integer bit, carrying into or borrowing from the exponent. */
long double nextafterl(long double x, long double y) {
    if (x != x || y != y) return x + y;
    if (x == y) return y;
    ldbits b;
    b.v = x;
    int up = (x < y) == !(b.p.se & 0x8000);        /* away from zero */
    if (x == 0) {
        b.p.se = __builtin_signbit(y) ? 0x8000 : 0;
        b.p.m = 1;
    } else if (up) {
        if (b.p.m == ~0ull) {
            b.p.m = 0x8000000000000000ull;
            b.p.se = (uint16_t)(b.p.se + 1);
        } else if ((b.p.se & 0x7FFF) == 0 && b.p.m == 0x7FFFFFFFFFFFFFFFull) {
            b.p.m = 0x8000000000000000ull;          /* largest denormal to smallest normal */
            b.p.se = (uint16_t)(b.p.se + 1);
        } else {
            b.p.m += 1;
        }
    } else {
        if (b.p.m == 0x8000000000000000ull && (b.p.se & 0x7FFF) > 1) {
            b.p.m = ~0ull;
            b.p.se = (uint16_t)(b.p.se - 1);
        } else if (b.p.m == 0x8000000000000000ull && (b.p.se & 0x7FFF) == 1) {
            b.p.m = 0x7FFFFFFFFFFFFFFFull;          /* to the largest denormal */
            b.p.se = (uint16_t)(b.p.se - 1);
        } else {
            b.p.m -= 1;
        }
    }
    int e = b.p.se & 0x7FFF;
    if (e == 0x7FFF) {                              /* overflow: infinity */
        b.p.m = 0x8000000000000000ull;
        errno = ERANGE;
    } else if (e == 0) {
        errno = ERANGE;
    }
    return b.v;
}

long double fmal(long double x, long double y, long double z) { return fma((double)x, (double)y, (double)z); }
long double nanl(const char *tag) { (void)tag; return __builtin_nanl(""); }
