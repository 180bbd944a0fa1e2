// The multibyte string algorithms, written once over the string access
// policies (near_narrow for plain pointers, far_narrow for far ones) on the
// one-character primitives of mbchar.h.
//
// Every walk stops where at_end holds: at the NUL, or at a lead byte that
// the NUL cuts off, which is therefore never taken for a character. The
// exported functions test __IsDBCS first and, in a single-byte code page,
// use the byte-string algorithms instead (string/algorithms.h), whose
// results there are the same.
#pragma once
#include <stddef.h>
#include "nls/mbchar.h"
#include "string/algorithms.h"

namespace brt::nls::mbs {

using str::near_narrow;
using str::far_narrow;
template <class A> using ptr_t = typename A::ptr;

// ---- stepping ---------------------------------------------------------------

// The length of the character at p, which is not at the end.
template <class A> size_t step(ptr_t<A> p) { return char_length<A>(p); }

// The first position of s where the walk ends.
template <class A> ptr_t<A> end_of(ptr_t<A> s) {
    while (!at_end<A>(s)) s = s + step<A>(s);
    return s;
}

// The NUL byte at an end position (after a cut lead byte, if one is there).
template <class A> ptr_t<A> terminator_at(ptr_t<A> end) { return A::get(end) ? end + 1 : end; }

// The byte a comparison sees at p: 0 at the end.
template <class A> unsigned current_byte(ptr_t<A> p) { return at_end<A>(p) ? 0 : A::get(p); }

// _mbsdec: lead-byte values cannot tell a trail byte from a lead byte, so
// the run of lead-valued bytes before the byte just before p is counted:
// those bytes pair up from the left. The result is never before start
// (p may point into the middle of a character).
template <class A> ptr_t<A> previous(ptr_t<A> start, ptr_t<A> p) {
    if (!(start < p)) return A::null();
    size_t avail = static_cast<size_t>(p - start);  // bytes from start to p
    if (lead_at<A>(p - 1)) return avail >= 2 ? p - 2 : start;
    size_t run = 0;  // lead-valued bytes just before p - 1
    while (run + 1 < avail && lead_at<A>(p - 2 - run)) ++run;
    return run % 2 ? p - 2 : p - 1;
}

// _mbsninc: n characters on, stopping at the terminator.
template <class A> ptr_t<A> advance(ptr_t<A> p, size_t n) {
    if (A::is_null(p)) return p;
    for (; n && A::get(p); --n) p = next_char<A>(p);
    return p;
}

// __mbsninc: n characters on, judged by lead bytes alone.
template <class A> ptr_t<A> advance_by_leads(ptr_t<A> p, size_t n) {
    if (A::is_null(p)) return p;
    for (; n; --n) p = p + (lead_at<A>(p) ? 2 : 1);
    return p;
}

// ---- counting -------------------------------------------------------------------

template <class A> size_t count_chars(ptr_t<A> s) {
    size_t n = 0;
    for (; !at_end<A>(s); s = s + step<A>(s)) ++n;
    return n;
}

// __mbslen: characters judged by lead bytes alone; a lead byte just before
// the NUL counts as one and ends the count (nothing after the NUL is read).
template <class A> size_t count_by_leads(ptr_t<A> s) {
    size_t n = 0;
    for (unsigned b; (b = A::get(s)); ++n) {
        if (!is_lead(b)) {
            s = s + 1;
        } else {
            if (!A::get(s + 1)) return n + 1;
            s = s + 2;
        }
    }
    return n;
}

// _mbsnbcnt: the bytes of the first n characters.
template <class A> size_t bytes_of_chars(ptr_t<A> s, size_t n) {
    ptr_t<A> p = s;
    for (; n && !at_end<A>(p); --n) p = p + step<A>(p);
    return static_cast<size_t>(p - s);
}

// _mbsnccnt: the characters that fit whole into the first n bytes.
template <class A> size_t chars_in_bytes(ptr_t<A> s, size_t n) {
    size_t count = 0;
    for (size_t used = 0; used < n && !at_end<A>(s); ++count) {
        size_t len = step<A>(s);
        if (len > n - used) break;
        used += len;
        s = s + len;
    }
    return count;
}

// ---- searching ----------------------------------------------------------------

// _mbschr: the first character whose code is ch; ch = 0 finds the NUL.
template <class A> ptr_t<A> find_code(ptr_t<A> s, unsigned ch) {
    for (; !at_end<A>(s); s = s + step<A>(s))
        if (code_at<A>(s) == ch) return s;
    return ch ? A::null() : terminator_at<A>(s);
}

template <class A> ptr_t<A> find_last_code(ptr_t<A> s, unsigned ch) {
    ptr_t<A> last = A::null();
    for (; !at_end<A>(s); s = s + step<A>(s))
        if (code_at<A>(s) == ch) last = s;
    return ch ? last : terminator_at<A>(s);
}

// Whether the character code ch (not 0) is one of the characters of set.
template <class A> bool in_set(ptr_t<A> set, unsigned ch) { return !A::is_null(find_code<A>(set, ch)); }

// The first character of s that is (Member) or is not (!Member) in set;
// the end position when there is none.
template <class A, bool Member> ptr_t<A> scan_set(ptr_t<A> s, ptr_t<A> set, size_t *count) {
    size_t n = 0;
    for (; !at_end<A>(s) && in_set<A>(set, code_at<A>(s)) != Member; s = s + step<A>(s)) ++n;
    if (count) *count = n;
    return s;
}

// _mbsspn / _mbscspn: numbers of characters.
template <class A> size_t span(ptr_t<A> s, ptr_t<A> set) {
    size_t n;
    scan_set<A, false>(s, set, &n);
    return n;
}
template <class A> size_t span_outside(ptr_t<A> s, ptr_t<A> set) {
    size_t n;
    scan_set<A, true>(s, set, &n);
    return n;
}

// _mbsspnp / _mbspbrk: null at the end.
template <class A> ptr_t<A> skip_members(ptr_t<A> s, ptr_t<A> set) {
    ptr_t<A> p = scan_set<A, false>(s, set, nullptr);
    return at_end<A>(p) ? A::null() : p;
}
template <class A> ptr_t<A> first_of(ptr_t<A> s, ptr_t<A> set) {
    ptr_t<A> p = scan_set<A, true>(s, set, nullptr);
    return at_end<A>(p) ? A::null() : p;
}

// ---- comparing ------------------------------------------------------------------

// Characters compared as they are (_mbccmp) ...
struct exact_chars {
    template <class A> static int compare(ptr_t<A> a, ptr_t<A> b) { return compare_chars<A, A>(a, b); }
    using byte_fold = str::exact;
};
// ... or after the system's upper-casing (_mbcicmp), which equal bytes
// need not go through.
struct caseless_chars {
    template <class A> static int compare(ptr_t<A> a, ptr_t<A> b) {
        int d = compare_chars<A, A>(a, b);
        return d ? compare_chars_ignoring_case<A, A>(a, b) : 0;
    }
    using byte_fold = str::ascii_fold;
};

// At most n characters; when one string ends first, the difference of the
// bytes there (0 for the ended one).
template <class A, class Chars> int compare_chars_max(ptr_t<A> a, ptr_t<A> b, size_t n) {
    for (; n; --n) {
        bool ea = at_end<A>(a), eb = at_end<A>(b);
        if (ea || eb) {
            if (ea && eb) return 0;
            return static_cast<int>(current_byte<A>(a)) - static_cast<int>(current_byte<A>(b));
        }
        if (int d = Chars::template compare<A>(a, b)) return d;
        a = a + step<A>(a);
        b = b + step<A>(b);
    }
    return 0;
}

// At most n bytes, each character using up its length; when a double-byte
// character meets a single byte left, only that byte is compared (folded
// as _strnicmp folds for the caseless form).
template <class A, class Chars> int compare_bytes_max(ptr_t<A> a, ptr_t<A> b, size_t n) {
    while (n) {
        bool ea = at_end<A>(a), eb = at_end<A>(b);
        if (ea || eb) {
            if (ea && eb) return 0;
            return static_cast<int>(current_byte<A>(a)) - static_cast<int>(current_byte<A>(b));
        }
        size_t la = step<A>(a), lb = step<A>(b);
        if (n < 2 && (la > 1 || lb > 1)) {
            unsigned x = A::get(a), y = A::get(b);
            Chars::byte_fold::fold(x, y);
            return static_cast<int>(x) - static_cast<int>(y);
        }
        if (int d = Chars::template compare<A>(a, b)) return d;
        n -= la;  // equal characters have equal lengths
        a = a + la;
        b = b + lb;
    }
    return 0;
}

// _mbsstr: the first character position where sub's characters follow;
// none in an empty s.
template <class A> ptr_t<A> search(ptr_t<A> s, ptr_t<A> sub) {
    size_t m = count_chars<A>(sub);
    for (; !at_end<A>(s); s = s + step<A>(s))
        if (!compare_chars_max<A, exact_chars>(s, sub, m)) return s;
    return A::null();
}

// ---- the tokenizer --------------------------------------------------------

// _mbstok: a null s continues at position; a new string that holds nothing
// but delimiters leaves no position to continue at. A delimiter that ends
// a token has all its bytes overwritten with NUL.
template <class A> ptr_t<A> tokenize(ptr_t<A> s, ptr_t<A> delims, ptr_t<A> &position) {
    bool fresh = !A::is_null(s);
    if (!fresh) {
        s = position;
        if (A::is_null(s)) return A::null();
    }
    s = scan_set<A, false>(s, delims, nullptr);
    if (at_end<A>(s)) {
        if (fresh) position = A::null();
        return A::null();
    }
    ptr_t<A> token = s;
    s = scan_set<A, true>(s + step<A>(s), delims, nullptr);
    if (at_end<A>(s)) {
        position = A::null();
        return token;
    }
    size_t len = step<A>(s);
    for (size_t i = 0; i < len; ++i) A::put(s + i, 0);
    position = s + len;
    return token;
}

// ---- copying and joining --------------------------------------------------

// Copies the whole characters of src that fit into n bytes of d (stopping
// at the end of src); returns the bytes copied, *ended tells whether src
// ended within them.
template <class A> size_t copy_whole_chars(ptr_t<A> d, ptr_t<A> src, size_t n, bool *ended) {
    size_t used = 0;
    ptr_t<A> p = src;
    for (;;) {
        // With all n bytes used nothing more is read: the source need not
        // be terminated within them.
        if (used == n) {
            *ended = false;
            break;
        }
        if (at_end<A>(p)) {
            *ended = true;
            break;
        }
        size_t len = step<A>(p);
        if (len > n - used) {
            *ended = false;
            break;
        }
        used += len;
        p = p + len;
    }
    str::mem_copy<A>(d, src, used);
    return used;
}

// _mbsncat: the bytes of the first n characters of src, and a NUL.
template <class A> ptr_t<A> append_chars(ptr_t<A> d, ptr_t<A> src, size_t n) {
    ptr_t<A> end = d + str::length<A>(d);
    size_t k = bytes_of_chars<A>(src, n);
    str::mem_copy<A>(end, src, k);
    A::put(end + k, 0);
    return d;
}

// _mbsnbcat: whole characters of src within n bytes; a double-byte
// character that does not fit leaves NUL bytes in the bytes left. A lead
// byte cut off by d's terminator is overwritten.
template <class A> ptr_t<A> append_bytes(ptr_t<A> d, ptr_t<A> src, size_t n) {
    if (!n) return d;
    ptr_t<A> end = end_of<A>(d);
    bool ended;
    size_t k = copy_whole_chars<A>(end, src, n, &ended);
    if (!ended) {
        str::mem_fill<A>(end + k, 0, n - k);
        k = n;
    }
    A::put(end + k, 0);
    return d;
}

// _mbsnbcpy: whole characters of src within n bytes; when src ends within
// them the rest of the n bytes are NUL, otherwise no terminator is added
// and a byte left over by a double-byte character that does not fit is
// not touched (the copy may overwrite the start of a longer text).
template <class A> ptr_t<A> copy_bytes(ptr_t<A> d, ptr_t<A> src, size_t n) {
    bool ended;
    size_t k = copy_whole_chars<A>(d, src, n, &ended);
    if (ended) str::mem_fill<A>(d + k, 0, n - k);
    return d;
}

// _mbsncpy: the first n characters of src; when src has fewer, a NUL
// follows and NUL bytes fill up to n bytes, as strncpy does.
template <class A> ptr_t<A> copy_chars(ptr_t<A> d, ptr_t<A> src, size_t n) {
    ptr_t<A> p = src;
    size_t count = 0;
    for (; count < n && !at_end<A>(p); ++count) p = p + step<A>(p);
    size_t k = static_cast<size_t>(p - src);
    str::mem_copy<A>(d, src, k);
    if (count < n) str::mem_fill<A>(d + k, 0, k < n ? n - k : 1);
    return d;
}

// ---- changing strings in place --------------------------------------------

// The bytes of a character code: two when bits 8 to 15 are set in a
// double-byte code page, else its low byte.
struct char_bytes {
    unsigned char b[2];
    size_t len;
    explicit char_bytes(unsigned ch) {
        if (__IsDBCS && (ch & 0xFF00)) {
            b[0] = static_cast<unsigned char>(ch >> 8);
            b[1] = static_cast<unsigned char>(ch);
            len = 2;
        } else {
            b[0] = static_cast<unsigned char>(ch);
            len = 1;
        }
    }
};

// _mbsnbset: ch as many whole times as fit into the first n bytes of s
// (at most its length), blanks in the bytes left over.
template <class A> ptr_t<A> set_bytes(ptr_t<A> s, unsigned ch, size_t n) {
    size_t limit = str::length_max<A>(s, n);
    char_bytes c(ch);
    size_t i = 0;
    for (; c.len <= limit - i; i += c.len)
        for (size_t j = 0; j < c.len; ++j) A::put(s + i + j, c.b[j]);
    for (; i < limit; ++i) A::put(s + i, ' ');
    return s;
}

// _mbsnset: n copies of ch, within the length of s.
template <class A> ptr_t<A> set_chars(ptr_t<A> s, unsigned ch, size_t n) {
    size_t len = str::length<A>(s), w = char_bytes(ch).len;
    return set_bytes<A>(s, ch, n > len / w ? len : n * w);
}

// _mbsrev: each double-byte character's bytes are swapped, then the whole
// run of characters is reversed byte by byte, which restores them. A lead
// byte cut off by the terminator stays where it is.
template <class A> ptr_t<A> reverse(ptr_t<A> s) {
    ptr_t<A> p = s;
    while (!at_end<A>(p)) {
        size_t len = step<A>(p);
        if (len == 2) {
            unsigned x = A::get(p), y = A::get(p + 1);
            A::put(p, y);
            A::put(p + 1, x);
        }
        p = p + len;
    }
    if (p - s < 2) return s;
    for (ptr_t<A> f = s, q = p - 1; f < q; ++f, --q) {
        unsigned x = A::get(f), y = A::get(q);
        A::put(f, y);
        A::put(q, x);
    }
    return s;
}

// _mbsupr / _mbslwr: the system's locale-aware conversion of the whole
// string. Far strings go through a near buffer in pieces that end on
// character boundaries.
template <class A, bool Upper> ptr_t<A> change_case(ptr_t<A> s) {
    auto convert = [](char *text) {
        if constexpr (Upper)
            CharUpperA(text);
        else
            CharLowerA(text);
    };
    if constexpr (str::same_type<A, near_narrow>) {
        convert(s);
    } else {
        constexpr size_t piece = 256;
        char buf[piece + 1];
        for (ptr_t<A> p = s; A::get(p);) {
            size_t k = 0;
            while (A::get(p + k)) {
                // The system pairs bytes by the ANSI code page, which may
                // differ from the current one: a piece ends only where
                // neither sees a lead byte.
                unsigned b = A::get(p + k);
                size_t len = (is_lead(b) || IsDBCSLeadByte(static_cast<BYTE>(b))) && A::get(p + k + 1) ? 2 : 1;
                if (k + len > piece) break;
                k += len;
            }
            for (size_t i = 0; i < k; ++i) buf[i] = static_cast<char>(A::get(p + i));
            buf[k] = 0;
            convert(buf);
            for (size_t i = 0; i < k; ++i) A::put(p + i, static_cast<unsigned char>(buf[i]));
            p = p + k;
        }
    }
    return s;
}

}  // namespace brt::nls::mbs
