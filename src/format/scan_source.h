// The sources of the formatted input engine. A source has `int get()`
// (the next character, 0 to 255 or a 16-bit unit, or -1 at the end of the
// input) and `void unget(int c)` (takes back the one character that ended
// an item). The stream front-ends build their own over a locked stream.
#pragma once
#include "format/integer_parse.h"

namespace brt::format {

// Sources over strings: at the terminating unit they report the end and
// stay where they are.
template <typename Char>
struct string_source {
    const Char *cur;
    int get() {
        unsigned c = text_unit(*cur);
        if (c == 0) return -1;
        ++cur;
        return static_cast<int>(c);
    }
    void unget(int) { --cur; }
};

// A source reached through two routines, for streams and the console.
struct routine_source {
    int (*get_routine)(void *source);
    void (*unget_routine)(int c, void *source);
    void *source;
    int get() { return get_routine(source); }
    void unget(int c) { unget_routine(c, source); }
};

}  // namespace brt::format
