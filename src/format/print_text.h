// The string conversions s and S: the argument's width (bytes or wide
// characters, near or far), its length within the precision, and where
// the writer takes its units from.
#pragma once
#include <stdlib.h>
#include "format/print_state.h"

namespace brt::format {

// The units before the terminator, at most limit (limit < 0: no limit).
template <class U> inline int measure_same(const text_ref<U> &t, int limit) {
    int n = 0;
    if (!t.far) {
        const U *p = t.near;
        if (limit < 0)
            while (p[n]) ++n;
        else
            while (n < limit && p[n]) ++n;
        return n;
    }
    while ((limit < 0 || n < limit) && t.at(static_cast<size_t>(n))) ++n;
    return n;
}

// A wide string's length in output bytes; with a limit, the limit once
// the sum reaches it (no unit after that is read: the string need not be
// terminated within the precision).
inline int measure_wide_bytes(const text_ref<wchar_t> &t, int limit) {
    int sum = 0;
    char mb[8];
    if (limit == 0) return 0;
    for (size_t i = 0;; ++i) {
        unsigned u = t.at(i);
        if (!u) return sum;
        int r = wctomb(mb, static_cast<wchar_t>(u));
        if (r < 0) continue;
        sum += r;
        if (limit >= 0 && sum >= limit) return limit;
    }
}

// A string of the engine's own width: near ones are the body itself, far
// ones are read unit by unit on delivery.
template <class Ch, class Sink>
template <class U>
inline void formatter<Ch, Sink>::set_same_body(const text_ref<U> &t) {
    if (!t.far) {
        body = reinterpret_cast<const Ch *>(t.near);
    } else if constexpr (sizeof(U) == 1) {
        byte_src = t;
        kind = body_kind::byte_text;
    } else {
        wide_src = t;
        kind = body_kind::wide_text;
    }
}

template <class Ch, class Sink> inline void formatter<Ch, Sink>::convert_string() {
    unsigned flags = s.flags;
    bool bytes;
    if constexpr (wide)
        bytes = (flags & SPEC_SHORT) != 0;
    else
        bytes = s.conversion == 's' ? !(flags & SPEC_LONG) : (flags & SPEC_SHORT) != 0;
    int limit = s.precision;
    if (bytes) {
        text_ref<char> t = take_pointer<char>(ap, flags);
        if (t.null()) return;
        s.body_chars = measure_same(t, limit);
        if constexpr (wide) {
            kind = body_kind::byte_text;
            byte_src = t;
        } else {
            set_same_body(t);
        }
    } else {
        text_ref<wchar_t> t = take_pointer<wchar_t>(ap, flags);
        if (t.null()) return;
        if constexpr (wide) {
            s.body_chars = measure_same(t, limit);
            set_same_body(t);
        } else {
            s.body_chars = measure_wide_bytes(t, limit);
            kind = body_kind::wide_text;
            wide_src = t;
        }
    }
}

}  // namespace brt::format
