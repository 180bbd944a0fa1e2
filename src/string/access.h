// How the string algorithms reach memory. A policy names the unit type and
// the pointer type, reads and stores one unit (get, put) and may offer
// faster routines for whole steps of an algorithm (the k_ members); the
// algorithms of algorithms.h use those where present and a loop over
// get and put otherwise.
//
// The near policies work on plain pointers: near_narrow with the
// processor-dependent kernels of cpu.h and the fill routine __STOSB,
// near_wide with the byte kernels for its block copies.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include "string/cpu.h"

namespace brt::str {

template <class Ch> inline unsigned value_of(Ch c) {
    if constexpr (sizeof(Ch) == 1)
        return static_cast<unsigned char>(c);
    else
        return static_cast<unsigned short>(c);
}

template <class Ch> struct near_access {
    using unit = Ch;
    using ptr = Ch *;
    static unsigned get(const Ch *p) { return value_of(*p); }
    static void put(Ch *p, unsigned v) { *p = static_cast<Ch>(v); }
    static ptr null() { return nullptr; }
    static bool is_null(const Ch *p) { return !p; }
    static ptr from_near(Ch *p) { return p; }
};

// Fills n bytes from d with the byte v through __STOSB.
inline void fill_bytes(void *d, unsigned v, size_t n) {
    unsigned pattern = (v & 0xFF) * 0x01010101u;
    __asm__ volatile("call ___STOSB" : "+a"(d) : "c"(n), "d"(pattern) : "memory", "cc");
}

struct near_narrow : near_access<char> {
    static size_t k_length(char *s) { return kernels.strlen(s); }
    static char *k_find(char *s, unsigned v) { return kernels.strchr(s, static_cast<unsigned char>(v)); }
    static int k_compare(char *a, char *b) { return kernels.strcmp(a, b); }
    static char *k_copy(char *d, char *s) { return kernels.strcpy(d, s); }
    static char *k_mem_copy(char *d, char *s, size_t n) { return static_cast<char *>(kernels.memcpy(d, s, n)); }
    static char *k_mem_move(char *d, char *s, size_t n) { return static_cast<char *>(kernels.memmove(d, s, n)); }
    static char *k_mem_fill(char *d, unsigned v, size_t n) {
        fill_bytes(d, v, n);
        return d;
    }
    static char *k_mem_find(char *s, unsigned v, size_t n) {
        return static_cast<char *>(kernels.memchr(s, static_cast<unsigned char>(v), n));
    }
    static int k_mem_compare(char *a, char *b, size_t n) { return kernels.memcmp(a, b, n); }
};

struct near_wide : near_access<wchar_t> {
    static wchar_t *k_mem_copy(wchar_t *d, wchar_t *s, size_t n) {
        return static_cast<wchar_t *>(kernels.memcpy(d, s, n * sizeof(wchar_t)));
    }
    static wchar_t *k_mem_move(wchar_t *d, wchar_t *s, size_t n) {
        return static_cast<wchar_t *>(kernels.memmove(d, s, n * sizeof(wchar_t)));
    }
};

}  // namespace brt::str
