#!/usr/bin/env python3
"""Writes sdk/libc/math/tables.c: the constant tables of the math library,
computed with mpmath at 100 digits (600 for the bits of 2/pi) and rounded to the 64-bit significand
of long double (as high part and the rounded remainder as low part).

    python3 tools/gen_math_tables.py > sdk/libc/math/tables.c
"""
import mpmath
from mpmath import mp, mpf

mp.dps = 100


def ld(x):
    """x rounded to a 64-bit significand, as an exact hexadecimal literal."""
    x = mpf(x)
    if x == 0:
        return '0.0L'
    sign = '-' if x < 0 else ''
    x = abs(x)
    e = int(mpmath.floor(mpmath.log(x, 2)))
    m = int(mpmath.nint(x * mpf(2) ** (63 - e)))
    if m >= 1 << 64:
        m >>= 1
        e += 1
    return f'{sign}0x{m:016X}p{e - 63}L'


def ld_value(x):
    x = mpf(x)
    if x == 0:
        return mpf(0)
    e = int(mpmath.floor(mpmath.log(abs(x), 2)))
    return mpmath.nint(x * mpf(2) ** (63 - e)) * mpf(2) ** (e - 63)


def hilo(x):
    h = ld_value(x)
    return ld(h), ld(x - h)


out = []
w = out.append
w('/* Constant tables of the math library, written by tools/gen_math_tables.py')
w(' * (do not edit): values rounded to the 64-bit significand of long double,')
w(' * as a high part and the rounded remainder. */')
w('#include "libm.h"')
w('#include "tables.h"')
w('')

w('/* 2^(j/128). */')
w('const ld2 __libm_exp2_table[128] = {')
for j in range(128):
    h, l = hilo(mpf(2) ** (mpf(j) / 128))
    w(f'    {{ {h}, {l} }},')
w('};')
w('')

# log: bucket j of [1, 2) is [1 + j/256, 1 + (j+1)/256); inv_j is near
# 1/centre with at most 10 significant bits, exactly 1 for the first and
# 1/2 for the last bucket, so m * inv_j - 1 is exact for a double m.
w('/* For bucket j of the significand in [1, 2): a 10-bit approximation of')
w(' * its reciprocal, and -log of it as high and low part; the last bucket')
w(' * counts as half its value times 2, so its logarithm is 0 + log1p(r). */')
w('const struct log_entry __libm_log_table[256] = {')
for j in range(256):
    if j == 0:
        inv = mpf(1)
    elif j == 255:
        inv = mpf(1) / 2
    else:
        c = 1 + (mpf(j) + mpf(1) / 2) / 256
        inv = mpmath.nint(1 / c * 1024) / 1024
    # the last bucket is taken as 2^(e+1) times a number just below 1
    h, l = hilo(0 if j == 255 else -mpmath.log(inv))
    w(f'    {{ {ld(inv)}, {h}, {l} }},')
w('};')
w('')

w('/* sin(k pi/64); cos(k pi/64) is entry k + 32 (mod 128). */')
w('const ld __libm_sin_table[128] = {')
for k in range(128):
    w(f'    {ld(mpmath.sin(k * mpmath.pi / 64)) if k % 64 else "0.0L"},')
w('};')
w('')

w('/* atan(j/16). */')
w('const ld __libm_atan_table[17] = {')
for j in range(17):
    w(f'    {ld(mpmath.atan(mpf(j) / 16))},')
w('};')
w('')

# 2/pi in 32-bit words from the binary point on: enough for any double's
# exponent plus the 64 leading zero bits a reduction can show and 128 more.
words = 48
with mpmath.workdps(600):
    v = mpmath.floor(2 / mpmath.pi * mpf(2) ** (32 * words))
v = int(v)
w('/* The bits of 2/pi after the binary point, 32 to a word, first word')
w(' * first. */')
w(f'const uint32_t __libm_two_over_pi[{words}] = {{')
ws = [(v >> (32 * (words - 1 - k))) & 0xFFFFFFFF for k in range(words)]
for k in range(0, words, 6):
    w('    ' + ' '.join(f'0x{x:08X}u,' for x in ws[k:k + 6]))
w('};')
w('')


# erfc(x) e^(x^2) x on intervals, as polynomials in s = x - mid (or, past
# 5, in s = 1/x - mid), fitted at Chebyshev nodes.
def g(x):
    return mpmath.erfc(x) * mpmath.exp(x * x) * x


pieces = [(0.75, 1.25, 16, 0), (1.25, 1.75, 16, 0), (1.75, 2.5, 17, 0), (2.5, 3.5, 17, 0),
          (3.5, 5, 18, 0), (5, 10, 15, 1), (10, 28, 13, 1)]
w('/* erfc(x) e^(x^2) x on [lo, hi) as a polynomial in x - mid, or in')
w(' * 1/x - mid where inverse is set (lowest coefficient first). */')
w('const struct erfc_piece __libm_erfc_pieces[%d] = {' % len(pieces))
for lo, hi, n, inv in pieces:
    a, b = (1 / mpf(hi), 1 / mpf(lo)) if inv else (mpf(lo), mpf(hi))
    mid = (a + b) / 2
    half = (b - a) / 2
    f = (lambda t, mid=mid: g(1 / (mid + t))) if inv else (lambda t, mid=mid: g(mid + t))
    coef = mpmath.chebyfit(f, [-half, half], n)[::-1]
    w(f'    {{ {lo}, {hi}, {inv}, {ld(mid)}, {n}, {{')
    for k in range(0, n, 2):
        w('        ' + ' '.join(ld(c) + ',' for c in coef[k:k + 2]))
    w('    } },')
w('};')
w('')

w('/* erf(x) / x as a series in x^2: 2/sqrt(pi) (-1)^n / (n! (2n + 1)). */')
w('const ld __libm_erf_series[18] = {')
for n in range(18):
    w(f'    {ld(2 / mpmath.sqrt(mpmath.pi) * (-1) ** n / (mpmath.factorial(n) * (2 * n + 1)))},')
w('};')
w('')

w('/* lgamma(1 + z) = sum c[k] z^k (k >= 1): -euler, then (-1)^k zeta(k)/k. */')
w('const ld __libm_lgamma1_series[40] = {')
w('    0.0L,')
w(f'    {ld(-mpmath.euler)},')
for k in range(2, 40):
    w(f'    {ld((-1) ** k * mpmath.zeta(k) / k)},')
w('};')
w('')
w('/* lgamma(2 + z) = sum c[k] z^k: 1 - euler, then (-1)^k (zeta(k) - 1)/k. */')
w('const ld __libm_lgamma2_series[40] = {')
w('    0.0L,')
w(f'    {ld(1 - mpmath.euler)},')
for k in range(2, 40):
    w(f'    {ld((-1) ** k * (mpmath.zeta(k) - 1) / k)},')
w('};')
w('')
w('/* The Stirling series of lgamma: B(2k) / (2k (2k - 1)), k = 1 ... */')
w('const ld __libm_stirling[12] = {')
for k in range(1, 13):
    w(f'    {ld(mpmath.bernoulli(2 * k) / (2 * k * (2 * k - 1)))},')
w('};')
w('')

print('\n'.join(out))
