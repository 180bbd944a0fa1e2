// A fixed-capacity unsigned big integer for the exact paths of the decimal
// conversions: 32-bit limbs, least significant first, no heap. Only the
// operations those paths need, each a plain loop over the limbs.
#pragma once
#include <stdint.h>
#include "div64.h"

namespace brt::fptext {

template <int Limbs>
struct bigint {
    uint32_t limb[Limbs];
    int n = 0;  // limbs in use; limb[n - 1] != 0 unless n == 0

    void set(uint64_t v) {
        n = 0;
        if (v) limb[n++] = static_cast<uint32_t>(v);
        if (v >> 32) limb[n++] = static_cast<uint32_t>(v >> 32);
    }
    bool is_zero() const { return n == 0; }
    // False when the result would not fit: callers size Limbs so that it
    // always does, and treat false as a defect.
    bool mul_add_small(uint32_t m, uint32_t add) {
        uint64_t carry = add;
        for (int i = 0; i < n; ++i) {
            uint64_t t = static_cast<uint64_t>(limb[i]) * m + carry;
            limb[i] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        if (carry) {
            if (n == Limbs) return false;
            limb[n++] = static_cast<uint32_t>(carry);
        }
        return true;
    }
    bool mul_pow5(int k) {
        static constexpr uint32_t pow5_13 = 1220703125u;  // 5^13, the largest in 32 bits
        for (; k >= 13; k -= 13)
            if (!mul_add_small(pow5_13, 0)) return false;
        uint32_t p = 1;
        while (k-- > 0) p *= 5;
        return p == 1 || mul_add_small(p, 0);
    }
    bool shl(int bits) {
        if (n == 0 || bits == 0) return true;
        int words = bits / 32, b = bits % 32;
        int extra = b && (limb[n - 1] >> (32 - b)) ? 1 : 0;
        if (n + words + extra > Limbs) return false;
        if (extra) limb[n + words] = limb[n - 1] >> (32 - b);
        for (int i = n - 1; i >= 0; --i) {
            uint32_t v = limb[i] << b;
            if (b && i > 0) v |= limb[i - 1] >> (32 - b);
            limb[i + words] = v;
        }
        for (int i = 0; i < words; ++i) limb[i] = 0;
        n += words + extra;
        return true;
    }
    bool mul_pow10(int k) { return mul_pow5(k) && shl(k); }
    void shr1() {
        for (int i = 0; i < n; ++i) {
            limb[i] >>= 1;
            if (i + 1 < n) limb[i] |= limb[i + 1] << 31;
        }
        trim();
    }
    void trim() {
        while (n > 0 && limb[n - 1] == 0) --n;
    }
    int bit_length() const {
        if (n == 0) return 0;
        return 32 * (n - 1) + (32 - __builtin_clz(limb[n - 1]));
    }
    bool bit(int i) const {
        int w = i / 32;
        return i >= 0 && w < n && ((limb[w] >> (i % 32)) & 1);
    }
    // Whether any of bits 0 .. i - 1 is set.
    bool any_below(int i) const {
        if (i <= 0) return false;
        int w = i / 32;
        for (int k = 0; k < w && k < n; ++k)
            if (limb[k]) return true;
        if (w < n && i % 32 && (limb[w] & ((1u << (i % 32)) - 1))) return true;
        return false;
    }
    // Bits i .. i + 63 as an integer (bits past the top read as zero).
    uint64_t bits_from(int i) const {
        uint64_t v = 0;
        for (int k = 63; k >= 0; --k) v = (v << 1) | (bit(i + k) ? 1 : 0);
        return v;
    }
    // Divides by d, returning the remainder.
    uint32_t divmod_small(uint32_t d) {
        uint32_t r = 0;
        for (int i = n - 1; i >= 0; --i) limb[i] = div_step(r, limb[i], d, &r);
        trim();
        return r;
    }
    // -1, 0 or 1 as *this is below, equal to or above o.
    int compare(const bigint &o) const {
        if (n != o.n) return n < o.n ? -1 : 1;
        for (int i = n - 1; i >= 0; --i)
            if (limb[i] != o.limb[i]) return limb[i] < o.limb[i] ? -1 : 1;
        return 0;
    }
    // *this -= o, which must not be larger.
    void sub(const bigint &o) {
        uint32_t borrow = 0;
        for (int i = 0; i < n; ++i) {
            uint64_t s = static_cast<uint64_t>(i < o.n ? o.limb[i] : 0) + borrow;
            borrow = limb[i] < s ? 1 : 0;
            limb[i] = static_cast<uint32_t>(limb[i] - s);
        }
        trim();
    }
    void set_bit(int i) {
        int w = i / 32;
        while (n <= w) limb[n++] = 0;
        limb[w] |= 1u << (i % 32);
    }
    // Writes the decimal digits (most significant first, no terminator)
    // and returns their count; the value is consumed. buf holds enough:
    // 10 digits per limb.
    int to_decimal(char *buf) {
        char rev[Limbs * 10 + 10];
        int k = 0;
        while (n > 0) {
            uint32_t r = divmod_small(1000000000u);
            for (int j = 0; j < 9; ++j, r /= 10) rev[k++] = static_cast<char>('0' + r % 10);
        }
        while (k > 0 && rev[k - 1] == '0') --k;
        for (int j = 0; j < k; ++j) buf[j] = rev[k - 1 - j];
        return k;
    }
};

}  // namespace brt::fptext
