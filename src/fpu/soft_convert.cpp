// Software conversions between single, double and 32-bit integers, and
// the compares.
#include "fpu/soft.h"

using namespace brt::fpu;

namespace {

// Rounds a magnitude held as sig (leading bit 63) with biased single
// exponent e to nearest, ties to even; denormal results are rounded at
// their own last bit. Zero gives +0.0, overflow infinity, neither reports.
u32 round_to_single(u32 sign, int e, u64 sig) {
    u32 sticky = 0;
    if (e <= 0) {
        unsigned shift = 1 - e;
        if (shift >= 64) {
            sticky = sig != 0;
            sig = 0;
        } else {
            sticky = (sig << (64 - shift)) != 0;
            sig >>= shift;
        }
        e = 1;
    }
    if (e >= 255) return sign | s_inf;
    u64 low = (sig & ((1ull << 40) - 1)) | sticky;
    u32 bits = (static_cast<u32>(e - 1) << 23) + static_cast<u32>(sig >> 40);
    if (low > (1ull << 39) || (low == (1ull << 39) && (bits & 1))) ++bits;
    if (bits == 0) return 0;
    return bits | sign;
}

// The integer part of |a| (a double) and whether the first dropped bit is
// set; overflow when the integer part has more than limit bits.
u32 integer_part(u64 a, unsigned limit, bool rounding, bool &overflow) {
    overflow = false;
    int e = static_cast<int>((a >> 52) & 0x7FF);
    if (e < 1022 || (e == 1022 && !rounding)) return 0;
    int k = e - 1023;  // the integer part has k + 1 bits
    if (k + 1 > static_cast<int>(limit)) {
        overflow = true;
        return 0;
    }
    u64 m = (a & d_frac) | d_hidden;
    u64 whole = k < 0 ? 0 : m >> (52 - k);
    if (rounding && ((m >> (51 - k)) & 1)) {
        ++whole;
        if (whole >> limit) overflow = true;  // rounded up past the range
    }
    return static_cast<u32>(whole);
}

u32 to_integer(u64 a, unsigned limit, bool rounding) {
    bool overflow;
    u32 v = integer_part(a, limit, rounding, overflow);
    if (overflow) return 0x80000000u;
    return (a & d_sign) ? 0u - v : v;
}

// Total order of the bit patterns, with the two zeros equal.
template <class T, T sign>
int compare(T a, T b) {
    T aa = a & ~sign, bb = b & ~sign;
    if ((aa | bb) == 0) return 0;
    if ((a ^ b) & sign) return (a & sign) ? -1 : 1;
    if (aa == bb) return 0;
    bool less = aa < bb;
    if (a & sign) less = !less;
    return less ? -1 : 1;
}

}  // namespace

extern "C" {

[[gnu::regparm(3)]] u64 brt_soft_fsfd(u32 a) {
    u64 sign = static_cast<u64>(a & s_sign) << 32;
    u32 aa = a & ~s_sign;
    if (aa == 0) return sign;
    int e = static_cast<int>(aa >> 23);
    u32 m = aa & s_frac;
    if (e == 255) return m ? sign | d_inf | d_quiet | (static_cast<u64>(m) << 29) : sign | d_inf;
    if (e == 0) {
        int s = clz32(m) - 8;  // bring the leading bit to the hidden place
        m = (m << s) & s_frac;
        e = 1 - s;
    }
    return sign | (static_cast<u64>(e + 896) << 52) | (static_cast<u64>(m) << 29);
}

[[gnu::regparm(3)]] u32 brt_soft_fdfs(u64 a) {
    u32 sign = static_cast<u32>(a >> 32) & s_sign;
    u64 aa = a & ~d_sign;
    int e = static_cast<int>(aa >> 52);
    if (e == 0) return 0;  // zero, or a denormal far below the single range
    if (e == 2047) {
        if (aa == d_inf) return sign | s_inf;
        return sign | s_inf | s_quiet | static_cast<u32>((aa & d_frac) >> 29);
    }
    return round_to_single(sign, e - 896, ((aa & d_frac) | d_hidden) << 11);
}

[[gnu::regparm(3)]] u64 brt_soft_u4fd(u32 a) {
    if (a == 0) return 0;
    int lz = clz32(a);
    u32 frac = (a << lz) << 1;  // the leading bit becomes the hidden bit
    return (static_cast<u64>(1023 + 31 - lz) << 52) | (static_cast<u64>(frac) << 20);
}

[[gnu::regparm(3)]] u64 brt_soft_i4fd(i32 a) {
    if (a >= 0) return brt_soft_u4fd(static_cast<u32>(a));
    return brt_soft_u4fd(0u - static_cast<u32>(a)) | d_sign;
}

[[gnu::regparm(3)]] u32 brt_soft_u4fs(u32 a) {
    if (a == 0) return 0;
    int lz = clz32(a);
    return round_to_single(0, 127 + 31 - lz, static_cast<u64>(a << lz) << 32);
}

[[gnu::regparm(3)]] u32 brt_soft_i4fs(i32 a) {
    if (a >= 0) return brt_soft_u4fs(static_cast<u32>(a));
    return brt_soft_u4fs(0u - static_cast<u32>(a)) | s_sign;
}

[[gnu::regparm(3)]] u32 brt_soft_fdi4(u64 a) { return to_integer(a, 31, false); }
[[gnu::regparm(3)]] u32 brt_soft_fdu4(u64 a) { return to_integer(a, 32, false); }
[[gnu::regparm(3)]] u32 brt_soft_rdi4(u64 a) { return to_integer(a, 31, true); }
[[gnu::regparm(3)]] u32 brt_soft_rdu4(u64 a) { return to_integer(a, 32, true); }

// Single to an integer of the given bits of magnitude (31, 32, 15, 16, 7
// or 8), truncating; a magnitude past the range saturates.
[[gnu::regparm(3)]] u32 brt_soft_fs_int(u32 a, u32 bits) {
    int e = static_cast<int>((a >> 23) & 0xFF);
    if (e < 127) return 0;
    unsigned k = e - 127;
    u32 mag;
    if (k >= bits) {
        mag = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
    } else {
        u32 m = (a & s_frac) | s_hidden;
        mag = k <= 23 ? m >> (23 - k) : m << (k - 23);
    }
    return (a & s_sign) ? 0u - mag : mag;
}

[[gnu::regparm(3)]] i32 brt_soft_fdc(u64 a, u64 b) { return compare<u64, d_sign>(a, b); }
[[gnu::regparm(3)]] i32 brt_soft_fsc(u32 a, u32 b) { return compare<u32, s_sign>(a, b); }

}  // extern "C"
