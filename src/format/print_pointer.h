// The pointer conversions p and P: eight hexadecimal digits, and for a far
// pointer the selector's four and a colon before them.
#pragma once
#include "format/integer_text.h"
#include "format/print_state.h"

namespace brt::format {

inline void hex_digits(char *t, uint32_t v, int n, const char *digits) {
    for (int i = n - 1; i >= 0; --i, v >>= 4) t[i] = digits[v & 0xF];
}

template <class Ch, class Sink> inline void formatter<Ch, Sink>::convert_pointer() {
    char scratch[work_units];
    char *t = text_area(scratch);
    s.flags &= ~(SPEC_PLUS | SPEC_BLANK);
    const char *digits = s.conversion == 'P' ? upper_digits : lower_digits;
    uint32_t off = va_arg(ap, uint32_t);
    int n = 0;
    if (s.flags & SPEC_FAR) {
        uint32_t sel = va_arg(ap, uint32_t) & 0xFFFF;
        hex_digits(t, sel, 4, digits);
        t[4] = ':';
        n = 5;
    }
    hex_digits(t + n, off, 8, digits);
    n += 8;
    place(t, n, 0);
    s.lead_chars = n;
}

}  // namespace brt::format
