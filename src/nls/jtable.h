// What the Japanese text functions share: the Shift-JIS byte classes of
// _IsKTable, the character predicates the conversions and the string
// family build on, and the one step through text (jgetmoji) that every
// string function reads characters with, written over the string access
// policies so that the near and far forms are one code.
#pragma once
#include <jstring.h>
#include "nls/jis.h"
#include "nls/legal.h"
#include "nls/mbcs.h"
#include "string/access.h"
#include "string/far_access.h"

namespace brt::nls {

enum : unsigned char {
    K_KANA = 0x01,       // half-width katakana letter
    K_KANA_PUNCT = 0x02, // half-width katakana punctuation
    K_LEAD = 0x04,
    K_TRAIL = 0x08,
};

// b is a byte value 0 to 255.
inline bool k_lead(unsigned b) { return _IsKTable[b + 1] & K_LEAD; }
inline bool k_trail(unsigned b) { return _IsKTable[b + 1] & K_TRAIL; }

inline unsigned low16(unsigned ch) { return ch & 0xFFFF; }
inline bool in_range(unsigned ch, unsigned lo, unsigned hi) { return ch - lo <= hi - lo; }

// A lead byte in bits 8 to 15 and a trail byte in bits 0 to 7.
inline bool jis_zen(unsigned ch) { return k_lead((ch >> 8) & 0xFF) && k_trail(ch & 0xFF); }
inline bool jis_hira(unsigned ch) { return in_range(low16(ch), 0x829F, 0x82F1); }
// Katakana 0x8340 to 0x8396; 0x837F is no character.
inline bool jis_kana(unsigned ch) { return in_range(low16(ch), 0x8340, 0x8396) && low16(ch) != 0x837F; }

template <class A> using jptr = typename A::ptr;

// jgetmoji: the code of the character at p and the address after it.
// A lead byte takes the next byte with it whatever that byte is; a lead
// byte cut off by the NUL reads as code 0 and is stepped over. At the
// NUL the code is 0 and p stays.
template <class A> jptr<A> get_moji(jptr<A> p, unsigned &code) {
    unsigned b = A::get(p);
    code = b;
    if (!b) return p;
    if (k_lead(b)) {
        unsigned t = A::get(p + 1);
        if (!t) {
            code = 0;
            return p + 1;
        }
        code = b << 8 | t;
        return p + 2;
    }
    return p + 1;
}

// jputmoji: a double-byte code as its two bytes, anything else as its
// low byte; the address after them. No terminator.
template <class A> jptr<A> put_moji(jptr<A> p, unsigned code) {
    if (jis_zen(code)) {
        A::put(p, (code >> 8) & 0xFF);
        A::put(p + 1, code & 0xFF);
        return p + 2;
    }
    A::put(p, code & 0xFF);
    return p + 1;
}

// mtob: the bytes of the first `chars` characters (fewer at the end).
template <class A> size_t moji_bytes(jptr<A> s, size_t chars) {
    jptr<A> p = s;
    for (; chars; --chars) {
        unsigned code;
        jptr<A> next = get_moji<A>(p, code);
        if (!code) break;
        p = next;
    }
    return p - s;
}

// The end of the text at s: the NUL or the cut lead byte before it.
template <class A> jptr<A> moji_end(jptr<A> s) {
    for (;;) {
        unsigned code;
        jptr<A> next = get_moji<A>(s, code);
        if (!code) return s;
        s = next;
    }
}

// The C interface's pointers as the policies' pointers and back.
using near_j = str::near_narrow;
using far_j = str::far_narrow;
inline char *np(const unsigned char *p) { return reinterpret_cast<char *>(const_cast<unsigned char *>(p)); }
inline unsigned char *up(char *p) { return reinterpret_cast<unsigned char *>(p); }
inline str::far_cursor<char> fp(_far_ptr p) { return str::cursor(p); }
inline _far_ptr fp(str::far_cursor<char> p) { return str::far_pointer(p); }

}  // namespace brt::nls
