// Random operands for the floating-point tests, weighted to the cases
// where arithmetic goes wrong: zeros of both signs, denormals, the range
// limits, infinities, NaNs, ties, overflow, underflow and cancellation,
// and integers at the conversion limits.
#pragma once
#include <cstdint>
#include <cstring>

// A seeded generator drives two functions that return raw bit patterns, one for doubles and one
// for singles, so signs of zero and NaN bits stay explicit. A caller draws one operand, then
// passes it as other for its partner, and some cases build the partner around it. The same seed
// and order of calls give the same operands. The generator's state must not be zero, since the
// shifts and exclusive-ors would keep it there.
struct test_rng {
    uint64_t s;
    explicit test_rng(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    // The three shift steps are reversible, so a nonzero state never reaches zero. The
    // multiplication scrambles the returned value and isn't stored.
    uint64_t next() {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return s * 0x2545F4914F6CDD1Dull;
    }
    // Takes the upper half of the draw and returns 0 to n - 1; n must not be zero.
    uint32_t below(uint32_t n) { return static_cast<uint32_t>((next() >> 32) % n); }
};

inline uint64_t bits_of(double d) { uint64_t u; std::memcpy(&u, &d, 8); return u; }
inline double double_of(uint64_t u) { double d; std::memcpy(&d, &u, 8); return d; }
inline uint32_t bits_of(float f) { uint32_t u; std::memcpy(&u, &f, 4); return u; }
inline float float_of(uint32_t u) { float f; std::memcpy(&f, &u, 4); return f; }

// With the sign cleared, NaNs are the patterns above infinity's, so an integer comparison finds
// them without a floating-point load.
inline bool is_nan(uint64_t d) { return (d & ~(1ull << 63)) > 0x7FF0000000000000ull; }
inline bool is_nan(uint32_t f) { return (f & 0x7FFFFFFFu) > 0x7F800000u; }

// A double pattern; other is the pair's first operand, for related ones.
inline uint64_t random_double(test_rng &r, uint64_t other) {
    static const uint64_t special[] = {
        0, 1ull << 63, 0x7FF0000000000000ull, 0xFFF0000000000000ull,   // zeros, infinities
        0x7FF8000000000000ull, 0xFFF8000000000001ull, 0x7FF0000000000001ull, // NaNs, signalling too
        0x7FEFFFFFFFFFFFFFull, 0xFFEFFFFFFFFFFFFFull,                   // largest
        0x0010000000000000ull, 0x8010000000000000ull,                   // smallest normal
        0x0000000000000001ull, 0x800FFFFFFFFFFFFFull,                   // denormal ends
        0x3FF0000000000000ull, 0xBFF0000000000000ull, 0x3CA0000000000000ull, // 1, -1, 2^-53
        0x41E0000000000000ull, 0xC1E0000000000000ull, 0x41F0000000000000ull, // 2^31, -2^31, 2^32
    };
    uint64_t sign = r.next() & (1ull << 63);
    uint64_t frac = r.next() & ((1ull << 52) - 1);
    auto make = [&](uint64_t e) { return sign | (e << 52) | frac; };
    // Values 8 to 10 reach the default, so three draws in eleven have ordinary exponents.
    switch (r.below(11)) {
    case 0: return r.next();
    case 1: return special[r.below(sizeof special / sizeof special[0])];
    case 2: return sign | (frac >> r.below(52));               // denormal
    // The exponent field runs from 1990 to 2046, the largest finite one, so this never makes an
    // infinity or NaN.
    case 3: return make(1990 + r.below(57));                    // near overflow
    case 4: return make(1 + r.below(60));                       // near underflow
    case 5: {                                                    // few significant bits: ties
        unsigned keep = 1 + r.below(30);
        frac &= ~((1ull << (52 - keep)) - 1);
        return make(1023 - 60 + r.below(120));
    }
    case 6: {                                                    // near the other operand
        uint64_t o = other & ~(1ull << 63);
        if (o >= 0x7FF0000000000000ull) return make(1023);
        switch (r.below(3)) {
        // Two below to two above in the last place. For a zero other, 0 - 2 wraps round to a NaN
        // pattern.
        case 0: return sign | (o + r.below(5) - 2);
        case 1: {
            // The operand lies 50 to 57 binary places below the other, around the 53-bit precision
            // where rounding is decided. The mask leaves at most the top fraction bit, so the
            // value is 1 or 1.5 times a power of two.
            uint64_t e = o >> 52, d = 50 + r.below(8);
            return e > d ? sign | ((e - d) << 52) | (frac & ~((1ull << 51) - 1) & r.next()) : sign | 1;
        }
        default: return sign | ((o & ~((1ull << 52) - 1)) | frac);
        }
    }
    case 7: {                                                    // integers near the limits, halves
        static const double base[] = {2147483648.0, 4294967296.0, 32768.0, 65536.0, 128.0, 256.0, 0.5, 1.0};
        // The cast lets the offset go negative: it runs from -2 to 2 in halves, giving for example
        // 2147483647.5.
        double v = base[r.below(8)] + (static_cast<int>(r.below(9)) - 4) * 0.5;
        return bits_of(v) | sign;
    }
    default: return make(1023 - 40 + r.below(80));
    }
}

// Makes the same choices in the single format, with an 8-bit exponent biased by 127 and 23
// fraction bits.
inline uint32_t random_single(test_rng &r, uint32_t other) {
    static const uint32_t special[] = {
        0, 0x80000000u, 0x7F800000u, 0xFF800000u, 0x7FC00000u, 0xFFC00001u, 0x7F800001u,
        0x7F7FFFFFu, 0xFF7FFFFFu, 0x00800000u, 0x80800000u, 0x00000001u, 0x807FFFFFu,
        0x3F800000u, 0xBF800000u, 0x33800000u, 0x4F000000u, 0xCF000000u, 0x4F800000u,
        0x47000000u, 0x47800000u, 0x43000000u, 0x43800000u,
    };
    uint32_t sign = static_cast<uint32_t>(r.next()) & 0x80000000u;
    uint32_t frac = static_cast<uint32_t>(r.next()) & 0x7FFFFFu;
    auto make = [&](uint32_t e) { return sign | (e << 23) | frac; };
    switch (r.below(11)) {
    case 0: return static_cast<uint32_t>(r.next());
    case 1: return special[r.below(sizeof special / sizeof special[0])];
    case 2: return sign | (frac >> r.below(23));
    case 3: return make(230 + r.below(25));
    case 4: return make(1 + r.below(30));
    case 5: {
        unsigned keep = 1 + r.below(14);
        frac &= ~((1u << (23 - keep)) - 1);
        return make(127 - 30 + r.below(60));
    }
    case 6: {
        uint32_t o = other & 0x7FFFFFFFu;
        if (o >= 0x7F800000u) return make(127);
        switch (r.below(3)) {
        case 0: return sign | (o + r.below(5) - 2);
        case 1: {
            // The distance of 21 to 28 places surrounds the 24-bit precision of a single.
            uint32_t e = o >> 23, d = 21 + r.below(8);
            return e > d ? sign | ((e - d) << 23) | (frac & r.next()) : sign | 1;
        }
        default: return sign | (o & ~0x7FFFFFu) | frac;
        }
    }
    case 7: {
        static const float base[] = {2147483648.0f, 4294967296.0f, 32768.0f, 65536.0f, 128.0f, 256.0f, 0.5f, 1.0f};
        // Singles near 2^31 and 2^32 are at least 128 apart, so there the offset rounds away; the
        // smaller bases keep it.
        float v = base[r.below(8)] + (static_cast<int>(r.below(9)) - 4) * 0.5f;
        return bits_of(v) | sign;
    }
    default: return make(127 - 20 + r.below(40));
    }
}
