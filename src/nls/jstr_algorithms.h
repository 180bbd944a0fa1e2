// The Japanese string family, written once over the string access
// policies: near_narrow for the plain forms, far_narrow for the _f forms.
// Text is read one character at a time with get_moji, codes compare as
// 16-bit values, and the first code 0 (the NUL, or a lead byte cut off by
// it) ends a string.
#pragma once
#include "nls/jtable.h"
#include "string/chartype.h"

namespace brt::nls {

// chkctype over _IsKTable: the type of byte b after a byte of type prev.
inline int byte_type(unsigned b, int prev) {
    if (!b) return -1;
    if (prev == 1) return k_trail(b) ? 2 : -1;
    return k_lead(b) ? 1 : 0;
}

// nthctype: the type of byte n, -1 when a NUL comes at or before it.
template <class A> int nth_type(jptr<A> s, size_t n) {
    int type = -1;
    for (size_t i = 0;; ++i) {
        unsigned b = A::get(s + i);
        if (!b) return -1;
        type = byte_type(b, type);
        if (i == n) return type;
    }
}

// btom: the characters that end within the first `bytes` bytes.
template <class A> size_t moji_count_within(jptr<A> s, size_t bytes) {
    size_t count = 0;
    for (jptr<A> p = s;; ++count) {
        unsigned code;
        jptr<A> next = get_moji<A>(p, code);
        if (!code || static_cast<size_t>(next - s) > bytes) return count;
        p = next;
    }
}

template <class A> size_t j_length(jptr<A> s) {
    size_t n = 0;
    for (unsigned code;; ++n) {
        s = get_moji<A>(s, code);
        if (!code) return n;
    }
}

// Case folding of the case-insensitive compares: full-width letters
// through jtoupper, ASCII letters through toupper. (jtoupper changes only
// double-byte codes and toupper only single bytes, so folding by the high
// byte and folding by jiszen give the same codes.)
inline unsigned fold(unsigned code) {
    return code > 0xFF ? jis_to_upper(code) : static_cast<unsigned>(chartype::to_upper(static_cast<int>(code)));
}

// jstrcmp and its siblings: -1, 0 or 1 over at most n characters.
template <class A> int j_compare(jptr<A> a, jptr<A> b, size_t n, bool ignore_case) {
    for (; n; --n) {
        unsigned x, y;
        a = get_moji<A>(a, x);
        b = get_moji<A>(b, y);
        if (ignore_case) {
            x = fold(x);
            y = fold(y);
        }
        if (x != y) return x < y ? -1 : 1;
        if (!x) return 0;
    }
    return 0;
}

// Whether code (not 0) is one of the characters of set.
template <class A> bool in_set(jptr<A> set, unsigned code) {
    for (;;) {
        unsigned c;
        set = get_moji<A>(set, c);
        if (!c) return false;
        if (c == code) return true;
    }
}

// jstrchr: the first character whose code is ch; ch = 0 finds the end.
template <class A> jptr<A> j_find(jptr<A> s, unsigned ch) {
    ch &= 0xFFFF;
    for (;;) {
        unsigned code;
        jptr<A> next = get_moji<A>(s, code);
        if (code == ch) return s;
        if (!code) return A::null();
        s = next;
    }
}

// jstrrchr: the last character whose code is ch, never the end.
template <class A> jptr<A> j_find_last(jptr<A> s, unsigned ch) {
    ch &= 0xFFFF;
    jptr<A> found = A::null();
    for (;;) {
        unsigned code;
        jptr<A> next = get_moji<A>(s, code);
        if (!code) return found;
        if (code == ch) found = s;
        s = next;
    }
}

// jstrstr: candidates start at each character of s in turn.
template <class A> jptr<A> j_find_text(jptr<A> s, jptr<A> sub) {
    for (;;) {
        jptr<A> p = s, q = sub;
        unsigned x, y;
        for (;;) {
            q = get_moji<A>(q, y);
            if (!y) return s;
            p = get_moji<A>(p, x);
            if (!x) return A::null();  // s ends before sub: no later start fits
            if (x != y) break;
        }
        s = get_moji<A>(s, x);
    }
}

// The first character of s that is (in_set == wanted) in set, or null.
template <class A> jptr<A> j_scan(jptr<A> s, jptr<A> set, bool wanted) {
    for (;;) {
        unsigned code;
        jptr<A> next = get_moji<A>(s, code);
        if (!code) return A::null();
        if (in_set<A>(set, code) == wanted) return s;
        s = next;
    }
}

// jstrspn: bytes of the leading run of characters in set.
template <class A> size_t j_span_bytes(jptr<A> s, jptr<A> set) {
    jptr<A> p = s;
    for (;;) {
        unsigned code;
        jptr<A> next = get_moji<A>(p, code);
        if (!code || !in_set<A>(set, code)) return p - s;
        p = next;
    }
}

// jstrcspn: characters before the first one in set.
template <class A> size_t j_span_outside(jptr<A> s, jptr<A> set) {
    size_t n = 0;
    for (;; ++n) {
        unsigned code;
        s = get_moji<A>(s, code);
        if (!code || in_set<A>(set, code)) return n;
    }
}

// jstrtok with its saved position.
template <class A> jptr<A> j_tokenize(jptr<A> s, jptr<A> delims, jptr<A> &saved) {
    if (A::is_null(s)) {
        s = saved;
        if (A::is_null(s)) return s;
    }
    jptr<A> token = j_scan<A>(s, delims, false);
    if (A::is_null(token)) {
        saved = token;
        return token;
    }
    jptr<A> end = j_scan<A>(token, delims, true);
    if (A::is_null(end)) {
        saved = end;
        return token;
    }
    unsigned code;
    jptr<A> after = get_moji<A>(end, code);
    for (jptr<A> p = end; p != after; ++p) A::put(p, 0);
    saved = after;
    return token;
}

// jstrncat: the first n characters of src after the text of dst, and a
// NUL.
template <class A> jptr<A> j_append(jptr<A> dst, jptr<A> src, size_t n) {
    jptr<A> d = moji_end<A>(dst);
    size_t bytes = moji_bytes<A>(src, n);
    for (size_t i = 0; i < bytes; ++i) A::put(d + i, A::get(src + i));
    A::put(d + bytes, 0);
    return dst;
}

// jstrncpy: at most n characters. A source that ends first (at its NUL
// or at a cut lead byte) is followed by NUL bytes, its terminator among
// them, until characters and NULs together count n, so a text of
// single-byte characters never takes more than n bytes.
template <class A> jptr<A> j_copy(jptr<A> dst, jptr<A> src, size_t n) {
    jptr<A> d = dst;
    for (size_t copied = 0; copied < n; ++copied) {
        unsigned code;
        jptr<A> next = get_moji<A>(src, code);
        if (!code) {
            for (; copied < n; ++copied, ++d) A::put(d, 0);
            break;
        }
        for (; src != next; ++src, ++d) A::put(d, A::get(src));
    }
    return dst;
}

// Fills the `length` bytes at s with ch: whole double-byte characters and
// a blank in an odd last byte, or the low byte of a single-byte ch.
template <class A> void fill_moji(jptr<A> s, unsigned ch, size_t length) {
    if (jis_zen(ch)) {
        size_t i = 0;
        for (; i + 2 <= length; i += 2) put_moji<A>(s + i, ch);
        if (i < length) A::put(s + i, ' ');
    } else {
        for (size_t i = 0; i < length; ++i) A::put(s + i, ch & 0xFF);
    }
}

template <class A> jptr<A> j_set(jptr<A> s, unsigned ch) {
    fill_moji<A>(s, ch, moji_end<A>(s) - s);
    return s;
}

// jstrnset: n characters of ch at the start; a double-byte character
// whose first byte is the last one filled keeps a blank in its second.
template <class A> jptr<A> j_set_n(jptr<A> s, unsigned ch, size_t n) {
    if (!n) return s;
    size_t length = moji_end<A>(s) - s;
    bool wide = jis_zen(ch);
    if ((wide && n >= (length + 1) / 2) || (!wide && n >= length)) return j_set<A>(s, ch);
    size_t filled = wide ? 2 * n : n;
    // The character that holds the last filled byte.
    jptr<A> p = s;
    for (;;) {
        unsigned code;
        jptr<A> next = get_moji<A>(p, code);
        if (static_cast<size_t>(next - s) >= filled) {
            if (next - p == 2 && static_cast<size_t>(p - s) == filled - 1) A::put(s + filled, ' ');
            break;
        }
        p = next;
    }
    for (size_t i = 0; i < n; ++i) put_moji<A>(wide ? s + 2 * i : s + i, ch);
    return s;
}

// jstrrev: the bytes of each double-byte character swapped, then the
// whole text reversed, so every character reads the right way round.
template <class A> jptr<A> j_reverse(jptr<A> s) {
    jptr<A> p = s;
    for (;;) {
        unsigned code;
        jptr<A> next = get_moji<A>(p, code);
        if (!code) break;
        if (next - p == 2) {
            unsigned b = A::get(p);
            A::put(p, A::get(p + 1));
            A::put(p + 1, b);
        }
        p = next;
    }
    if (p == s) return s;
    for (jptr<A> lo = s, hi = p - 1; lo < hi; ++lo, --hi) {
        unsigned b = A::get(lo);
        A::put(lo, A::get(hi));
        A::put(hi, b);
    }
    return s;
}

// jstrupr and jstrlwr. Only codes that change are written back, and
// those are full-width letters (two valid bytes), so text holding a lead
// byte before a byte that is no trail byte keeps its bytes and its
// alignment.
template <class A> jptr<A> j_change_case(jptr<A> s, bool upper) {
    for (jptr<A> p = s;;) {
        unsigned code;
        jptr<A> next = get_moji<A>(p, code);
        if (!code) return s;
        unsigned changed = upper ? jis_to_upper(code) : jis_to_lower(code);
        if (changed != code) put_moji<A>(p, changed);
        p = next;
    }
}

}  // namespace brt::nls
