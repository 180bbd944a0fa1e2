// Whole values (wide characters, codes, pointers) read and stored at a byte
// position reached through either kind of pointer, so that the functions
// taking wide-character, code or pointer arguments are written once over
// the byte policies: near pointers store directly, far pointers byte by
// byte through their selector.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include "string/access.h"
#include "string/far_access.h"

namespace brt::nls {

template <class T> T load(char *p) {
    T v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
template <class T> void store(char *p, T v) { __builtin_memcpy(p, &v, sizeof v); }

template <class T> T load(str::far_cursor<char> p) {
    T v;
    auto *b = reinterpret_cast<unsigned char *>(&v);
    for (size_t i = 0; i < sizeof v; ++i) b[i] = static_cast<unsigned char>(str::far_narrow::get(p + i));
    return v;
}
template <class T> void store(str::far_cursor<char> p, T v) {
    auto *b = reinterpret_cast<const unsigned char *>(&v);
    for (size_t i = 0; i < sizeof v; ++i) str::far_narrow::put(p + i, b[i]);
}

// A string pointer held in memory: a near pointer, or a 48-bit far
// pointer (offset, then selector) for the far forms.
inline char *load_pointer(char *slot) { return load<char *>(slot); }
inline void store_pointer(char *slot, char *p) { store<char *>(slot, p); }
inline str::far_cursor<char> load_pointer(str::far_cursor<char> slot) {
    return {load<uint32_t>(slot), load<uint16_t>(slot + 4)};
}
inline void store_pointer(str::far_cursor<char> slot, str::far_cursor<char> p) {
    store<uint32_t>(slot, p.off);
    store<uint16_t>(slot + 4, p.sel);
}

}  // namespace brt::nls
