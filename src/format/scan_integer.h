// The integer conversions d, i, o, u, x, X and p.
#pragma once
#include "format/scan_state.h"

namespace brt::format {

template <typename Char, typename Source>
int scanner<Char, Source>::scan_integer(unsigned base, bool is_signed) {
    int count = 0;
    int c = skip_spaces(count);
    if (c < 0 || !take_first(c)) return 0;
    bool negative = false;
    if (is_signed && (c == '+' || c == '-')) {
        negative = c == '-';
        ++count;
        if ((c = get_limited()) < 0) return 0;
    }
    int digits = 0;
    if ((base == 0 || base == 16) && c == '0') {
        c = get_limited();
        if (c == 'x' || c == 'X') {
            count += 2;
            if ((c = get_limited()) < 0) return 0;
            base = 16;
        } else {
            digits = 1;
            if (base == 0) base = 8;
        }
    } else if (base == 0) {
        base = 10;
    }
    // Digits wrap at the width of the target's arithmetic: 64 bits for a
    // 64-bit target, 32 for the others (whose store keeps the low bits).
    uint64_t value;
    if (size_ == scan_size::quad) {
        digits += integer_digits(c, base, value);
    } else {
        uint32_t v32;
        digits += integer_digits(c, base, v32);
        value = v32;
    }
    if (digits == 0) return 0;
    if (negative) value = 0 - value;
    scan_target t = target();
    if (assigning()) store_integer(t, value);
    return count + digits;
}

// The digits from c on into value, wrapping; their count. The character
// that ends them is pushed back unless the width or the input ran out.
template <typename Char, typename Source>
template <typename U>
int scanner<Char, Source>::integer_digits(int c, unsigned base, U &value) {
    U v = 0;
    int digits = 0;
    for (; c >= 0; c = get_limited()) {
        unsigned d = hex_value(c);
        if (d >= base) {
            unget(c);
            break;
        }
        v = v * base + d;
        ++digits;
    }
    value = v;
    return digits;
}

}  // namespace brt::format
