// The byte classification and case-mapping functions of the "C" locale:
// one table read and one mask each.
#include <ctype.h>
#include "string/chartype.h"

using namespace brt::chartype;

#define BRT_BYTE_CLASS(name, cls) \
    extern "C" int is##name(int c) { return test(cls, classes(c)); }
BRT_BYTE_CLASS(alnum, ALNUM)
BRT_BYTE_CLASS(alpha, ALPHA)
BRT_BYTE_CLASS(cntrl, CNTRL_CLASS)
BRT_BYTE_CLASS(digit, DIGIT_CLASS)
BRT_BYTE_CLASS(graph, GRAPH)
BRT_BYTE_CLASS(lower, LOWER_CLASS)
BRT_BYTE_CLASS(print, PRINT_CLASS)
BRT_BYTE_CLASS(punct, PUNCT_CLASS)
BRT_BYTE_CLASS(space, SPACE_CLASS)
BRT_BYTE_CLASS(upper, UPPER_CLASS)
BRT_BYTE_CLASS(xdigit, XDIGIT_CLASS)
#undef BRT_BYTE_CLASS

// Also exported as __isascii.
extern "C" int isascii(int c) { return static_cast<unsigned>(c) <= 0x7F; }

// Also exported as _toupper and _tolower.
extern "C" int toupper(int c) { return to_upper(c); }
extern "C" int tolower(int c) { return to_lower(c); }
