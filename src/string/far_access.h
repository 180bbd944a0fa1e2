// Far access: the algorithms' policy for 48-bit far pointers (32-bit
// offset, 16-bit selector). Every access goes through the selector: it is
// loaded into ES for the one instruction (or string instruction) that
// reaches the memory, and ES gets the flat data selector back before any
// compiled code runs again, since compiled code expects ES to equal DS.
// A bad selector or an offset beyond the segment's limit faults, as a bad
// near pointer would.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string.h>

namespace brt::str {

// A far pointer to units of type Ch; arithmetic moves the offset within
// the segment.
template <class Ch> struct far_cursor {
    uint32_t off;
    uint16_t sel;

    far_cursor operator+(ptrdiff_t n) const { return {off + static_cast<uint32_t>(n) * sizeof(Ch), sel}; }
    far_cursor operator-(ptrdiff_t n) const { return {off - static_cast<uint32_t>(n) * sizeof(Ch), sel}; }
    ptrdiff_t operator-(far_cursor o) const {
        return static_cast<ptrdiff_t>(off - o.off) / static_cast<ptrdiff_t>(sizeof(Ch));
    }
    far_cursor &operator++() { off += sizeof(Ch); return *this; }
    far_cursor &operator--() { off -= sizeof(Ch); return *this; }
    far_cursor operator++(int) { far_cursor t = *this; off += sizeof(Ch); return t; }
    bool operator==(const far_cursor &o) const { return off == o.off && sel == o.sel; }
    bool operator!=(const far_cursor &o) const { return !(*this == o); }
    bool operator<(const far_cursor &o) const { return off < o.off; }
};

namespace far {
// The block operations of the far policy (far_access.cpp); sizes are in
// bytes, Ch-sized units for the scans.
size_t length8(uint32_t off, uint16_t sel);
uint32_t find8(uint32_t off, uint16_t sel, unsigned v, size_t n, bool *found);
void fill8(uint32_t off, uint16_t sel, unsigned v, size_t n);
void copy(uint32_t doff, uint16_t dsel, uint32_t soff, uint16_t ssel, size_t bytes);
void move(uint32_t doff, uint16_t dsel, uint32_t soff, uint16_t ssel, size_t bytes);
uint16_t data_selector();
}  // namespace far

struct far_narrow {
    using unit = char;
    using ptr = far_cursor<char>;

    static unsigned get(ptr p) {
        unsigned v;
        uint16_t saved;
        __asm__ volatile(
            "movw %%es, %w1\n\t"
            "movw %w3, %%es\n\t"
            "movzbl %%es:(%2), %0\n\t"
            "movw %w1, %%es"
            : "=r"(v), "=&r"(saved)
            : "r"(p.off), "r"(p.sel)
            : "memory");
        return v;
    }
    static void put(ptr p, unsigned v) {
        uint16_t saved;
        __asm__ volatile(
            "movw %%es, %w0\n\t"
            "movw %w2, %%es\n\t"
            "movb %b3, %%es:(%1)\n\t"
            "movw %w0, %%es"
            : "=&r"(saved)
            : "r"(p.off), "r"(p.sel), "q"(v)
            : "memory");
    }
    static ptr null() { return {0, 0}; }
    static bool is_null(ptr p) { return p.off == 0 && p.sel == 0; }
    static ptr from_near(char *p) { return {reinterpret_cast<uint32_t>(p), far::data_selector()}; }

    static size_t k_length(ptr s) { return far::length8(s.off, s.sel); }
    static ptr k_mem_find(ptr s, unsigned v, size_t n) {
        bool found;
        uint32_t at = far::find8(s.off, s.sel, v, n, &found);
        return found ? ptr{at, s.sel} : null();
    }
    static ptr k_mem_fill(ptr d, unsigned v, size_t n) {
        far::fill8(d.off, d.sel, v, n);
        return d;
    }
    static ptr k_mem_copy(ptr d, ptr s, size_t n) {
        far::copy(d.off, d.sel, s.off, s.sel, n);
        return d;
    }
    static ptr k_mem_move(ptr d, ptr s, size_t n) {
        far::move(d.off, d.sel, s.off, s.sel, n);
        return d;
    }
    static ptr k_copy(ptr d, ptr s) { return k_mem_copy(d, s, k_length(s) + 1); }
};

// Conversions between the public far pointer and the cursor.
inline far_cursor<char> cursor(_far_ptr p) { return {reinterpret_cast<uint32_t>(p._off), p._sel}; }
inline _far_ptr far_pointer(far_cursor<char> c) {
    _far_ptr p;
    p._off = reinterpret_cast<void *>(c.off);
    p._sel = c.sel;
    return p;
}

}  // namespace brt::str
