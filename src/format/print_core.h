// The formatted output engine, written once over the character width and
// the sink. A front-end instantiates run_engine with a sink type of its
// own (print_writer.h says what a sink provides) so that the common paths
// (string stores, stream buffers) are inlined; print_engine and
// wprint_engine are the instances over a plain output routine.
//
// The engine is the loop below: literal text goes to the sink, each
// directive is parsed into the record (print_parse.h), converted by
// its family (one file each) and written (print_writer.h); print_state.h
// holds the state they share.
#pragma once
#include "format/print_char.h"
#include "format/print_count.h"
#include "format/print_float.h"
#include "format/print_integer.h"
#include "format/print_parse.h"
#include "format/print_pointer.h"
#include "format/print_state.h"
#include "format/print_text.h"
#include "format/print_writer.h"

namespace brt::format {

// Fills the runs of the field of the parsed directive.
template <class Ch, class Sink> inline void formatter<Ch, Sink>::convert() {
    switch (s.conversion) {
    case 'd': case 'i': case 'u': case 'o': case 'x': case 'X':
        convert_integer();
        return;
    case 'f': case 'F':
        if (s.flags & SPEC_SHORT) {
            convert_fixed();
            return;
        }
        [[fallthrough]];
    case 'e': case 'E': case 'g': case 'G':
        convert_floating();
        return;
    case 'p': case 'P':
        convert_pointer();
        return;
    case 'c':
        convert_character();
        return;
    case 'C':
        if constexpr (!wide) {
            char_from_wide(false);
            return;
        }
        break;
    case 's': case 'S':
        convert_string();
        return;
    }
    // Any other letter, '%' among them, prints as itself, unpadded.
    s.width = 0;
    work[0] = s.conversion;
    s.lead_chars = 1;
}

template <class Ch, class Sink> inline int formatter<Ch, Sink>::run(const Ch *fmt) {
    s.count = 0;
    s.version = 100;
    s.flags = 0;
    for (;;) {
        const Ch *p = fmt;
        while (*p && *p != '%') ++p;
        if (p != fmt) sink.run(s, fmt, static_cast<int>(p - fmt));
        if (!*p) return s.count;
        fmt = parse(p + 1);
        if (!fmt) return s.count;
        if (s.conversion == 'n') {
            store_count();
            continue;
        }
        s.lead_chars = s.lead_zeros = s.body_chars = 0;
        s.body_zeros = s.tail_chars = s.tail_zeros = 0;
        kind = body_kind::same;
        body = work;
        convert();
        write_field();
    }
}

template <class Ch, class Sink>
inline int run_engine(typename spec_for<Ch>::type &spec, void *dest, const Ch *fmt, va_list args,
                      Sink &sink) {
    spec.dest = dest;
    formatter<Ch, Sink> f(spec, sink, args);
    return f.run(fmt);
}

}  // namespace brt::format
