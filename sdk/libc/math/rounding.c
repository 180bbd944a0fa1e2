/* Rounding to integral values: floor, ceil, trunc, round on the bits of
 * the double (exact, no coprocessor mode involved); rint and nearbyint in
 * the current rounding direction with frndint, and the conversions to
 * integers. */
#include "libm.h"

enum { TO_ZERO, DOWN, UP, HALF_AWAY };

static double to_integral(double x, int how) {
    uint64_t u = dbits(x);
    int e = (int)((u >> 52) & 0x7FF) - 1023;
    int negative = (int)(u >> 63);
    if (e >= 52)
        return e == 1024 ? x + x : x;      /* integral already, or inf/NaN */
    if (e < 0) {
        if ((u << 1) == 0)
            return x;
        switch (how) {
        case DOWN: return negative ? -1.0 : 0.0;
        case UP: return negative ? -0.0 : 1.0;
        case HALF_AWAY:
            if (e == -1) return negative ? -1.0 : 1.0;
            /* fall through */
        default: return negative ? -0.0 : 0.0;
        }
    }
    uint64_t frac = (1ull << (52 - e)) - 1;
    if ((u & frac) == 0)
        return x;
    if (how == HALF_AWAY)
        u += 1ull << (51 - e);
    else if ((how == DOWN && negative) || (how == UP && !negative))
        u += frac;                         /* carries into the exponent */
    return dfrom(u & ~frac);
}

double floor(double x) { return to_integral(x, DOWN); }
double ceil(double x) { return to_integral(x, UP); }
double trunc(double x) { return to_integral(x, TO_ZERO); }
double round(double x) { return to_integral(x, HALF_AWAY); }

/* frndint rounds by the rounding control, which the library leaves as the
 * program set it; the result of a double is a double. */
double rint(double x) {
    ld r = ld_rint(x);
    volatile double d = (double)r;
    return d;
}

double nearbyint(double x) {
    return rint(x);
}

/* Conversions by fistp in the current rounding direction. A value out of
 * range gives the processor's integer indefinite (the most negative). */
long lrint(double x) {
    long r;
    ld v = x;
    __asm__("fistpl %0" : "=m"(r) : "t"(v) : "st");
    return r;
}

long long llrint(double x) {
    long long r;
    ld v = x;
    __asm__("fistpll %0" : "=m"(r) : "t"(v) : "st");
    return r;
}

long lround(double x) {
    double r = round(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        return (long)0x80000000ul;
    return (long)r;
}

long long llround(double x) {
    double r = round(x);
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        return (long long)0x8000000000000000ull;
    return (long long)r;
}
