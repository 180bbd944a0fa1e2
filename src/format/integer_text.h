// Digit generation for 32-bit unsigned values, shared by the integer
// formatters (itoa and its family) and the formatted output engine.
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

}  // namespace brt::format
