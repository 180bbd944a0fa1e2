/* tgamma and lgamma.
 *
 * For x >= 12 Stirling's series (ten terms, below 2^-70 there) gives
 * log gamma; tgamma takes e^ of it with the (x - 1/2) log x term formed as
 * an exact product of a high and low logarithm, so the exponent is right
 * to about 2^-64 up to the overflow near 171.6. Smaller positive x are
 * moved up by gamma(x) = gamma(x + n) / (x (x+1) ... (x+n-1)). lgamma
 * near its zeros at 1 and 2 uses the series of lgamma(1 + z) and
 * lgamma(2 + z) in zeta values, and below 12 steps down to them. Negative
 * x go through the reflection gamma(x) gamma(1 - x) = pi / sin(pi x), with
 * sin(pi x) from the exactly reduced x - round(x). */
#include "libm.h"
#include "tables.h"

int signgam;

static const ld HALF_LOG_2PI = 0xEB3F8E4325F5A535p-64L;
static const ld PI = 0xC90FDAA22168C235p-62L;

/* The Stirling sum sum B(2k) / (2k (2k-1) x^(2k-1)) for x >= 12. */
static ld stirling_sum(ld x) {
    ld inv = 1 / x, z = inv * inv, p = 0;
    for (int k = 9; k >= 0; --k)
        p = p * z + __libm_stirling[k];
    return p * inv;
}

/* gamma(x) for x > 0 in the 80-bit format (overflows only past 1750). */
static ld gamma_positive(ld x) {
    ld divisor = 1;
    while (x < 12) {
        divisor *= x;
        x += 1;
    }
    ld2 l = __libm_log2(x);
    ld h = x - 0.5L;
    ld2 p = two_prod(h, l.hi);
    ld2 e = two_sum(p.hi, -x);
    ld2 f = two_sum(e.hi, HALF_LOG_2PI + stirling_sum(x));
    ld lo = f.lo + e.lo + p.lo + h * l.lo;
    return __libm_exp2(f.hi, lo) / divisor;
}

/* sin(pi x) for finite x, exact reduction to |r| <= 1/2 first. */
static ld sin_pi(ld x) {
    ld n = ld_rint(x);
    ld r = x - n;
    ld s = ld_fabs(r) <= 0.25L ? __libm_sin_poly(PI * r)
         : __libm_cos_poly(PI * (0.5L - ld_fabs(r))) * (r < 0 ? -1 : 1);
    ldbits b;
    b.v = n * 0.5L;
    return (ld_rint(b.v) != b.v) ? -s : s;         /* odd n flips the sign */
}

static inline int is_integer(double x) { return x == __builtin_floor(x); }

double tgamma(double x) {
    if (x != x) return x + x;
    if (x == 0) {
        errno = ERANGE;
        return 1 / x;                               /* +-inf by the zero's sign */
    }
    if (x - x != 0) return x > 0 ? x : libm_edom();
    if (x < 0 && is_integer(x)) return libm_edom();
    if (x > 172) {
        errno = ERANGE;
        return __builtin_inf();
    }
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    ld v;
    if (x > 0) {
        v = gamma_positive(x);
    } else if (x < -1700) {
        v = sin_pi(x) > 0 ? 0x1p-16000L : -0x1p-16000L;
    } else {
        v = PI / (sin_pi(x) * gamma_positive(1 - (ld)x));
    }
    double r = libm_leave(cw, v);
    if (r == 0 || r - r != 0) errno = ERANGE;
    return r;
}

static ld series(const ld *c, int n, ld z) {
    ld p = 0;
    for (int k = n - 1; k >= 1; --k)
        p = p * z + c[k];
    return p * z;
}

/* log gamma(x) for x > 0. */
static ld lgamma_positive(ld x) {
    if (x >= 12)
        return (x - 0.5L) * __libm_log(x) - x + HALF_LOG_2PI + stirling_sum(x);
    if (x < 0.75L)
        return lgamma_positive(x + 1) - __libm_log(x);
    if (x <= 1.3L)
        return series(__libm_lgamma1_series, 40, x - 1);
    if (x < 1.5L)
        return series(__libm_lgamma2_series, 40, x - 1) - __libm_log(x);
    if (x <= 2.5L)
        return series(__libm_lgamma2_series, 40, x - 2);
    /* down to [1.5, 2.5): lgamma(x) = lgamma(x - n) + log((x-1) ... (x-n)) */
    ld product = 1;
    while (x > 2.5L) {
        x -= 1;
        product *= x;
    }
    return series(__libm_lgamma2_series, 40, x - 2) + __libm_log(product);
}

double lgamma(double x) {
    signgam = 1;
    if (x != x) return x + x;
    if (x - x != 0) return __builtin_inf();
    if (x <= 0 && is_integer(x)) {
        if (dbits(x) >> 63) signgam = -1;
        errno = ERANGE;                             /* a pole */
        return __builtin_inf();
    }
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    ld v;
    if (x > 0) {
        v = lgamma_positive(x);
    } else if (x > -40) {
        /* lgamma(x) = lgamma(x + n) - log|x (x+1) ... (x+n-1)| with x + n in
         * [1.5, 2.5): the product is kept exactly enough (as high and low
         * part) for the difference to stay accurate near lgamma's zeros. */
        ld y = x;
        ld2 p = { 1, 0 };
        while (y < 1.5L) {
            ld2 q = two_prod(p.hi, y);
            q.lo += p.lo * y;
            p = fast_two_sum(q.hi, q.lo);
            y += 1;
        }
        if (p.hi < 0) {
            signgam = -1;
            p.hi = -p.hi;
            p.lo = -p.lo;
        }
        ld2 l = __libm_log2x(p);
        ld g = series(__libm_lgamma2_series, 40, y - 2);
        v = (g - l.hi) - l.lo;
    } else {
        ld s = sin_pi(x);
        if (s < 0) signgam = -1;
        ld a = -(ld)x;
        /* log |gamma(x)| = log(pi / |x sin(pi x)|) - lgamma(-x); no zeros
         * of lgamma are this far out at a double's spacing. */
        v = __libm_log(PI / ld_fabs(s * a)) - lgamma_positive(a);
    }
    double r = libm_leave(cw, v + 0);               /* +0 at 1 and 2 */
    if (r - r != 0) errno = ERANGE;
    return r;
}
