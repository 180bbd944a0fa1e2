// The character-class table, its bits and the class tests that the
// narrow, wide and _u functions and the rest of the library share.
#pragma once
#include <ctype.h>

namespace brt::chartype {

enum : unsigned char {
    CNTRL = 0x01,
    SPACE = 0x02,
    PUNCT = 0x04,
    PRINT = 0x08,
    XDIGIT = 0x10,
    DIGIT = 0x20,
    UPPER = 0x40,
    LOWER = 0x80,
};

// The class numbers of wctype and iswctype; 0 is no class.
enum class_id : unsigned {
    NONE, ALNUM, ALPHA, CNTRL_CLASS, DIGIT_CLASS, GRAPH, LOWER_CLASS,
    PRINT_CLASS, PUNCT_CLASS, SPACE_CLASS, UPPER_CLASS, XDIGIT_CLASS,
    CLASS_COUNT
};

// The table bits each class tests; graph is printable without the blank,
// so it looks at two bits and compares.
inline constexpr unsigned char class_bits[CLASS_COUNT] = {
    0, UPPER | LOWER | DIGIT, UPPER | LOWER, CNTRL, DIGIT, PRINT | SPACE,
    LOWER, PRINT, PUNCT, SPACE, UPPER, XDIGIT,
};

// The entry of c, which is EOF or 0 to 255; any other int (a negative
// plain char, say) belongs to no class rather than reading outside the table.
inline unsigned char classes(int c) {
    return static_cast<unsigned>(c + 1) > 256 ? 0 : _IsTable[c + 1];
}
// The entry of a 16-bit unit: none from 0x100 up.
inline unsigned char wide_classes(unsigned c) { return c > 0xFF ? 0 : _IsTable[c + 1]; }

// The result of class cls for a character with table entry e: the masked
// bits, or 0/1 for graph.
inline int test(unsigned cls, unsigned e) {
    if (cls == GRAPH) return (e & (PRINT | SPACE)) == PRINT;
    return e & class_bits[cls];
}

inline bool is_space(int c) { return classes(c) & SPACE; }
inline bool is_digit(int c) { return classes(c) & DIGIT; }

// ASCII case mapping of any int (EOF and bytes above 0x7F unchanged).
inline int to_upper(int c) { return c >= 'a' && c <= 'z' ? c - 0x20 : c; }
inline int to_lower(int c) { return c >= 'A' && c <= 'Z' ? c + 0x20 : c; }

}  // namespace brt::chartype
