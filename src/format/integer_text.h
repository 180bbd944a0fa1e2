// Digit generation for 32-bit and 64-bit unsigned values, shared by the
// integer formatters (itoa, _i64toa and their families) and the formatted
// output engine.
#pragma once

namespace brt::format {

inline constexpr char lower_digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
inline constexpr char upper_digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The most digits a 32-bit value takes (radix 2).
inline constexpr unsigned max_digits = 32;

// Writes the digits of v in radix 2 to 36 backwards, the least significant
// one just before end, and returns the most significant one. Zero gives
// one digit. digits is lower_digits or upper_digits. Other radixes are the
// caller's to refuse.
char *unsigned_digits(char *end, unsigned long v, unsigned radix,
                      const char *digits = lower_digits);

// The most digits a 64-bit value takes (radix 2).
inline constexpr unsigned max_digits64 = 64;

// The same for a 64-bit value. Radix 10 divides by 10^9 with 32-bit
// divisions (two for each group of nine digits) and makes the digits of
// each group as unsigned_digits does; other radixes take one 64-by-32-bit
// division, or a shift, per digit.
char *unsigned_digits64(char *end, unsigned long long v, unsigned radix,
                        const char *digits = lower_digits);

// v / d with the remainder in rem, d non-zero: two 32-bit divisions, no
// 64-bit division routine.
inline unsigned long long divide64(unsigned long long v, unsigned d, unsigned &rem) {
    unsigned hi = static_cast<unsigned>(v >> 32);
    unsigned lo = static_cast<unsigned>(v);
    unsigned qhi = hi / d;
    unsigned r = hi - qhi * d;
    unsigned qlo;
    // r < d, so (r:lo) / d fits 32 bits and divl cannot fault.
    __asm__("divl %4" : "=a"(qlo), "=d"(r) : "a"(lo), "d"(r), "rm"(d));
    rem = r;
    return static_cast<unsigned long long>(qhi) << 32 | qlo;
}

}  // namespace brt::format
