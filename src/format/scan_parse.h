// The parse step of formatted input: flags, width and size letters of one
// conversion directive.
#pragma once
#include "format/scan_state.h"

namespace brt::format {

// Flags, width and size letters; returns the position of the conversion
// letter.
template <typename Char, typename Source>
const Char *scanner<Char, Source>::parse_spec(const Char *fmt) {
    flags_ = (flags_ & SCAN_EOF) | SCAN_ASSIGN;
    width_ = -1;
    if (*fmt == '*') {
        flags_ &= ~SCAN_ASSIGN;
        ++fmt;
    }
    if (scan_digit(text_unit(*fmt))) {
        unsigned w = 0;
        while (scan_digit(text_unit(*fmt))) w = w * 10 + (text_unit(*fmt++) - '0');
        width_ = static_cast<int>(w);
    }
    if (*fmt == 'N') {
        flags_ |= SCAN_NEAR;
        ++fmt;
    } else if (*fmt == 'F') {
        flags_ |= SCAN_FAR;
        ++fmt;
    }
    size_ = scan_size::plain;
    switch (text_unit(*fmt)) {
    case 'h':
        if (*++fmt == 'h') {
            size_ = scan_size::byte;
            ++fmt;
        } else {
            flags_ |= SCAN_SHORT;
        }
        break;
    case 'l':
        if (*++fmt == 'l') {
            size_ = scan_size::quad;
            ++fmt;
        } else {
            flags_ |= SCAN_LONG;
        }
        break;
    case 'w': flags_ |= SCAN_LONG; ++fmt; break;
    case 'L': flags_ |= SCAN_LONG_DOUBLE; ++fmt; break;
    case 'j': size_ = scan_size::quad; ++fmt; break;
    case 'z':
    case 't': ++fmt; break;
    case 'I':
        // I64 and I32; a lone I is the conversion letter.
        if (fmt[1] == '6' && fmt[2] == '4') {
            size_ = scan_size::quad;
            fmt += 3;
        } else if (fmt[1] == '3' && fmt[2] == '2') {
            fmt += 3;
        }
        break;
    default: break;
    }
    return fmt;
}

}  // namespace brt::format
