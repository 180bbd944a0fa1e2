// The text-to-floating conversions behind strtod, strtof, strtold and
// their wide forms: one template over the character type and the result.
#pragma once
#include <errno.h>
#include <stdint.h>
#include "decimal_to_binary.h"
#include "number_scan.h"

namespace brt::fptext {

template <typename T> struct format_of;
template <> struct format_of<float> {
    static constexpr const float_format &f = single_format;
    static float pack(bool neg, const rounded &r) {
        uint32_t bits = (neg ? 1u << 31 : 0) | static_cast<uint32_t>(r.biased) << 23 |
                        (static_cast<uint32_t>(r.significand) & 0x7FFFFF);
        float v;
        __builtin_memcpy(&v, &bits, 4);
        return v;
    }
    static float nan(bool neg) { return pack(neg, {255, 1u << 22, false}); }
};
template <> struct format_of<double> {
    static constexpr const float_format &f = double_format;
    static double pack(bool neg, const rounded &r) {
        uint64_t bits = (neg ? 1ull << 63 : 0) | static_cast<uint64_t>(r.biased) << 52 |
                        (r.significand & ((1ull << 52) - 1));
        double v;
        __builtin_memcpy(&v, &bits, 8);
        return v;
    }
    static double nan(bool neg) { return pack(neg, {2047, 1ull << 51, false}); }
};
template <> struct format_of<long double> {
    static constexpr const float_format &f = extended_format;
    static long double pack(bool neg, const rounded &r) {
        unsigned char raw[sizeof(long double)] = {};
        // The integer bit is explicit: an infinity has it too.
        uint64_t sig = r.biased == 0x7FFF && r.significand == 0 ? 1ull << 63 : r.significand;
        __builtin_memcpy(raw, &sig, 8);
        unsigned se = static_cast<unsigned>(r.biased) | (neg ? 0x8000u : 0);
        raw[8] = static_cast<unsigned char>(se);
        raw[9] = static_cast<unsigned char>(se >> 8);
        long double v;
        __builtin_memcpy(&v, raw, sizeof v);
        return v;
    }
    static long double nan(bool neg) { return pack(neg, {0x7FFF, 0xC000000000000000ull, false}); }
};

// Converts the number at s; *end (when end is not null) gets the first
// character not used, or s when there is no number. Sets errno to ERANGE
// on overflow (the result is then an infinity) and on underflow (a zero
// or subnormal result that lost accuracy).
template <typename T, typename Char>
T parse_float(const Char *s, Char **end) {
    using fmt = format_of<T>;
    scanned_number n;
    const Char *stop = scan_number(s, n);
    if (end) *end = const_cast<Char *>(stop);
    switch (n.kind) {
    case scanned_number::none:
        return 0;
    case scanned_number::nan:
        return fmt::nan(n.negative);
    case scanned_number::infinite:
        return fmt::pack(n.negative, {fmt::f.emax - fmt::f.emin + 2, 0, false});
    case scanned_number::finite:
        break;
    }
    rounded r;
    if (!convert_fast(n, fmt::f, r)) {
        fill_digits<Char>(n);
        r = convert_exact(n, fmt::f);
    }
    if (r.range_error) errno = ERANGE;
    return fmt::pack(n.negative, r);
}

}  // namespace brt::fptext
