/* erf and erfc.
 *
 * |x| < 0.75: erf x = x times a series in x^2 (to x^34; the rest is below
 * 2^-66). Beyond, erfc x = e^(-x^2) g(x) / x with g fitted on seven
 * pieces up to 28, past which erfc underflows; x^2 is formed exactly, so
 * e^(-x^2) keeps its 2^-62 relative accuracy even near the underflow. erf
 * is then 1 - erfc, erfc of a negative x is 2 - erfc(-x), and erfc below
 * 0.75 is 1 - erf: none of these differences loses more than two bits. */
#include "libm.h"
#include "tables.h"

static ld erf_small(ld x) {
    ld z = x * x, p = 0;
    for (int k = 17; k >= 0; --k)
        p = p * z + __libm_erf_series[k];
    return x * p;
}

/* erfc for x >= 0.75. */
static ld erfc_large(ld x) {
    if (x >= 28) return 0;
    const struct erfc_piece *piece = __libm_erfc_pieces;
    while (x >= piece->hi) ++piece;
    ld s = (piece->inverse ? 1 / x : x) - piece->mid;
    ld p = 0;
    for (int k = piece->n - 1; k >= 0; --k)
        p = p * s + piece->c[k];
    ld2 sq = two_prod(x, x);
    return __libm_exp2(-sq.hi, -sq.lo) * p / x;
}

double erf(double x) {
    if (x == 0) return x;                 /* keeps the sign of zero */
    if (x != x) return x + x;
    if (x - x != 0) return x > 0 ? 1.0 : -1.0;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    ld a = ld_fabs(x), v;
    if (a < 0.75L)
        v = erf_small(a);
    else if (a >= 6)
        v = 1;
    else
        v = 1 - erfc_large(a);
    return libm_leave(cw, x < 0 ? -v : v);
}

double erfc(double x) {
    if (x != x) return x + x;
    if (x - x != 0) return x > 0 ? 0.0 : 2.0;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    ld v;
    if (x < -0.75)
        v = x < -12 ? 2 : 2 - erfc_large(-(ld)x);
    else if (x < 0.75)
        v = 1 - erf_small(x);
    else
        v = erfc_large(x);
    double r = libm_leave(cw, v);
    if (r == 0) errno = ERANGE;
    return r;
}
