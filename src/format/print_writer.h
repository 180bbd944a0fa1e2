// The writer of formatted output: one converted field, padding, runs and
// body, through the front-end's sink.
//
// A sink type provides, for its record type Spec and unit Ch:
//   void put(Spec &s, Ch c);                 one character
//   void run(Spec &s, const Ch *p, int n);   n characters, n > 0
//   void fill(Spec &s, Ch c, int n);         c n times, n > 0
// and increments s.count by the characters it accepts.
#pragma once
#include <stdlib.h>
#include "format/print_state.h"
#include "nls/mbcs.h"

namespace brt::format {

// The body_chars units of the body: the engine's own units at once, a far
// string unit by unit, a string of the other width converted (units that
// have no form in this width are skipped).
template <class Ch, class Sink> inline void formatter<Ch, Sink>::write_body() {
    int n = s.body_chars;
    if (n <= 0) return;
    if (kind == body_kind::same) {
        sink.run(s, body, n);
        return;
    }
    if constexpr (!wide) {
        if (kind == body_kind::byte_text) {  // a far byte string
            for (int i = 0; i < n; ++i) sink.put(s, static_cast<char>(byte_src.at(static_cast<size_t>(i))));
            return;
        }
        char mb[8];
        for (size_t i = 0; n > 0; ++i) {
            unsigned u = wide_src.at(i);
            if (!u) return;
            int r = wctomb(mb, static_cast<wchar_t>(u));
            if (r < 0) continue;
            if (r > n) return;
            sink.run(s, mb, r);
            n -= r;
        }
    } else {
        if (kind == body_kind::wide_text) {  // a far wide string
            for (int i = 0; i < n; ++i)
                sink.put(s, static_cast<wchar_t>(wide_src.at(static_cast<size_t>(i))));
            return;
        }
        // Invalid characters are skipped without counting, so the walk is
        // bounded by the measured bytes too.
        size_t total = static_cast<size_t>(s.body_chars);
        for (size_t i = 0; n > 0 && i < total;) {
            char mb[2] = {static_cast<char>(byte_src.at(i)), 0};
            size_t len = 1;
            if (nls::is_lead(static_cast<unsigned char>(mb[0]))) {
                if (n < 2 || i + 1 >= total) return;
                mb[1] = static_cast<char>(byte_src.at(i + 1));
                if (mb[1]) len = 2;
            }
            i += len;
            wchar_t w;
            int r = mbtowc(&w, mb, len);
            if (r <= 0) continue;
            if (r > n) return;
            sink.put(s, w);
            n -= r;
        }
    }
}

template <class Ch, class Sink> inline void formatter<Ch, Sink>::write_field() {
    long long pad = s.width - run_total();
    s.width = pad > 0 ? static_cast<int>(pad) : 0;
    bool left = (s.flags & SPEC_LEFT) != 0;
    if (!left && s.pad_char == ' ' && s.width > 0) sink.fill(s, ' ', s.width);
    if (s.lead_chars > 0) sink.run(s, work, s.lead_chars);
    if (s.lead_zeros > 0) sink.fill(s, '0', s.lead_zeros);
    write_body();
    if (s.body_zeros > 0) sink.fill(s, '0', s.body_zeros);
    if (s.tail_chars > 0 && kind == body_kind::same) sink.run(s, body + s.body_chars, s.tail_chars);
    if (s.tail_zeros > 0) sink.fill(s, '0', s.tail_zeros);
    if (left && s.width > 0) sink.fill(s, ' ', s.width);
}

}  // namespace brt::format
