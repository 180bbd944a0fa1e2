/* Argument reduction for sin, cos and tan: x = n pi/64 + r, |r| <= pi/128.
 *
 * Below 2^25 the reduction subtracts n pi/64 in four parts; the first
 * three have 32 bits, so n times each is exact, and the subtractions are
 * exact or lose nothing that matters. Above, x times 2/pi is formed
 * exactly in integers from the bits of 2/pi (Payne and Hanek): only the
 * bits of the product from 2^1 down are wanted, so the words of 2/pi
 * whose product with x is a multiple of 4 are skipped, and seven words
 * give at least 190 bits after the binary point; x times 64/pi is the
 * same product five bits further left. That leaves more than the 64 bits
 * r needs even where r is as small as any double makes it (about 2^-61
 * of pi/2). */
#include "libm.h"
#include "tables.h"

static const ld PI64_1 = 0xC90FDAA200000000p-68L;
static const ld PI64_2 = 0x85A308D300000000p-102L;
static const ld PI64_3 = 0x98CC517000000000p-137L;
static const ld PI64_4 = 0xDC1CD129024E088Ap-172L;
static const ld PI64_HI = 0xC90FDAA22168C235p-68L;
static const ld PI64_LO = -0xECE675D1FC8F8CBBp-134L;
static const ld SIXTY_FOUR_OVER_PI = 0xA2F9836E4E44152Ap-59L;
#define ROUND_SHIFT 0x1.8p63L

#define WORDS 7

/* Bits [pos, pos + 64) of the little-endian limbs p. */
static uint64_t bits_at(const uint32_t *p, int limbs, int pos) {
    uint64_t r = 0;
    for (int k = 0; k < 3; ++k) {
        int w = (pos >> 5) + k;
        if (w >= limbs) break;
        uint64_t v = p[w];
        int sh = 32 * k - (pos & 31);
        if (sh >= 0) {
            if (sh < 64) r |= v << sh;
        } else {
            r |= v >> -sh;
        }
    }
    return r;
}

static int reduce_large(double x, ld *r) {
    uint64_t u = dbits(x);
    int E = (int)((u >> 52) & 0x7FF) - 1075;        /* x = M 2^E */
    uint64_t M = (u & 0xFFFFFFFFFFFFFull) | (1ull << 52);
    int k0 = E >= 2 ? (E - 2) / 32 : 0;
    /* W: words k0 .. k0+6 of 2/pi as a little-endian integer. */
    uint32_t w[WORDS];
    for (int k = 0; k < WORDS; ++k)
        w[k] = __libm_two_over_pi[k0 + WORDS - 1 - k];
    uint32_t p[WORDS + 2];
    uint32_t m0 = (uint32_t)M, m1 = (uint32_t)(M >> 32);
    uint64_t carry = 0;
    for (int k = 0; k < WORDS; ++k) {                 /* p = m0 * W */
        uint64_t t = (uint64_t)m0 * w[k] + carry;
        p[k] = (uint32_t)t;
        carry = t >> 32;
    }
    p[WORDS] = (uint32_t)carry;
    p[WORDS + 1] = 0;
    carry = 0;
    for (int k = 0; k < WORDS; ++k) {                 /* p += m1 * W << 32 */
        uint64_t t = (uint64_t)m1 * w[k] + p[k + 1] + carry;
        p[k + 1] = (uint32_t)t;
        carry = t >> 32;
    }
    p[WORDS + 1] += (uint32_t)carry;
    /* x 2/pi = p 2^(E - 32 (k0 + 7)) modulo 4: the binary point is at bit
     * B, and that of x 64/pi at bit B - 5. */
    int B = 32 * (k0 + WORDS) - E - 5;
    int n = (int)(bits_at(p, WORDS + 2, B) & 127);
    uint64_t f_hi = bits_at(p, WORDS + 2, B - 64);
    uint64_t f_lo = bits_at(p, WORDS + 2, B - 128);
    int neg = 0;
    if (f_hi >> 63) {                                 /* fraction >= 1/2: take f - 1 */
        n = (n + 1) & 127;
        f_lo = ~f_lo + 1;
        f_hi = ~f_hi + (f_lo == 0);
        neg = 1;
    }
    ld f = (ld)f_hi * 0x1p-64L + (ld)f_lo * 0x1p-128L;
    ld y = f * PI64_HI + f * PI64_LO;
    if (neg) y = -y;
    if (u >> 63) {
        y = -y;
        n = -n & 127;
    }
    *r = y;
    return n;
}

int __libm_rem_pi64(double x, ld *r) {
    if (ld_fabs(x) < 0x1p25L) {
        ld k = ((ld)x * SIXTY_FOUR_OVER_PI + ROUND_SHIFT) - ROUND_SHIFT;
        *r = (((x - k * PI64_1) - k * PI64_2) - k * PI64_3) - k * PI64_4;
        return ld_to_int(k) & 127;
    }
    return reduce_large(x, r);
}
