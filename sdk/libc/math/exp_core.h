/* The exponential core, inline for exp and pow.
 *
 * x = n ln2/128 + r with |r| <= ln2/256, e^x = 2^(n div 128) 2^((n mod 128)
 * /128) e^r: the table holds 2^(j/128) as high and low part and a degree
 * 5 polynomial (Taylor's, the first term left out is below 2^-60 of the
 * result) gives e^r - 1. n ln2/128 is subtracted exactly for its high
 * part (40 bits, times an n of at most 22 bits). */
#ifndef BRT_LIBM_EXP_CORE_H
#define BRT_LIBM_EXP_CORE_H
#include "libm.h"
#include "tables.h"

#define LN2_128_HI 0xB17217F7D1000000p-71L
#define LN2_128_LO 0xCF79ABC9E3B39804p-111L
#define INV_LN2_128 0xB8AA3B295C17F0BCp-56L      /* 128 / ln 2 */
/* Adding and subtracting 1.5 * 2^63 rounds to an integer at 64-bit
 * precision, much faster than frndint. */
#define ROUND_SHIFT 0x1.8p63L

/* Past these e^x is out of the 80-bit range; any double result is then
 * infinite or zero. */
#define EXP_LIMIT 11300.0L

/* e^r - 1 for |r| <= ln2/256 (a little more), evaluated in two halves. */
static inline ld exp_poly(ld r) {
    ld z = r * r;
    return r + z * (0.5L + r * (1 / 6.0L)) + z * z * (1 / 24.0L + r * (1 / 120.0L));
}

/* e^(hi + lo), |lo| below about 2^-60 |hi|, for |hi| <= EXP_LIMIT. */
static inline ld exp_inline(ld hi, ld lo) {
    ld k = (hi * INV_LN2_128 + ROUND_SHIFT) - ROUND_SHIFT;
    int n = ld_to_int(k);
    ld r = (hi - k * LN2_128_HI) - k * LN2_128_LO + lo;
    const ld2 *t = &__libm_exp2_table[n & 127];
    ld scale = ld_pow2(n >> 7);
    ld p = exp_poly(r);
    return (t->hi + (t->lo + t->hi * p)) * scale;
}

#endif
