// The character-class table and its bits, for the library's own tests.
#pragma once

extern "C" const unsigned char _IsTable[257] __asm__("___IsTable");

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

// c is EOF or 0 to 255.
inline unsigned char classes(int c) { return _IsTable[c + 1]; }
inline bool is_space(int c) { return classes(c) & SPACE; }
inline bool is_digit(int c) { return classes(c) & DIGIT; }

}  // namespace brt::chartype
