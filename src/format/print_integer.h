// The integer conversions d, i, u, o, x and X: sign or radix prefix,
// digits, precision zeros and zero fill.
#pragma once
#include "format/integer_text.h"
#include "format/print_state.h"

namespace brt::format {

// The prefix and digits of a 32-bit or 64-bit value, whose sign bit is a
// sign for d and i.
template <class Ch, class Sink>
template <class U>
inline void formatter<Ch, Sink>::integer_field(U v, bool is_signed) {
    char scratch[work_units];
    char *t = text_area(scratch);
    unsigned flags = s.flags;
    Ch conv = s.conversion;
    int lead = 0;
    unsigned radix = 10;
    if (is_signed) {
        // v is unsigned, so the sign is read from its top bit.
        if (v >> (sizeof(U) * 8 - 1)) {
            t[lead++] = '-';
            // Unsigned negation wraps, so even the most negative value gives its magnitude:
            // 0x80000000 stays 0x80000000 and prints as 2147483648.
            v = U{0} - v;
        } else if (flags & SPEC_PLUS) {
            t[lead++] = '+';
        } else if (flags & SPEC_BLANK) {
            t[lead++] = ' ';
        }
    } else if (conv == 'o') {
        radix = 8;
        if (flags & SPEC_ALT) t[lead++] = '0';
    } else if (conv == 'x' || conv == 'X') {
        radix = 16;
        if ((flags & SPEC_ALT) && v != 0) {
            t[lead++] = '0';
            t[lead++] = static_cast<char>(conv);
        }
    }
    // Digits are built backwards from the end while the prefix grows from the start; 64 bits need
    // at most 22 octal digits, so the two cannot meet in 40 units.
    char *end = t + work_units;
    char *first = end;
    // Zero with precision 0 has no digits, which leaves n at 0.
    if (!(s.precision == 0 && v == 0)) {
        const char *digit_set = conv == 'X' ? upper_digits : lower_digits;
        if constexpr (sizeof(U) == 8)
            first = unsigned_digits64(end, v, radix, digit_set);
        else
            first = unsigned_digits(end, v, radix, digit_set);
    }
    int n = static_cast<int>(end - first);
    place(t, lead, 0);
    place(first, n, work_units - n);
    s.lead_chars = lead;
    // body points into work, because scratch is gone once this method returns.
    body = work + (work_units - n);
    s.body_chars = n;
    if (n < s.precision) s.lead_zeros = s.precision - n;
    // Must follow the run lengths set above, which it adds up: -42 under %06d uses 3 units, so 3
    // zeros give -00042.
    if (s.precision == -1) zero_fill();
}

template <class Ch, class Sink> inline void formatter<Ch, Sink>::convert_integer() {
    Ch conv = s.conversion;
    bool is_signed = conv == 'd' || conv == 'i';
    if (isize == int_size::quad) {
        integer_field(va_arg(ap, unsigned long long), is_signed);
        return;
    }
    unsigned v = va_arg(ap, unsigned);
    // Narrowing and widening back to 32 bits puts the sign where integer_field tests it: 200 under
    // hhd becomes -56.
    if (s.flags & SPEC_SHORT)
        v = is_signed ? static_cast<unsigned>(static_cast<short>(v)) : static_cast<unsigned short>(v);
    else if (isize == int_size::byte)
        v = is_signed ? static_cast<unsigned>(static_cast<signed char>(v)) : static_cast<unsigned char>(v);
    integer_field(v, is_signed);
}

}  // namespace brt::format
