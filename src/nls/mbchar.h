// One multibyte character at a time, written once over the string access
// policies (string/access.h, string/far_access.h) so that the near and far
// forms of the multibyte functions share their code. A character is one
// byte, or two when the first is a lead byte of the current code page.
#pragma once
#include <stddef.h>
#include "nls/mbcs.h"
#include "string/access.h"
#include "string/far_access.h"
#include "win32/win32.h"

namespace brt::nls {

template <class A> using ptr_t = typename A::ptr;

template <class A> bool lead_at(ptr_t<A> p) { return is_lead(A::get(p)); }

// _mbclen: 2 at a lead byte, else 1 (the next byte is not looked at).
template <class A> size_t char_length(ptr_t<A> p) { return lead_at<A>(p) ? 2 : 1; }

// _mbterm: 1 at a NUL, 2 at a lead byte cut off by the NUL after it, else 0.
template <class A> int end_kind(ptr_t<A> p) {
    unsigned b = A::get(p);
    if (!b) return 1;
    if (is_lead(b) && !A::get(p + 1)) return 2;
    return 0;
}
template <class A> bool at_end(ptr_t<A> p) { return end_kind<A>(p) != 0; }

// _mbsinc: past a whole double-byte character, else one byte on (also at
// the terminator).
template <class A> ptr_t<A> next_char(ptr_t<A> p) { return lead_at<A>(p) && A::get(p + 1) ? p + 2 : p + 1; }

// _mbptov / _mbsnextc: (lead << 8) | trail at a lead byte, else the byte.
template <class A> unsigned code_at(ptr_t<A> p) {
    unsigned b = A::get(p);
    return is_lead(b) ? (b << 8) | A::get(p + 1) : b;
}

// _mbccmp: the difference of the first bytes, or of the second bytes
// when the first are an equal lead byte.
template <class A, class B> int compare_chars(ptr_t<A> a, ptr_t<B> b) {
    unsigned x = A::get(a), y = B::get(b);
    if (x != y) return static_cast<int>(x) - static_cast<int>(y);
    if (is_lead(x)) return static_cast<int>(A::get(a + 1)) - static_cast<int>(B::get(b + 1));
    return 0;
}

// _mbccpy: one character's bytes, no terminator.
template <class A> void copy_char(ptr_t<A> d, ptr_t<A> s) {
    unsigned b = A::get(s);
    A::put(d, b);
    if (is_lead(b)) A::put(d + 1, A::get(s + 1));
}

// The character at p copied into a terminated buffer and upper-cased by
// the system's locale-aware conversion (as _mbsupr does).
template <class A> void upper_char(ptr_t<A> p, char buf[3]) {
    unsigned b = A::get(p);
    buf[0] = static_cast<char>(b);
    buf[1] = is_lead(b) ? static_cast<char>(A::get(p + 1)) : 0;
    buf[2] = 0;
    CharUpperA(buf);
}

// _mbcicmp: _mbccmp of the two characters upper-cased. ASCII characters
// (never lead bytes) are upper-cased here: the system's conversion gives
// them the same result in every code page, and the environment lookup
// compares names this way on every entry.
template <class A, class B> int compare_chars_ignoring_case(ptr_t<A> a, ptr_t<B> b) {
    unsigned p = A::get(a), q = B::get(b);
    if (p < 0x80 && q < 0x80) {
        if (p - 'a' < 26u) p -= 'a' - 'A';
        if (q - 'a' < 26u) q -= 'a' - 'A';
        return static_cast<int>(p) - static_cast<int>(q);
    }
    char x[3], y[3];
    upper_char<A>(a, x);
    upper_char<B>(b, y);
    return compare_chars<str::near_narrow, str::near_narrow>(x, y);
}

}  // namespace brt::nls
