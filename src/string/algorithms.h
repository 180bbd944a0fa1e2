// The string and memory algorithms, written once over an access policy
// (access.h, far_access.h): narrow, wide and far forms of each function
// are instances of the same template. Units are handled as unsigned
// values (0-255 for bytes, 0-65535 for wide units).
#pragma once
#include <stddef.h>
#include "core/allocator.h"

namespace brt::str {

template <class A> using ptr_t = typename A::ptr;
template <class A> using unit_t = typename A::unit;

template <class T, class U> inline constexpr bool same_type = false;
template <class T> inline constexpr bool same_type<T, T> = true;

// ---- results and case folding -------------------------------------------

struct sign_result {  // -1, 0 or 1
    static int of(unsigned a, unsigned b) { return a < b ? -1 : a > b ? 1 : 0; }
};
struct difference {  // a - b
    static int of(unsigned a, unsigned b) { return static_cast<int>(a) - static_cast<int>(b); }
};

inline unsigned to_lower(unsigned u) { return u - 'A' < 26u ? u + ('a' - 'A') : u; }
inline unsigned to_upper(unsigned u) { return u - 'a' < 26u ? u - ('a' - 'A') : u; }

struct exact {
    static void fold(unsigned &, unsigned &) {}
};
// 'A' to 'Z' become 'a' to 'z'; nothing else changes.
struct ascii_fold {
    static void fold(unsigned &a, unsigned &b) {
        a = to_lower(a);
        b = to_lower(b);
    }
};
// Wide units fold only when both are below 256.
struct wide_fold {
    static void fold(unsigned &a, unsigned &b) {
        if (a < 256 && b < 256) ascii_fold::fold(a, b);
    }
};

// ---- primitives: the policy's routine where it has one --------------------

template <class A> size_t length(ptr_t<A> s) {
    if constexpr (requires { A::k_length(s); }) {
        return A::k_length(s);
    } else {
        ptr_t<A> p = s;
        while (A::get(p)) ++p;
        return static_cast<size_t>(p - s);
    }
}

// The first unit equal to v (v = 0: the terminator), or null.
template <class A> ptr_t<A> find(ptr_t<A> s, unsigned v) {
    if constexpr (requires { A::k_find(s, v); }) {
        return A::k_find(s, v);
    } else {
        for (;; ++s) {
            unsigned u = A::get(s);
            if (u == v) return s;
            if (!u) return A::null();
        }
    }
}

template <class A> ptr_t<A> mem_copy(ptr_t<A> d, ptr_t<A> s, size_t n) {
    if constexpr (requires { A::k_mem_copy(d, s, n); }) {
        return A::k_mem_copy(d, s, n);
    } else {
        for (size_t i = 0; i < n; ++i) A::put(d + i, A::get(s + i));
        return d;
    }
}

// Backwards when d lies inside [s, s + n), else forwards.
template <class A> ptr_t<A> mem_move(ptr_t<A> d, ptr_t<A> s, size_t n) {
    if constexpr (requires { A::k_mem_move(d, s, n); }) {
        return A::k_mem_move(d, s, n);
    } else {
        if (s < d && d < s + n) {
            for (size_t i = n; i--;) A::put(d + i, A::get(s + i));
            return d;
        }
        return mem_copy<A>(d, s, n);
    }
}

template <class A> ptr_t<A> mem_fill(ptr_t<A> d, unsigned v, size_t n) {
    if constexpr (requires { A::k_mem_fill(d, v, n); }) {
        return A::k_mem_fill(d, v, n);
    } else {
        for (size_t i = 0; i < n; ++i) A::put(d + i, v);
        return d;
    }
}

// The first of n units equal to v, or null; reads no unit after it.
template <class A> ptr_t<A> mem_find(ptr_t<A> s, unsigned v, size_t n) {
    if constexpr (requires { A::k_mem_find(s, v, n); }) {
        return A::k_mem_find(s, v, n);
    } else {
        for (; n; --n, ++s)
            if (A::get(s) == v) return s;
        return A::null();
    }
}

template <class A, class Fold, class Result> int mem_compare(ptr_t<A> a, ptr_t<A> b, size_t n) {
    if constexpr (same_type<Fold, exact> && same_type<Result, sign_result> &&
                  requires { A::k_mem_compare(a, b, n); }) {
        return A::k_mem_compare(a, b, n);
    } else {
        for (; n; --n, ++a, ++b) {
            unsigned x = A::get(a), y = A::get(b);
            Fold::fold(x, y);
            if (x != y) return Result::of(x, y);
        }
        return 0;
    }
}

// Copies s with its terminator to d.
template <class A> ptr_t<A> copy(ptr_t<A> d, ptr_t<A> s) {
    if constexpr (requires { A::k_copy(d, s); }) {
        return A::k_copy(d, s);
    } else {
        for (ptr_t<A> p = d;; ++p, ++s) {
            unsigned u = A::get(s);
            A::put(p, u);
            if (!u) return d;
        }
    }
}

// The length of s, but at most n; reads no unit after the terminator.
template <class A> size_t length_max(ptr_t<A> s, size_t n) {
    ptr_t<A> end = mem_find<A>(s, 0, n);
    return A::is_null(end) ? n : static_cast<size_t>(end - s);
}

// ---- copying and joining ------------------------------------------------

template <class A> ptr_t<A> append(ptr_t<A> d, ptr_t<A> s) {
    copy<A>(d + length<A>(d), s);
    return d;
}

// strncpy: at most n units, the rest of the n filled with terminators.
template <class A> ptr_t<A> copy_padded(ptr_t<A> d, ptr_t<A> s, size_t n) {
    size_t k = length_max<A>(s, n);
    mem_copy<A>(d, s, k);
    mem_fill<A>(d + k, 0, n - k);
    return d;
}

// strncat: at most n units of s, and always a terminator.
template <class A> ptr_t<A> append_max(ptr_t<A> d, ptr_t<A> s, size_t n) {
    ptr_t<A> end = d + length<A>(d);
    size_t k = length_max<A>(s, n);
    mem_copy<A>(end, s, k);
    A::put(end + k, 0);
    return d;
}

// strxfrm: s with its terminator while it fits into n units; the length
// of s.
template <class A> size_t transform(ptr_t<A> d, ptr_t<A> s, size_t n) {
    size_t len = length<A>(s);
    mem_copy<A>(d, s, len < n ? len + 1 : n);
    return len;
}

// memccpy: up to and including the first unit equal to v, at most n;
// the address after that unit in d, or null.
template <class A> ptr_t<A> copy_until(ptr_t<A> d, ptr_t<A> s, unsigned v, size_t n) {
    ptr_t<A> hit = mem_find<A>(s, v, n);
    if (A::is_null(hit)) {
        mem_copy<A>(d, s, n);
        return A::null();
    }
    size_t k = static_cast<size_t>(hit - s) + 1;
    mem_copy<A>(d, s, k);
    return d + k;
}

// A copy of s in a new block of the near heap, or null.
template <class A> ptr_t<A> duplicate(ptr_t<A> s) {
    size_t n = length<A>(s) + 1;
    auto *block = static_cast<unit_t<A> *>(heap::allocate(n * sizeof(unit_t<A>)));
    if (!block) return A::null();
    ptr_t<A> d = A::from_near(block);
    mem_copy<A>(d, s, n);
    return d;
}

// ---- comparing ----------------------------------------------------------

template <class A, class Fold, class Result> int compare(ptr_t<A> a, ptr_t<A> b) {
    if (a == b) return 0;
    if constexpr (same_type<Fold, exact> && same_type<Result, sign_result> &&
                  requires { A::k_compare(a, b); }) {
        return A::k_compare(a, b);
    } else {
        for (;; ++a, ++b) {
            unsigned x = A::get(a), y = A::get(b);
            Fold::fold(x, y);
            if (x != y || !x) return Result::of(x, y);
        }
    }
}

template <class A, class Fold, class Result> int compare_max(ptr_t<A> a, ptr_t<A> b, size_t n) {
    for (; n; --n, ++a, ++b) {
        unsigned x = A::get(a), y = A::get(b);
        Fold::fold(x, y);
        if (x != y) return Result::of(x, y);
        if (!x) break;
    }
    return 0;
}

// ---- searching ----------------------------------------------------------

template <class A> ptr_t<A> find_last(ptr_t<A> s, unsigned v) {
    if (!v) return find<A>(s, 0);
    ptr_t<A> last = A::null();
    for (ptr_t<A> p = find<A>(s, v); !A::is_null(p); p = find<A>(p + 1, v)) last = p;
    return last;
}

// Each occurrence of sub's first unit, within the part of s still long
// enough, is checked for the rest of sub.
template <class A> ptr_t<A> search(ptr_t<A> s, ptr_t<A> sub) {
    size_t m = length<A>(sub);
    if (!m) return s;
    unsigned first = A::get(sub);
    if (m == 1) return find<A>(s, first);
    size_t n = length<A>(s);
    if (n < m) return A::null();
    size_t starts = n - m + 1;
    for (ptr_t<A> p = s; starts;) {
        ptr_t<A> hit = mem_find<A>(p, first, starts);
        if (A::is_null(hit)) break;
        if (mem_compare<A, exact, sign_result>(hit + 1, sub + 1, m - 1) == 0) return hit;
        starts -= static_cast<size_t>(hit - p) + 1;
        p = hit + 1;
    }
    return A::null();
}

// ---- character sets -----------------------------------------------------

// Bytes: a 256-bit map built once per call; byte c is a member when bit
// (c & 7) of map byte (c >> 3) is set. The terminator never is.
template <class A> struct byte_set {
    unsigned char map[32] = {};
    explicit byte_set(ptr_t<A> set) {
        for (unsigned u; (u = A::get(set)); ++set) map[u >> 3] |= static_cast<unsigned char>(1u << (u & 7));
    }
    bool has(unsigned u) const { return map[u >> 3] >> (u & 7) & 1; }
};

// Wide units: the set string is searched each time.
template <class A> struct unit_set {
    ptr_t<A> set;
    explicit unit_set(ptr_t<A> s) : set(s) {}
    bool has(unsigned u) const {
        if (!u) return false;
        for (ptr_t<A> p = set;; ++p) {
            unsigned x = A::get(p);
            if (!x) return false;
            if (x == u) return true;
        }
    }
};

template <bool Bytes, class A> struct set_choice { using type = byte_set<A>; };
template <class A> struct set_choice<false, A> { using type = unit_set<A>; };
template <class A> using char_set = typename set_choice<sizeof(unit_t<A>) == 1, A>::type;

template <class A> size_t span(ptr_t<A> s, ptr_t<A> set) {
    char_set<A> members(set);
    size_t n = 0;
    while (members.has(A::get(s + n))) ++n;
    return n;
}

template <class A> size_t span_outside(ptr_t<A> s, ptr_t<A> set) {
    char_set<A> members(set);
    size_t n = 0;
    for (unsigned u; (u = A::get(s + n)) && !members.has(u);) ++n;
    return n;
}

template <class A> ptr_t<A> first_of(ptr_t<A> s, ptr_t<A> set) {
    char_set<A> members(set);
    for (;; ++s) {
        unsigned u = A::get(s);
        if (!u) return A::null();
        if (members.has(u)) return s;
    }
}

// strspnp: s past its leading members of set, or null at the terminator.
template <class A> ptr_t<A> skip_members(ptr_t<A> s, ptr_t<A> set) {
    ptr_t<A> p = s + span<A>(s, set);
    return A::get(p) ? p : A::null();
}

// The tokenizer. A null s continues at position; a new string that holds
// nothing but delimiters leaves no position to continue at.
template <class A> ptr_t<A> tokenize(ptr_t<A> s, ptr_t<A> delims, ptr_t<A> &position) {
    bool fresh = !A::is_null(s);
    if (!fresh) {
        s = position;
        if (A::is_null(s)) return A::null();
    }
    char_set<A> members(delims);
    unsigned u;
    while ((u = A::get(s)) && members.has(u)) ++s;
    if (!u) {
        if (fresh) position = A::null();
        return A::null();
    }
    ptr_t<A> token = s;
    for (++s;; ++s) {
        u = A::get(s);
        if (!u) {
            position = A::null();
            return token;
        }
        if (members.has(u)) {
            A::put(s, 0);
            position = s + 1;
            return token;
        }
    }
}

// ---- changing strings in place --------------------------------------------

template <class A> ptr_t<A> lower_case(ptr_t<A> s) {
    for (ptr_t<A> p = s;; ++p) {
        unsigned u = A::get(p);
        if (!u) return s;
        if (u - 'A' < 26u) A::put(p, to_lower(u));
    }
}

template <class A> ptr_t<A> upper_case(ptr_t<A> s) {
    for (ptr_t<A> p = s;; ++p) {
        unsigned u = A::get(p);
        if (!u) return s;
        if (u - 'a' < 26u) A::put(p, to_upper(u));
    }
}

template <class A> ptr_t<A> reverse(ptr_t<A> s) {
    size_t n = length<A>(s);
    if (n < 2) return s;
    for (ptr_t<A> p = s, q = s + (n - 1); p < q; ++p, --q) {
        unsigned x = A::get(p), y = A::get(q);
        A::put(p, y);
        A::put(q, x);
    }
    return s;
}

template <class A> ptr_t<A> set_all(ptr_t<A> s, unsigned v) {
    mem_fill<A>(s, v, length<A>(s));
    return s;
}

template <class A> ptr_t<A> set_max(ptr_t<A> s, unsigned v, size_t n) {
    mem_fill<A>(s, v, length_max<A>(s, n));
    return s;
}

}  // namespace brt::str
