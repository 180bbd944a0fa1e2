// The floating conversions e, E, f, g and G: the text collected here and
// converted by the floating-point text hook, or for %hf as 16.16 fixed
// point here.
#pragma once
#include "format/scan_state.h"

namespace brt::format {

// %hf: 16.16 fixed point from the collected text (no exponent in it).
template <typename Char, typename Source>
void scanner<Char, Source>::scan_fixed(const char *text, int len, scan_target &t) {
    const char *p = text;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    uint16_t ipart = 0;
    // The integer part is kept modulo 65536.
    for (; scan_digit(*p); ++p) ipart = static_cast<uint16_t>(ipart * 10 + (*p - '0'));
    uint32_t fraction = 0;
    if (*p == '.') {
        const char *first = p + 1;
        // Working from the last digit to the first divides each digit by its power of ten without
        // floating point: for .25, 5 gives 32768, then (131072 + 32768) / 10 gives 16384, a
        // quarter of 65536.
        for (const char *q = text + len - 1; q >= first; --q)
            fraction = ((static_cast<uint32_t>(*q - '0') << 16) + fraction) / 10;
    }
    uint32_t v = static_cast<uint32_t>(ipart) << 16 | (fraction & 0xFFFF);
    // The sign applies to the whole 32-bit value, so -1.25 turns 0x00014000 into 0xFFFEC000.
    if (negative) v = 0 - v;
    t.put32(v);
}

// Returns the characters consumed, or 0 on a mismatch, which ends the loop in run. A mismatch
// gives back just the last character read; those already in text stay consumed.
template <typename Char, typename Source>
int scanner<Char, Source>::scan_float() {
    char text[FLOAT_TEXT];
    int n = 0;
    int lead = 0;  // spaces and sign
    int body = 0;
    // The text buffer bounds the item as a width would.
    auto next = [&]() { return n < FLOAT_TEXT - 1 ? get_limited() : -1; };

    int c = skip_spaces(lead);
    if (c < 0 || !take_first(c)) return 0;
    if (c == '+' || c == '-') {
        text[n++] = static_cast<char>(c);
        ++lead;
        if ((c = next()) < 0) return 0;
    }
    if (!scan_digit(c) && c != '.') {
        unget(c);
        return 0;
    }
    int int_digits = 0;
    for (; scan_digit(c); c = next()) {
        text[n++] = static_cast<char>(c);
        ++int_digits;
    }
    if (c == '.') {
        text[n++] = '.';
        c = next();
        // A point needs a digit on at least one side: "5." and ".5" pass, "." fails.
        if (int_digits == 0 && !scan_digit(c)) {
            if (c >= 0) unget(c);
            return 0;
        }
        ++body;
        for (; scan_digit(c); c = next()) {
            text[n++] = static_cast<char>(c);
            ++body;
        }
    }
    body += int_digits;
    // The fixed-point form stops before an e, since scan_fixed reads no exponent.
    if (!(flags_ & SCAN_SHORT) && (c == 'e' || c == 'E')) {
        text[n++] = static_cast<char>(c);
        ++body;
        c = next();
        if (c == '+' || c == '-') {
            text[n++] = static_cast<char>(c);
            ++body;
            c = next();
        }
        // An exponent once begun must have a digit, so "1e+" fails as a whole instead of yielding
        // 1.
        if (!scan_digit(c)) {
            if (c >= 0) unget(c);
            return 0;
        }
        for (; scan_digit(c); c = next()) {
            text[n++] = static_cast<char>(c);
            ++body;
        }
    }
    if (c >= 0) unget(c);
    if (body == 0) return 0;
    // next() stops reading at FLOAT_TEXT - 1 characters, which keeps this slot free.
    text[n] = 0;
    scan_target t = target();
    if (assigning()) {
        if (flags_ & SCAN_SHORT) {
            scan_fixed(text, n, t);
        } else {
            double value = 0;
            __EFG_scanf(text, &value);
            // Both l and L store the 8-byte double; without them it is narrowed to float.
            if (flags_ & (SCAN_LONG | SCAN_LONG_DOUBLE)) {
                t.put<8>(&value);
            } else {
                float single = static_cast<float>(value);
                t.put<4>(&single);
            }
        }
    }
    // Two spaces and "-1.5e2" give lead 3 and body 5, so 8.
    return body + lead;
}

}  // namespace brt::format
