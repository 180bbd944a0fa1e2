// The string kernels for processors with SSE2, sixteen bytes at a time.
//
// Scans read whole aligned 16-byte blocks (64-byte groups of them), which
// never straddle a page: a block that holds one byte of the string lies in
// a page that may be read, however early the string ends in it. Unaligned
// loads are used only where the bytes are known to be inside the object
// (counted copies and comparisons) or inside the current page (strcmp
// checks the page offset of both strings before each load).
#include <stdint.h>
#include "string/cpu.h"

#define SSE2 __attribute__((target("sse2")))
#define SSE2_INLINE __attribute__((target("sse2"), always_inline)) inline
#define SSE2_LAMBDA __attribute__((target("sse2"), always_inline))

namespace brt::str::ksse2 {
namespace {

typedef char v16 __attribute__((vector_size(16)));
typedef char v16a __attribute__((vector_size(16), may_alias));
typedef char v16u __attribute__((vector_size(16), aligned(1), may_alias));

SSE2_INLINE v16 load(const void *p) { return *static_cast<const v16a *>(p); }
SSE2_INLINE v16 loadu(const void *p) { return *static_cast<const v16u *>(p); }
SSE2_INLINE void store(void *p, v16 v) { *static_cast<v16a *>(p) = v; }
SSE2_INLINE void storeu(void *p, v16 v) { *static_cast<v16u *>(p) = v; }
SSE2_INLINE v16 eq(v16 a, v16 b) { return reinterpret_cast<v16>(a == b); }
SSE2_INLINE unsigned mask(v16 v) { return static_cast<unsigned>(__builtin_ia32_pmovmskb128(v)); }
SSE2_INLINE unsigned zeros(v16 v) { return mask(eq(v, v16{})); }
SSE2_INLINE v16 minu(v16 a, v16 b) { return __builtin_ia32_pminub128(a, b); }
SSE2_INLINE v16 splat(unsigned char c) { return v16{} + static_cast<char>(c); }
// Zero in the bytes that differ between p and q or end p: min(x, x == y)
// keeps x where the bytes are equal and is 0 where they are not.
SSE2_INLINE v16 same(const char *p, const char *q) {
    v16 x = loadu(p);
    return minu(x, eq(x, loadu(q)));
}

inline uintptr_t addr(const void *p) { return reinterpret_cast<uintptr_t>(p); }
inline const char *align16(const void *p) { return reinterpret_cast<const char *>(addr(p) & ~uintptr_t{15}); }
inline unsigned page_offset(const void *p) { return addr(p) & 4095; }
inline int sign(unsigned char a, unsigned char b) { return a < b ? -1 : a > b ? 1 : 0; }

inline uint32_t load32(const void *p) {
    uint32_t w;
    __builtin_memcpy(&w, p, 4);
    return w;
}
inline void store32(void *p, uint32_t w) { __builtin_memcpy(p, &w, 4); }

// 0 to 16 bytes; everything is read before anything is stored, so the
// areas may overlap.
inline void copy_small(char *d, const char *s, size_t n) {
    if (n >= 8) {
        uint32_t a = load32(s), b = load32(s + 4), c = load32(s + n - 8), e = load32(s + n - 4);
        store32(d, a);
        store32(d + 4, b);
        store32(d + n - 8, c);
        store32(d + n - 4, e);
    } else if (n >= 4) {
        uint32_t a = load32(s), b = load32(s + n - 4);
        store32(d, a);
        store32(d + n - 4, b);
    } else if (n) {
        char a = s[0], b = s[n >> 1], c = s[n - 1];
        d[0] = a;
        d[n >> 1] = b;
        d[n - 1] = c;
    }
}

// Up to 128 bytes, all read before anything is stored.
SSE2_INLINE void copy_upto128(char *d, const char *s, size_t n) {
    if (n <= 16) {
        copy_small(d, s, n);
    } else if (n <= 32) {
        v16 a = loadu(s), b = loadu(s + n - 16);
        storeu(d, a);
        storeu(d + n - 16, b);
    } else if (n <= 64) {
        v16 a = loadu(s), b = loadu(s + 16), c = loadu(s + n - 32), e = loadu(s + n - 16);
        storeu(d, a);
        storeu(d + 16, b);
        storeu(d + n - 32, c);
        storeu(d + n - 16, e);
    } else {
        v16 a = loadu(s), b = loadu(s + 16), c = loadu(s + 32), e = loadu(s + 48);
        v16 f = loadu(s + n - 64), g = loadu(s + n - 48), h = loadu(s + n - 32), i = loadu(s + n - 16);
        storeu(d, a);
        storeu(d + 16, b);
        storeu(d + 32, c);
        storeu(d + 48, e);
        storeu(d + n - 64, f);
        storeu(d + n - 48, g);
        storeu(d + n - 32, h);
        storeu(d + n - 16, i);
    }
}

// More than 128 bytes, lowest first, aligned stores. Correct also when
// the destination lies below an overlapping source: every load comes
// before the stores that could reach it, and the first and last 16 bytes
// are read before the loop.
SSE2 void copy_forward(char *d, const char *s, size_t n) {
    v16 head = loadu(s), tail = loadu(s + n - 16);
    size_t skip = 16 - (addr(d) & 15);
    char *dp = d + skip;
    const char *sp = s + skip;
    size_t rest = n - skip;
    for (; rest > 64; rest -= 64, dp += 64, sp += 64) {
        v16 a = loadu(sp), b = loadu(sp + 16), c = loadu(sp + 32), e = loadu(sp + 48);
        store(dp, a);
        store(dp + 16, b);
        store(dp + 32, c);
        store(dp + 48, e);
    }
    for (; rest > 16; rest -= 16, dp += 16, sp += 16) store(dp, loadu(sp));
    storeu(d + n - 16, tail);
    storeu(d, head);
}

// More than 128 bytes, highest first, for a destination inside the source.
SSE2 void copy_backward(char *d, const char *s, size_t n) {
    v16 head = loadu(s), tail = loadu(s + n - 16);
    size_t cut = addr(d + n) & 15;
    char *dp = d + n - cut;
    const char *sp = s + n - cut;
    size_t rest = n - cut;
    for (; rest > 64; rest -= 64) {
        dp -= 64;
        sp -= 64;
        v16 a = loadu(sp), b = loadu(sp + 16), c = loadu(sp + 32), e = loadu(sp + 48);
        store(dp, a);
        store(dp + 16, b);
        store(dp + 32, c);
        store(dp + 48, e);
    }
    for (; rest > 16; rest -= 16) {
        dp -= 16;
        sp -= 16;
        store(dp, loadu(sp));
    }
    storeu(d, head);
    storeu(d + n - 16, tail);
}

}  // namespace

SSE2 size_t strlen(const char *s) {
    const char *p = align16(s);
    unsigned m = zeros(load(p)) >> (addr(s) & 15);
    if (m) return __builtin_ctz(m);
    for (p += 16; addr(p) & 63; p += 16)
        if ((m = zeros(load(p)))) return p - s + __builtin_ctz(m);
    for (;; p += 64) {
        v16 a = load(p), b = load(p + 16), c = load(p + 32), e = load(p + 48);
        if (zeros(minu(minu(a, b), minu(c, e)))) {
            if ((m = zeros(a) | zeros(b) << 16)) return p - s + __builtin_ctz(m);
            m = zeros(c) | zeros(e) << 16;
            return p + 32 - s + __builtin_ctz(m);
        }
    }
}

// A byte v equals c or is the terminator exactly when min(v ^ c, v) is 0.
SSE2 char *strchr(const char *s, unsigned char c) {
    if (!c) return const_cast<char *>(s) + strlen(s);
    v16 vc = splat(c);
    auto hit = [vc](v16 v) SSE2_LAMBDA { return zeros(minu(v ^ vc, v)); };
    auto found = [c](const char *p) -> char * {
        return static_cast<unsigned char>(*p) == c ? const_cast<char *>(p) : nullptr;
    };
    const char *p = align16(s);
    unsigned m = hit(load(p)) >> (addr(s) & 15);
    if (m) return found(s + __builtin_ctz(m));
    for (p += 16; addr(p) & 63; p += 16)
        if ((m = hit(load(p)))) return found(p + __builtin_ctz(m));
    for (;; p += 64) {
        v16 a = load(p), b = load(p + 16), c2 = load(p + 32), e = load(p + 48);
        v16 t = minu(minu(minu(a ^ vc, a), minu(b ^ vc, b)), minu(minu(c2 ^ vc, c2), minu(e ^ vc, e)));
        if (zeros(t)) {
            if ((m = hit(a) | hit(b) << 16)) return found(p + __builtin_ctz(m));
            m = hit(c2) | hit(e) << 16;
            return found(p + 32 + __builtin_ctz(m));
        }
    }
}

// Unaligned loads from both strings, each only when it stays inside the
// page of its first byte; near a page end the next 16 bytes go one by one.
SSE2 int strcmp(const char *a, const char *b) {
    auto differ = [](const char *p, const char *q, unsigned m) {
        unsigned i = __builtin_ctz(m);
        return sign(p[i], q[i]);
    };
    // The first 32 bytes on their own: most strings end within them.
    if (page_offset(a) <= 4096 - 32 && page_offset(b) <= 4096 - 32) {
        v16 t0 = same(a, b), t1 = same(a + 16, b + 16);
        if (zeros(minu(t0, t1))) {
            if (unsigned m = zeros(t0)) return differ(a, b, m);
            return differ(a + 16, b + 16, zeros(t1));
        }
        a += 32;
        b += 32;
    }
    for (;;) {
        unsigned pa = page_offset(a), pb = page_offset(b);
        if (pa <= 4096 - 64 && pb <= 4096 - 64) {
            v16 t0 = same(a, b), t1 = same(a + 16, b + 16), t2 = same(a + 32, b + 32), t3 = same(a + 48, b + 48);
            if (zeros(minu(minu(t0, t1), minu(t2, t3)))) {
                unsigned m;
                if ((m = zeros(t0))) return differ(a, b, m);
                if ((m = zeros(t1))) return differ(a + 16, b + 16, m);
                if ((m = zeros(t2))) return differ(a + 32, b + 32, m);
                return differ(a + 48, b + 48, zeros(t3));
            }
            a += 64;
            b += 64;
        } else if (pa <= 4096 - 16 && pb <= 4096 - 16) {
            if (unsigned m = zeros(same(a, b))) return differ(a, b, m);
            a += 16;
            b += 16;
        } else {
            for (int k = 0; k < 16; ++k, ++a, ++b)
                if (*a != *b || !*a) return sign(*a, *b);
        }
    }
}

// One pass: aligned blocks of the source are checked for the terminator
// and stored whole while they hold none; the end is copied exactly.
SSE2 char *strcpy(char *d, const char *s) {
    unsigned m;
    if (page_offset(s) > 4096 - 16) {
        // The 16 bytes from s reach into the next page: look at the rest
        // of this page first. If the string goes on, that page is there.
        if ((m = zeros(load(align16(s))) >> (addr(s) & 15))) {
            copy_small(d, s, __builtin_ctz(m) + 1);
            return d;
        }
    }
    v16 first = loadu(s);
    if ((m = zeros(first))) {
        copy_small(d, s, __builtin_ctz(m) + 1);
        return d;
    }
    storeu(d, first);
    const char *p = align16(s + 16);
    char *q = d + (p - s);
    for (; addr(p) & 63; p += 16, q += 16) {
        v16 v = load(p);
        if ((m = zeros(v))) goto end;
        storeu(q, v);
    }
    for (;; p += 64, q += 64) {
        v16 a = load(p), b = load(p + 16), c = load(p + 32), e = load(p + 48);
        if (zeros(minu(minu(a, b), minu(c, e)))) break;
        storeu(q, a);
        storeu(q + 16, b);
        storeu(q + 32, c);
        storeu(q + 48, e);
    }
    for (;; p += 16, q += 16) {
        v16 v = load(p);
        if ((m = zeros(v))) break;
        storeu(q, v);
    }
end:
    size_t end = (p - s) + __builtin_ctz(m);  // the terminator's index, at least 16
    storeu(d + end - 15, loadu(s + end - 15));
    return d;
}

SSE2 void *memcpy(void *dst, const void *src, size_t n) {
    auto *d = static_cast<char *>(dst);
    auto *s = static_cast<const char *>(src);
    if (n <= 128)
        copy_upto128(d, s, n);
    else
        copy_forward(d, s, n);
    return dst;
}

SSE2 void *memmove(void *dst, const void *src, size_t n) {
    auto *d = static_cast<char *>(dst);
    auto *s = static_cast<const char *>(src);
    if (n <= 128)
        copy_upto128(d, s, n);
    else if (static_cast<size_t>(d - s) < n)
        copy_backward(d, s, n);
    else
        copy_forward(d, s, n);
    return dst;
}

SSE2 void *memchr(const void *src, unsigned char c, size_t n) {
    if (!n) return nullptr;
    auto *s = static_cast<const char *>(src);
    v16 vc = splat(c);
    auto at = [](const char *p, unsigned m, size_t left) -> void * {
        unsigned i = __builtin_ctz(m);
        return i < left ? const_cast<char *>(p + i) : nullptr;
    };
    const char *p = align16(s);
    unsigned lead = addr(s) & 15;
    unsigned m = mask(eq(load(p), vc)) >> lead;
    if (m) return at(s, m, n);
    if (n <= 16 - lead) return nullptr;
    n -= 16 - lead;
    p += 16;
    // Single blocks up to a 64-byte boundary, so that no group of four
    // reaches into a page that the first match may come before.
    for (; n && (addr(p) & 63); n -= 16, p += 16) {
        if ((m = mask(eq(load(p), vc)))) return at(p, m, n);
        if (n <= 16) return nullptr;
    }
    for (; n >= 64; n -= 64, p += 64) {
        v16 a = eq(load(p), vc), b = eq(load(p + 16), vc), c2 = eq(load(p + 32), vc), e = eq(load(p + 48), vc);
        if (mask(a | b | c2 | e)) break;
    }
    for (; n; n -= 16, p += 16) {
        if ((m = mask(eq(load(p), vc)))) return at(p, m, n);
        if (n <= 16) break;
    }
    return nullptr;
}

SSE2 int memcmp(const void *x, const void *y, size_t n) {
    auto *a = static_cast<const char *>(x);
    auto *b = static_cast<const char *>(y);
    auto differ = [](const char *p, const char *q, unsigned m) {
        unsigned i = __builtin_ctz(~m);
        return sign(p[i], q[i]);
    };
    if (n < 16) {
        for (; n >= 4; n -= 4, a += 4, b += 4) {
            uint32_t u = load32(a) ^ load32(b);
            if (u) {
                unsigned i = __builtin_ctz(u) >> 3;
                return sign(a[i], b[i]);
            }
        }
        for (; n; --n, ++a, ++b)
            if (*a != *b) return sign(*a, *b);
        return 0;
    }
    size_t i = 0;
    for (; n - i >= 64; i += 64) {
        v16 t = eq(loadu(a + i), loadu(b + i)) & eq(loadu(a + i + 16), loadu(b + i + 16)) &
                eq(loadu(a + i + 32), loadu(b + i + 32)) & eq(loadu(a + i + 48), loadu(b + i + 48));
        if (mask(t) != 0xFFFF) break;
    }
    for (; n - i >= 16; i += 16) {
        unsigned m = mask(eq(loadu(a + i), loadu(b + i)));
        if (m != 0xFFFF) return differ(a + i, b + i, m);
    }
    if (i < n) {
        i = n - 16;
        unsigned m = mask(eq(loadu(a + i), loadu(b + i)));
        if (m != 0xFFFF) return differ(a + i, b + i, m);
    }
    return 0;
}

// Sixteen bytes at a time. The first block is read unaligned when it
// lies inside one page (else the bytes up to a 16-byte boundary go one at
// a time), the others aligned, so no read leaves the page of a byte of
// the string. A block converts whole when none of its bytes is 0 or 0x80
// and above and k leaves room; in the block that stops, a first half
// without a stop still converts at once, then the bytes go one at a time.
SSE2 size_t widen_ascii(const char *s, char *d, size_t k) {
    const v16 zero = v16{};
    // The byte at `at`: false when it stops the run.
    auto byte = [&](size_t at) SSE2_LAMBDA {
        unsigned c = static_cast<unsigned char>(s[at]);
        if (c - 1 >= 0x7F) return false;
        if (d) {
            d[2 * at] = static_cast<char>(c);
            d[2 * at + 1] = 0;
        }
        return true;
    };
    // The block x of the bytes at `at`: true when all sixteen converted;
    // else false, with `at` past the first half when that converted.
    auto block = [&](v16 x, size_t &at) SSE2_LAMBDA {
        unsigned stop = zeros(x) | mask(x);
        if (stop & 0xFF) return false;
        if (d) storeu(d + 2 * at, __builtin_ia32_punpcklbw128(x, zero));
        if (stop) {
            at += 8;
            return false;
        }
        if (d) storeu(d + 2 * at + 16, __builtin_ia32_punpckhbw128(x, zero));
        at += 16;
        return true;
    };
    size_t done = 0;
    bool whole = true;
    if (k >= 16 && page_offset(s) <= 4080) {
        whole = block(loadu(s), done);
        if (whole) done -= addr(s) & 15;  // the rest of the first aligned block again
    } else {
        for (; done < k && (addr(s + done) & 15); ++done)
            if (!byte(done)) return done;
    }
    while (whole && k - done >= 16) whole = block(load(s + done), done);
    while (done < k && byte(done)) ++done;
    return done;
}

}  // namespace brt::str::ksse2
