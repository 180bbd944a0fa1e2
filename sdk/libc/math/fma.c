/* fma(x, y, z) = x y + z rounded once.
 *
 * x y is exact as a sum of two 80-bit numbers, and the three-term sum
 * with z is formed exactly as a rounded head and two tails. The tails are
 * added with rounding to odd (a result whose last bit is set whenever it
 * is inexact keeps the information rounding to nearest needs), the head
 * too, and the final store rounds the 64-bit odd-rounded value to double:
 * with 11 bits to spare that second rounding is exact rounding of the
 * whole sum, subnormal results included. */
#include "libm.h"

/* a + b rounded to odd in the 64-bit format. */
static ld add_odd(ld a, ld b) {
    ld2 s = two_sum(a, b);
    if (s.lo == 0) return s.hi;
    ldbits h;
    h.v = s.hi;
    if (h.p.m & 1) return s.hi;
    int toward_zero = (s.lo < 0) != (s.hi < 0);
    if (!toward_zero) {
        h.p.m += 1;
    } else if (h.p.m == 0x8000000000000000ull) {
        h.p.m = ~0ull;
        h.p.se = (uint16_t)(h.p.se - 1);
    } else {
        h.p.m -= 1;
    }
    return h.v;
}

double fma(double x, double y, double z) {
    if (x - x != 0 || y - y != 0 || z - z != 0 || x == 0 || y == 0)
        return x * y + z;                     /* NaN, infinity or an exact zero product */
    unsigned short cw = libm_enter();
    LIBM_ARG(x); LIBM_ARG(y); LIBM_ARG(z);
    ld2 p = two_prod(x, y);
    ld2 u = two_sum(p.lo, z);
    ld2 t = two_sum(p.hi, u.hi);
    ld v = add_odd(t.lo, u.lo);
    ld r = add_odd(t.hi, v);
    if (r == 0) r = (ld)x * y + z;            /* exact cancellation: the sign of zero */
    return libm_leave(cw, r);
}
