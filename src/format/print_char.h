// The character conversions c and C, in the width of the engine or
// converted from the other one.
#pragma once
#include <stdlib.h>
#include "format/print_state.h"
#include "nls/mbcs.h"

namespace brt::format {

// A wide character argument as multibyte bytes (narrow engine): %C keeps
// all of them, %lc (lead_rule) the first and, for a lead byte, its trail
// byte.
template <class Ch, class Sink> inline void formatter<Ch, Sink>::char_from_wide(bool lead_rule) {
    if constexpr (!wide) {
        wchar_t w = static_cast<wchar_t>(va_arg(ap, unsigned) & 0xFFFF);
        char mb[8];
        int r = wctomb(mb, w);
        if (r <= 0) return;
        int keep = r;
        if (lead_rule) keep = (r >= 2 && nls::is_lead(static_cast<unsigned char>(mb[0]))) ? 2 : 1;
        for (int i = 0; i < keep; ++i) work[i] = mb[i];
        s.lead_chars = keep;
    }
}

template <class Ch, class Sink> inline void formatter<Ch, Sink>::convert_character() {
    if constexpr (!wide) {
        if (s.flags & SPEC_LONG) {
            char_from_wide(true);
            return;
        }
        work[0] = static_cast<char>(va_arg(ap, unsigned));
        s.lead_chars = 1;
    } else {
        if (s.flags & SPEC_SHORT) {
            // A pointer to one multibyte character.
            const char *p = va_arg(ap, const char *);
            if (!p) return;
            char mb[2] = {p[0], 0};
            size_t n = 1;
            if (mb[0] && nls::is_lead(static_cast<unsigned char>(mb[0])) && p[1]) {
                mb[1] = p[1];
                n = 2;
            }
            wchar_t w;
            if (mbtowc(&w, mb, n) < 0) return;
            work[0] = w;
            s.lead_chars = 1;
            return;
        }
        work[0] = static_cast<wchar_t>(va_arg(ap, unsigned) & 0xFFFF);
        s.lead_chars = 1;
    }
}

}  // namespace brt::format
