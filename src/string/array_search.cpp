// bsearch, lfind and lsearch: the key is always the first argument of the
// caller's comparison.
#include <stdlib.h>
#include <string.h>

// Halving search between the first and the last element; any one of
// several equal elements may be the one found.
extern "C" void *bsearch(const void *key, const void *base, size_t n, size_t size,
                         int (*cmp)(const void *, const void *)) {
    if (n == 0) return nullptr;
    const char *low = static_cast<const char *>(base);
    const char *high = low + (n - 1) * size;
    if (size != 0) {
        while (low < high) {
            const char *mid = low + (static_cast<size_t>(high - low) / size / 2) * size;
            int r = cmp(key, mid);
            if (r == 0) return const_cast<char *>(mid);
            if (r < 0)
                high = mid;
            else
                low = mid + size;
        }
    }
    return cmp(key, low) == 0 ? const_cast<char *>(low) : nullptr;
}

extern "C" void *lfind(const void *key, const void *base, unsigned *n, unsigned size,
                       int (*cmp)(const void *, const void *)) {
    const char *p = static_cast<const char *>(base);
    for (unsigned i = 0, count = *n; i < count; ++i, p += size)
        if (cmp(key, p) == 0) return const_cast<char *>(p);
    return nullptr;
}

// A key that is not there yet joins the end of the array, which the
// caller has made room for.
extern "C" void *lsearch(const void *key, void *base, unsigned *n, unsigned size,
                         int (*cmp)(const void *, const void *)) {
    unsigned count = *n;
    char *p = static_cast<char *>(base);
    for (unsigned i = 0; i < count; ++i, p += size)
        if (cmp(key, p) == 0) return p;
    memcpy(p, key, size);
    *n = count + 1;
    return p;
}
