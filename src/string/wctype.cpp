// The wide classification and case-mapping functions: the byte tests for
// units below 0x100, false above. The _u forms take an int and look at
// its low 16 bits only.
#include <string.h>
#include <wctype.h>
#include "string/chartype.h"

using namespace brt::chartype;

namespace {
// Classifies and maps wide characters through the shared class tests and case mappings, and lets a
// class be chosen at run time: wctype turns a name into a class number, which iswctype then tests.
// Cutting an int to 16 bits here makes -1 count as 0xFFFF.
inline unsigned low16(int c) { return static_cast<unsigned>(c) & 0xFFFF; }
}

// Each use defines a pair: the isw form tests c whole, the _uis form only its low half, so
// _uisdigit(0x10035) tests 0x35, the digit 5.
#define BRT_WIDE_CLASS(name, cls)                                                   \
    extern "C" int isw##name(wint_t c) { return test(cls, wide_classes(c)); }       \
    extern "C" int _uis##name(int c) { return test(cls, wide_classes(low16(c))); }
BRT_WIDE_CLASS(alnum, ALNUM)
BRT_WIDE_CLASS(alpha, ALPHA)
BRT_WIDE_CLASS(cntrl, CNTRL_CLASS)
BRT_WIDE_CLASS(digit, DIGIT_CLASS)
BRT_WIDE_CLASS(graph, GRAPH)
BRT_WIDE_CLASS(lower, LOWER_CLASS)
BRT_WIDE_CLASS(print, PRINT_CLASS)
BRT_WIDE_CLASS(punct, PUNCT_CLASS)
BRT_WIDE_CLASS(space, SPACE_CLASS)
BRT_WIDE_CLASS(upper, UPPER_CLASS)
BRT_WIDE_CLASS(xdigit, XDIGIT_CLASS)
#undef BRT_WIDE_CLASS

extern "C" int iswascii(wint_t c) { return c <= 0x7F; }
extern "C" int _uisascii(int c) { return low16(c) <= 0x7F; }

extern "C" wint_t towupper(wint_t c) { return static_cast<wint_t>(to_upper(c)); }
extern "C" wint_t towlower(wint_t c) { return static_cast<wint_t>(to_lower(c)); }
// The high half is dropped before mapping and does not come back in the result: 0x10061 is mapped
// as 0x61.
extern "C" int _utoupper(int c) { return to_upper(static_cast<int>(low16(c))); }
extern "C" int _utolower(int c) { return to_lower(static_cast<int>(low16(c))); }

namespace {
// In class-number order, from 1.
constexpr const char *class_names[CLASS_COUNT] = {
    nullptr, "alnum", "alpha", "cntrl", "digit", "graph", "lower",
    "print", "punct", "space", "upper", "xdigit",
};
}

extern "C" wctype_t wctype(const char *name) {
    if (!name) return NONE;
    // Starts at ALNUM because slot 0 holds a null pointer, which strcmp must not be given. The
    // index found is itself the class number, so the table and the class numbers must keep the
    // same order: "alpha" in slot 2 gives 2. The match is exact, so "Alpha" gives NONE.
    for (unsigned cls = ALNUM; cls < CLASS_COUNT; ++cls)
        if (strcmp(name, class_names[cls]) == 0) return static_cast<wctype_t>(cls);
    return NONE;
}

extern "C" int iswctype(wint_t c, wctype_t cls) {
    // Turns away NONE and numbers past the last class before they reach test, so a failed wctype
    // lookup can be passed straight in and yields 0.
    if (cls == NONE || cls >= CLASS_COUNT) return 0;
    return test(cls, wide_classes(c));
}
