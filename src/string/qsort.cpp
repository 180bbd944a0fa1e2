// qsort: a three-way-partitioning quicksort (Bentley and McIlroy) without
// recursion. Parts are worked on one at a time; the larger part of each
// partition waits on a fixed stack while the smaller one goes on, so the
// stack never holds more than log2 of the element count. Small parts are
// finished by gap insertion (gap 3, then 1).
//
// The exchange of two elements is chosen once per call: one 32-bit word,
// a run of 32-bit words, or bytes when the base or the size is not a
// multiple of 4.
#include <stdint.h>
#include <stdlib.h>

namespace brt::util {
namespace {

using compare_fn = int (*)(const void *, const void *);
using loose_u32 = uint32_t __attribute__((aligned(1), may_alias));

// Elements exchanged byte by byte.
struct byte_elements {
    static constexpr bool copies_pivot = false;
    static void swap(char *a, char *b, size_t size) {
        do {
            char t = *a;
            *a++ = *b;
            *b++ = t;
        } while (--size);
    }
};

// Elements of a multiple of four bytes (more than four), four at a time.
struct word_run_elements {
    static constexpr bool copies_pivot = false;
    static void swap(char *a, char *b, size_t size) {
        uint32_t *p = reinterpret_cast<uint32_t *>(a), *q = reinterpret_cast<uint32_t *>(b);
        size_t words = size >> 2;
        do {
            uint32_t t = *p;
            *p++ = *q;
            *q++ = t;
        } while (--words);
    }
};

// Elements of exactly one aligned 32-bit word; the pivot value is held
// in a copy of its own.
struct word_elements {
    static constexpr bool copies_pivot = true;
    static void swap(char *a, char *b, size_t) {
        uint32_t *p = reinterpret_cast<uint32_t *>(a), *q = reinterpret_cast<uint32_t *>(b);
        uint32_t t = *p;
        *p = *q;
        *q = t;
    }
};

// Exchanges two blocks of bytes that do not overlap: four bytes at a time,
// then the last 0 to 3.
void exchange_blocks(char *a, char *b, size_t bytes) {
    for (; bytes >= 4; bytes -= 4, a += 4, b += 4) {
        uint32_t t = *reinterpret_cast<loose_u32 *>(a);
        *reinterpret_cast<loose_u32 *>(a) = *reinterpret_cast<loose_u32 *>(b);
        *reinterpret_cast<loose_u32 *>(b) = t;
    }
    for (; bytes; --bytes, ++a, ++b) {
        char t = *a;
        *a = *b;
        *b = t;
    }
}

// The median of three elements in at most three comparisons.
inline char *median3(char *a, char *b, char *c, compare_fn cmp) {
    if (cmp(a, b) < 0) {
        if (cmp(b, c) < 0) return b;
        return cmp(a, c) < 0 ? c : a;
    }
    if (cmp(b, c) > 0) return b;
    return cmp(a, c) < 0 ? a : c;
}

template <class E>
inline void insertion_pass(char *a, char *end, size_t gap, size_t size, compare_fn cmp) {
    char *first = a + gap;
    for (char *i = first; i < end; i += size)
        for (char *j = i; j >= first && cmp(j - gap, j) > 0; j -= gap) E::swap(j - gap, j, size);
}

constexpr size_t insertion_below = 16;
constexpr size_t three_sample_above = 29;
constexpr size_t nine_sample_above = 42;

template <class E>
void sort(char *a, size_t n, size_t size, compare_fn cmp) {
    struct part {
        char *start;
        size_t count;
    };
    // The smaller part is always taken first, so every waiting part is at
    // least as large as all that is worked on after it: at most 31 parts of
    // an array of fewer than 2^32 elements wait at once.
    part waiting[32];
    int top = 0;

    for (;;) {
        while (n > 1) {
            if (n < insertion_below) {
                char *end = a + n * size;
                insertion_pass<E>(a, end, 3 * size, size, cmp);
                insertion_pass<E>(a, end, size, size, cmp);
                break;
            }

            char *pm = a + (n / 2) * size;
            if (n > three_sample_above) {
                char *pl = a, *pn = a + (n - 1) * size;
                if (n > nine_sample_above) {
                    size_t d = (n / 8) * size;
                    pl = median3(pl, pl + d, pl + 2 * d, cmp);
                    pm = median3(pm - d, pm, pm + d, cmp);
                    pn = median3(pn - 2 * d, pn - d, pn, cmp);
                }
                pm = median3(pl, pm, pn, cmp);
            }

            // [a, pa) and [d, end) collect the elements equal to the pivot,
            // [pa, pb) the smaller ones and [c, d) the greater ones; [pb, c)
            // is still to be looked at.
            uint32_t held;
            const void *pivot;
            char *pa, *pb;
            // The pivot goes to the front and counts as equal without being
            // compared, so every part shrinks even when the comparison
            // never answers 0.
            if (pm != a) E::swap(a, pm, size);
            pa = pb = a + size;
            if constexpr (E::copies_pivot) {
                held = *reinterpret_cast<uint32_t *>(a);
                pivot = &held;
            } else {
                pivot = a;
            }
            char *const end = a + n * size;
            char *c = end, *d = end;
            for (;;) {
                int r;
                while (pb < c && (r = cmp(pb, pivot)) <= 0) {
                    if (r == 0) {
                        if (pa != pb) E::swap(pa, pb, size);
                        pa += size;
                    }
                    pb += size;
                }
                while (pb < c && (r = cmp(c - size, pivot)) >= 0) {
                    if (r == 0) {
                        d -= size;
                        if (c - size != d) E::swap(c - size, d, size);
                    }
                    c -= size;
                }
                if (pb >= c) break;
                E::swap(pb, c - size, size);
                pb += size;
                c -= size;
            }

            // The equal elements to the middle.
            size_t left_bytes = pb - pa, right_bytes = d - c;
            size_t left_equal = pa - a, right_equal = end - d;
            size_t s = left_equal < left_bytes ? left_equal : left_bytes;
            if (s) exchange_blocks(a, pb - s, s);
            s = right_equal < right_bytes ? right_equal : right_bytes;
            if (s) exchange_blocks(pb, end - s, s);

            part left{a, left_bytes / size}, right{end - right_bytes, right_bytes / size};
            part small = left, large = right;
            if (left.count > right.count) {
                small = right;
                large = left;
            }
            if (large.count > 1) waiting[top++] = large;
            a = small.start;
            n = small.count;
        }
        if (top == 0) return;
        --top;
        a = waiting[top].start;
        n = waiting[top].count;
    }
}

}  // namespace
}  // namespace brt::util

extern "C" void qsort(void *base, size_t n, size_t size, int (*cmp)(const void *, const void *)) {
    using namespace brt::util;
    if (n < 2 || size == 0) return;
    char *a = static_cast<char *>(base);
    if ((reinterpret_cast<uintptr_t>(base) | size) & 3)
        sort<byte_elements>(a, n, size, cmp);
    else if (size == 4)
        sort<word_elements>(a, n, size, cmp);
    else
        sort<word_run_elements>(a, n, size, cmp);
}
