/* Cube root and hypotenuse. */
#include "libm.h"

/* cbrt: x = 2^(3q) m with m in [1, 8); a quadratic start within 3% of
 * m^(1/3), then three Halley steps (each triples the correct bits, up to
 * the 64 the format holds). */
double cbrt(double x) {
    if (x != x || x == 0 || x - x != 0) return x + x;
    unsigned short cw = libm_enter();
    LIBM_ARG(x);
    ldbits b;
    b.v = ld_fabs(x);
    int e = (b.p.se & 0x7FFF) - 16383;
    int q = e >= 0 ? e / 3 : -((-e + 2) / 3);
    b.p.se = (uint16_t)(16383 + e - 3 * q);
    ld m = b.v;
    ld y = 0.81379L + m * (0.23625L - m * 0.011159L);
    for (int i = 0; i < 3; ++i) {
        ld y3 = y * y * y;
        y = y * (y3 + 2 * m) / (2 * y3 + m);
    }
    y *= ld_pow2(q);
    return libm_leave(cw, x < 0 ? -y : y);
}

/* The squares and their sum neither overflow nor underflow in the 80-bit
 * format; one rounding each, and the square root's. */
double hypot(double x, double y) {
    if (x - x != 0 || y - y != 0) {
        if (__builtin_isinf(x) || __builtin_isinf(y)) return __builtin_inf();
        return x + y;
    }
    unsigned short cw = libm_enter();
    LIBM_ARG(x); LIBM_ARG(y);
    ld a = x, b = y;
    double r = libm_leave(cw, ld_sqrt(a * a + b * b));
    if (r - r != 0) errno = ERANGE;
    return r;
}
