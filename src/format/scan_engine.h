// The formatted input engine: one template over the character width of the
// format (char for the narrow engine, wchar_t for the wide one) and over
// the source the characters come from (scan_source.h). Every scanf-family
// front-end builds a source on its stack and runs the engine over it.
//
// The engine is the loop below: literal text and spaces are matched here,
// each directive is parsed (scan_parse.h) and converted by its family
// (one file each); scan_state.h holds the state they share.
#pragma once
#include "format/scan_float.h"
#include "format/scan_integer.h"
#include "format/scan_parse.h"
#include "format/scan_set.h"
#include "format/scan_source.h"
#include "format/scan_state.h"
#include "format/scan_text.h"

namespace brt::format {

template <typename Char, typename Source>
int scanner<Char, Source>::run(const Char *fmt) {
    flags_ = 0;
    int consumed = 0;
    int assigned = 0;
    for (;;) {
        unsigned f = text_unit(*fmt);
        if (f == 0) break;
        ++fmt;
        if (scan_space(static_cast<int>(f))) {
            int c;
            while (scan_space(c = get())) ++consumed;
            if (c >= 0) unget(c);
        } else if (f != '%') {
            int c = get();
            if (c != static_cast<int>(f)) {
                if (c >= 0) unget(c);
                break;
            }
            ++consumed;
        } else {
            fmt = parse_spec(fmt);
            unsigned letter = text_unit(*fmt);
            if (letter == 0) break;
            ++fmt;
            int r = 1;  // an ignored letter lets the loop go on
            bool item = true;
            switch (letter) {
            case '%': {
                int c = get();
                if (c != '%') {
                    if (c >= 0) unget(c);
                    r = 0;
                } else {
                    ++consumed;
                }
                item = false;
                break;
            }
            case 'n':
                store_count(consumed);
                item = false;
                break;
            case 'd': r = scan_integer(10, true); break;
            case 'i': r = scan_integer(0, true); break;
            case 'o': r = scan_integer(8, true); break;
            case 'u': r = scan_integer(10, false); break;
            case 'x':
            case 'X':
            case 'p': r = scan_integer(16, true); break;
            case 'e':
            case 'E':
            case 'f':
            case 'g':
            case 'G': r = scan_float(); break;
            case 'S':
            case 'C':
                if (wide) {
                    item = false;
                    break;
                }
                flags_ |= SCAN_LONG;
                r = letter == 'S' ? scan_string(true) : scan_chars(true);
                break;
            case 's':
            case 'c': {
                bool wide_target = wide ? !(flags_ & SCAN_SHORT) : (flags_ & SCAN_LONG) != 0;
                r = letter == 's' ? scan_string(wide_target) : scan_chars(wide_target);
                break;
            }
            case '[': r = scan_set(fmt); break;
            default: item = false; break;
            }
            if (r <= 0) break;
            if (item) {
                consumed += r;
                if (assigning()) ++assigned;
            }
        }
        if (at_end()) {
            // A %n right after the end of the input still gets its count.
            if (*fmt == '%') {
                const Char *p = parse_spec(fmt + 1);
                if (*p == 'n') store_count(consumed);
            }
            break;
        }
    }
    return (assigned == 0 && at_end()) ? -1 : assigned;
}

template <typename Char, typename Source>
int scan(Source src, const Char *fmt, va_list args) {
    scanner<Char, Source> s(src, args);
    return s.run(fmt);
}

}  // namespace brt::format
