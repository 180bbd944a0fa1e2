// The string kernels for every processor from the 386 on: the string
// instructions for scans and copies, four-byte words elsewhere.
#include <stdint.h>
#include "string/cpu.h"

namespace brt::str::k386 {
namespace {

inline int sign(unsigned a, unsigned b) { return a < b ? -1 : a > b ? 1 : 0; }

inline uint32_t load32(const void *p) {
    uint32_t w;
    __builtin_memcpy(&w, p, 4);
    return w;
}

// Nonzero when one of the four bytes of w is zero.
inline uint32_t has_zero(uint32_t w) { return (w + 0xFEFEFEFFu) & ~w & 0x80808080u; }

// Reading four bytes from p stays within p's page.
inline bool word_in_page(const void *p) { return (reinterpret_cast<uintptr_t>(p) & 4095) <= 4092; }

}  // namespace

size_t strlen(const char *s) {
    const char *p = s;
    size_t count = ~size_t{0};
    __asm__("repne scasb" : "+D"(p), "+c"(count) : "a"(0) : "cc", "memory");
    return ~count - 1;
}

char *strchr(const char *s, unsigned char c) {
    for (auto *p = reinterpret_cast<const unsigned char *>(s);; ++p) {
        if (*p == c) return const_cast<char *>(reinterpret_cast<const char *>(p));
        if (!*p) return nullptr;
    }
}

// Four bytes at a time, sixteen per pass. The words of a are aligned; a
// word of b that would reach into the next page is compared byte by byte,
// since the string may end before that page.
int strcmp(const char *a, const char *b) {
    auto *p = reinterpret_cast<const unsigned char *>(a);
    auto *q = reinterpret_cast<const unsigned char *>(b);
    for (; reinterpret_cast<uintptr_t>(p) & 3; ++p, ++q)
        if (*p != *q || !*p) return sign(*p, *q);
    for (;;) {
        for (int k = 0; k < 4; ++k, p += 4, q += 4) {
            if (word_in_page(q)) {
                uint32_t w = load32(p);
                if (w == load32(q) && !has_zero(w)) continue;
            }
            for (int i = 0; i < 4; ++i)
                if (p[i] != q[i] || !p[i]) return sign(p[i], q[i]);
        }
    }
}

void *memcpy(void *dst, const void *src, size_t n) {
    void *d = dst;
    size_t words = n >> 2;
    __asm__ volatile(
        "rep movsl\n\t"
        "movl %3, %%ecx\n\t"
        "rep movsb"
        : "+D"(d), "+S"(src), "+c"(words)
        : "r"(n & 3)
        : "memory");
    return dst;
}

char *strcpy(char *dst, const char *src) {
    memcpy(dst, src, strlen(src) + 1);
    return dst;
}

// Backwards, two bytes at a time and then the odd lowest byte, when the
// destination lies inside the source; otherwise forwards.
void *memmove(void *dst, const void *src, size_t n) {
    auto *d = static_cast<unsigned char *>(dst);
    auto *s = static_cast<const unsigned char *>(src);
    if (d == s || !n) return dst;
    if (s < d && d < s + n) {
        unsigned char *dp = d + n - 2;
        const unsigned char *sp = s + n - 2;
        size_t pairs = n >> 1;
        __asm__ volatile(
            "std\n\t"
            "rep movsw\n\t"
            "cld"
            : "+D"(dp), "+S"(sp), "+c"(pairs)
            :
            : "memory");
        if (n & 1) d[0] = s[0];
        return dst;
    }
    return memcpy(dst, src, n);
}

void *memchr(const void *s, unsigned char c, size_t n) {
    if (!n) return nullptr;
    auto *p = static_cast<const unsigned char *>(s);
    bool found;
    __asm__("repne scasb" : "+D"(p), "+c"(n), "=@ccz"(found) : "a"(c) : "memory");
    return found ? const_cast<unsigned char *>(p - 1) : nullptr;
}

int memcmp(const void *a, const void *b, size_t n) {
    auto *p = static_cast<const unsigned char *>(a);
    auto *q = static_cast<const unsigned char *>(b);
    for (; n >= 4; n -= 4, p += 4, q += 4)
        if (load32(p) != load32(q)) break;
    for (; n; --n, ++p, ++q)
        if (*p != *q) return sign(*p, *q);
    return 0;
}

// Bytes up to a 4-byte boundary, then whole words read at 4-byte
// boundaries (which never cross a page); stops at the first word that
// holds a byte of 0 or of 0x80 and above.
size_t widen_ascii(const char *s, char *d, size_t k) {
    size_t done = 0;
    for (; done < k && (reinterpret_cast<uintptr_t>(s) & 3); ++s, ++done) {
        unsigned c = static_cast<unsigned char>(*s);
        if (c - 1 >= 0x7F) return done;
        if (d) {
            d[0] = static_cast<char>(c);
            d[1] = 0;
            d += 2;
        }
    }
    for (; k - done >= 4; s += 4, done += 4) {
        uint32_t x = load32(s);
        if (((x - 0x01010101u) | x) & 0x80808080u) break;
        if (d) {
            uint32_t lo = (x & 0xFF) | (x & 0xFF00) << 8, hi = ((x >> 16) & 0xFF) | (x >> 24) << 16;
            __builtin_memcpy(d, &lo, 4);
            __builtin_memcpy(d + 4, &hi, 4);
            d += 8;
        }
    }
    return done;
}

}  // namespace brt::str::k386
