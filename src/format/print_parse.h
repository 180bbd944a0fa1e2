// The parse step of formatted output: one conversion directive into
// the record (flags, width, precision, size, conversion letter).
#pragma once
#include "format/print_state.h"

namespace brt::format {

// Decimal digits, wrapping at 32 bits.
template <class Ch, class Sink> inline int formatter<Ch, Sink>::digits(const Ch *&f) {
    unsigned v = 0;
    while (*f >= '0' && *f <= '9') v = v * 10 + static_cast<unsigned>(*f++ - '0');
    return static_cast<int>(v);
}

// The directive after a '%'; the character after it, or null when
// the format ends inside it.
template <class Ch, class Sink> inline const Ch *formatter<Ch, Sink>::parse(const Ch *f) {
    unsigned flags = 0;
    s.pad_char = ' ';
    for (;; ++f) {
        switch (*f) {
        case '-': flags |= SPEC_LEFT; continue;
        case '#': flags |= SPEC_ALT; continue;
        case '+': flags = (flags | SPEC_PLUS) & ~SPEC_BLANK; continue;
        case ' ': if (!(flags & SPEC_PLUS)) flags |= SPEC_BLANK; continue;
        case '0': s.pad_char = '0'; continue;
        }
        break;
    }
    // A width or precision past INT_MAX wraps as int arithmetic does;
    // what comes out negative is no width (no precision), so an
    // overlong number never asks for a field of billions of
    // characters. The magnitude of a * width of INT_MIN is such a
    // number too.
    if (*f == '*') {
        int w = va_arg(ap, int);
        if (w < 0) {
            flags |= SPEC_LEFT;
            w = static_cast<int>(0u - static_cast<unsigned>(w));
        }
        s.width = w;
        ++f;
    } else {
        s.width = digits(f);
    }
    if (s.width < 0) s.width = 0;
    s.precision = -1;
    if (*f == '.') {
        ++f;
        if (*f == '*') {
            s.precision = va_arg(ap, int);
            ++f;
        } else {
            s.precision = digits(f);
        }
        if (s.precision < 0) s.precision = -1;
    }
    if (s.precision != -1) s.pad_char = ' ';
    isize = int_size::plain;
    switch (*f) {
    case 'h':
        if (*++f == 'h') {
            isize = int_size::byte;
            ++f;
        } else {
            flags |= SPEC_SHORT;
        }
        break;
    case 'l':
        if (*++f == 'l') {
            isize = int_size::quad;
            ++f;
        } else {
            flags |= SPEC_LONG;
        }
        break;
    case 'w': flags |= SPEC_LONG; ++f; break;
    case 'L': flags |= SPEC_LONG_DOUBLE; ++f; break;
    case 'N': flags |= SPEC_NEAR; ++f; break;
    case 'F': flags |= SPEC_FAR; ++f; break;
    case 'j': isize = int_size::quad; ++f; break;
    case 'z': case 't': ++f; break;
    case 'I':
        // I64 and I32; a lone I is the conversion letter.
        if (f[1] == '6' && f[2] == '4') {
            isize = int_size::quad;
            f += 3;
        } else if (f[1] == '3' && f[2] == '2') {
            f += 3;
        }
        break;
    }
    s.flags = static_cast<unsigned short>(flags);
    if (!*f) return nullptr;
    s.conversion = *f;
    return f + 1;
}

}  // namespace brt::format
