// Finding the bytes that end a plain run (line feeds, and in text input
// carriage returns and Ctrl-Z), four bytes at a time.
#pragma once

namespace brt::stdio {

inline unsigned load_word(const unsigned char *p) {
    unsigned v;
    __builtin_memcpy(&v, p, 4);
    return v;
}

// Non-zero when a byte of v is below 0x20 (each of those is looked at one
// by one: control characters other than the special ones are rare).
inline unsigned has_control(unsigned v) { return (v - 0x20202020u) & ~v & 0x80808080u; }
// Non-zero when a byte of v is zero.
inline unsigned has_zero(unsigned v) { return (v - 0x01010101u) & ~v & 0x80808080u; }

// The index of the first line feed in p[0..n), or n.
inline int find_line_feed(const unsigned char *p, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4)
        if (has_zero(load_word(p + i) ^ 0x0A0A0A0Au)) break;
    while (i < n && p[i] != '\n') ++i;
    return i;
}

// The index of the first line feed, carriage return or Ctrl-Z in p[0..n),
// or n.
inline int find_text_stop(const unsigned char *p, int n) {
    int i = 0;
    for (;;) {
        for (; i + 4 <= n; i += 4)
            if (has_control(load_word(p + i))) break;
        int end = i + 4 < n ? i + 4 : n;
        for (; i < end; ++i)
            if (p[i] == '\n' || p[i] == '\r' || p[i] == 0x1A) return i;
        if (i >= n) return n;
    }
}

}  // namespace brt::stdio
