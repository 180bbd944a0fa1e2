// The floating conversions: e, E, f, F, g and G through the floating-point
// text hook, and %hf, 16.16 fixed point, done here.
#pragma once
#include "format/integer_text.h"
#include "format/print_state.h"

namespace brt::format {

// %hf: a signed 16.16 fixed-point number.
template <class Ch, class Sink> inline void formatter<Ch, Sink>::convert_fixed() {
    char scratch[work_units];
    char *t = text_area(scratch);
    unsigned v = va_arg(ap, unsigned);
    int n = 0;
    if (static_cast<int>(v) < 0) {
        t[n++] = '-';
        v = 0u - v;
    }
    int sign = n;
    int precision = s.precision == -1 ? 4 : s.precision;
    char digits_rev[8];
    char *d = unsigned_digits(digits_rev + sizeof digits_rev, v >> 16, 10);
    while (d != digits_rev + sizeof digits_rev) t[n++] = *d++;
    unsigned frac = v & 0xFFFF;
    // Past the 16th place a 16-bit fraction has no digits left: the rest
    // are zeros, counted rather than written.
    int written = precision > 17 ? 17 : precision;
    if (precision) {
        t[n++] = '.';
        for (int i = 0; i < written; ++i) {
            frac *= 10;
            t[n++] = static_cast<char>('0' + (frac >> 16));
            frac &= 0xFFFF;
        }
    }
    if (frac & 0x8000) {
        int i = n - 1;
        for (; i >= sign; --i) {
            if (t[i] == '.') continue;
            if (t[i] != '9') {
                ++t[i];
                break;
            }
            t[i] = '0';
        }
        if (i < sign) {
            for (int j = n; j > sign; --j) t[j] = t[j - 1];
            t[sign] = '1';
            ++n;
        }
    }
    place(t, n, 0);
    s.body_chars = n;
    s.body_zeros = precision - written;
}

template <class Ch, class Sink> inline void formatter<Ch, Sink>::convert_floating() {
    char *raw = reinterpret_cast<char *>(work);
    __EFG_printf(raw, &ap, reinterpret_cast<print_spec *>(&s));
    // The text the routine counts must lie within the buffer.
    if (s.lead_chars > 1) s.lead_chars = 1;
    if (s.body_chars > work_units - 1) s.body_chars = work_units - 1;
    if (s.body_chars < 0) s.body_chars = 0;
    if (s.tail_chars > work_units - 1 - s.body_chars) s.tail_chars = work_units - 1 - s.body_chars;
    if constexpr (wide) {
        // Widen the 40 bytes in place, last first.
        for (int i = work_units - 1; i >= 0; --i) work[i] = static_cast<unsigned char>(raw[i]);
    }
    body = work + 1;
    zero_fill();
}

}  // namespace brt::format
