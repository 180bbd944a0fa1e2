// The memory and string primitives the rest of the library stands on.
#include <string.h>

extern "C" {

size_t strlen(const char *s) {
    const char *p = s;
    while (*p) ++p;
    return static_cast<size_t>(p - s);
}

char *strcpy(char *dst, const char *src) {
    char *d = dst;
    // The assigned value is the loop condition, so the terminator is stored before the loop ends.
    while ((*d++ = *src++)) {}
    return dst;
}

int strcmp(const char *a, const char *b) {
    auto *p = reinterpret_cast<const unsigned char *>(a);
    // Bytes compare as unsigned, so 0x80 ranks above 0x7F. Testing only *p for zero is enough: if
    // b ends first, its 0 differs from *p.
    auto *q = reinterpret_cast<const unsigned char *>(b);
    while (*p && *p == *q) ++p, ++q;
    return *p == *q ? 0 : *p < *q ? -1 : 1;
}

void *memcpy(void *dst, const void *src, size_t n) {
    auto *d = static_cast<unsigned char *>(dst);
    auto *s = static_cast<const unsigned char *>(src);
    while (n--) *d++ = *s++;
    return dst;
}

void *memmove(void *dst, const void *src, size_t n) {
    auto *d = static_cast<unsigned char *>(dst);
    auto *s = static_cast<const unsigned char *>(src);
    // When dst starts inside the source, copying runs from the last byte down. With dst = src + 2
    // and n = 4, a forward loop would overwrite src[2] before reading it.
    if (s < d && d < s + n) {
        while (n--) d[n] = s[n];
    } else {
        while (n--) *d++ = *s++;
    }
    return dst;
}

void *memset(void *dst, int c, size_t n) {
    auto *d = static_cast<unsigned char *>(dst);
    while (n--) *d++ = static_cast<unsigned char>(c);
    return dst;
}

int memcmp(const void *a, const void *b, size_t n) {
    auto *p = static_cast<const unsigned char *>(a);
    auto *q = static_cast<const unsigned char *>(b);
    // Zero bytes do not end the comparison, and n = 0 gives 0.
    for (; n; --n, ++p, ++q)
        if (*p != *q) return *p < *q ? -1 : 1;
    return 0;
}

}
