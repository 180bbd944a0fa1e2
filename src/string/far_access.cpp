// The block operations of far access: the string instructions with the
// far selector in ES (and, for copies within one segment, as the source
// segment too), ES restored at the end of each.
#include "string/far_access.h"
#include "win32/win32.h"

namespace brt::str::far {
namespace {

// The linear address of offset off in segment sel, when the system tells.
bool linear(uint16_t sel, uint32_t off, uint32_t *out) {
    LDT_ENTRY e;
    if (!GetThreadSelectorEntry(GetCurrentThread(), sel, &e)) return false;
    uint32_t base = e.BaseLow | static_cast<uint32_t>(e.BaseMid) << 16 | static_cast<uint32_t>(e.BaseHi) << 24;
    *out = base + off;
    return true;
}

unsigned get(uint32_t off, uint16_t sel) { return far_narrow::get({off, sel}); }
void put(uint32_t off, uint16_t sel, unsigned v) { far_narrow::put({off, sel}, v); }

}  // namespace

uint16_t data_selector() {
    uint16_t ds;
    __asm__("movw %%ds, %0" : "=r"(ds));
    return ds;
}

size_t length8(uint32_t off, uint16_t sel) {
    size_t count = ~size_t{0};
    uint16_t saved;
    __asm__ volatile(
        "movw %%es, %w0\n\t"
        "movw %w4, %%es\n\t"
        "repne scasb\n\t"
        "movw %w0, %%es"
        : "=&r"(saved), "+D"(off), "+c"(count)
        : "a"(0), "r"(sel)
        : "cc", "memory");
    return ~count - 1;
}

uint32_t find8(uint32_t off, uint16_t sel, unsigned v, size_t n, bool *found) {
    if (!n) {
        *found = false;
        return 0;
    }
    uint16_t saved;
    bool hit;
    __asm__ volatile(
        "movw %%es, %w0\n\t"
        "movw %w5, %%es\n\t"
        "repne scasb\n\t"
        "movw %w0, %%es"  // a segment load leaves the flags alone
        : "=&r"(saved), "+D"(off), "+c"(n), "=@ccz"(hit)
        : "a"(v), "r"(sel)
        : "memory");
    *found = hit;
    return off - 1;
}

void fill8(uint32_t off, uint16_t sel, unsigned v, size_t n) {
    uint16_t saved;
    __asm__ volatile(
        "movw %%es, %w0\n\t"
        "movw %w4, %%es\n\t"
        "rep stosb\n\t"
        "movw %w0, %%es"
        : "=&r"(saved), "+D"(off), "+c"(n)
        : "a"(v), "r"(sel)
        : "memory");
}

void copy(uint32_t doff, uint16_t dsel, uint32_t soff, uint16_t ssel, size_t bytes) {
    if (!bytes) return;
    if (dsel == ssel) {
        uint16_t saved;
        size_t words = bytes >> 2;
        __asm__ volatile(
            "movw %%es, %w0\n\t"
            "movw %w5, %%es\n\t"
            "rep movsl %%es:(%%esi), %%es:(%%edi)\n\t"
            "movl %4, %%ecx\n\t"
            "rep movsb %%es:(%%esi), %%es:(%%edi)\n\t"
            "movw %w0, %%es"
            : "=&r"(saved), "+D"(doff), "+S"(soff), "+c"(words)
            : "r"(bytes & 3), "r"(dsel)
            : "memory");
        return;
    }
    for (size_t i = 0; i < bytes; ++i) put(doff + i, dsel, get(soff + i, ssel));
}

// Highest first when the destination lies inside the source. Within one
// segment the offsets tell; across two, their linear addresses do, and
// when the system cannot tell those the areas are taken to be apart.
void move(uint32_t doff, uint16_t dsel, uint32_t soff, uint16_t ssel, size_t bytes) {
    if (!bytes) return;
    uint32_t d = doff, s = soff;
    if (dsel != ssel && !(linear(dsel, doff, &d) && linear(ssel, soff, &s))) d = s = 0;
    if (!(s < d && d < s + bytes)) {
        copy(doff, dsel, soff, ssel, bytes);
        return;
    }
    if (dsel == ssel) {
        uint16_t saved;
        uint32_t dl = doff + bytes - 1, sl = soff + bytes - 1;
        __asm__ volatile(
            "movw %%es, %w0\n\t"
            "movw %w4, %%es\n\t"
            "std\n\t"
            "rep movsb %%es:(%%esi), %%es:(%%edi)\n\t"
            "cld\n\t"
            "movw %w0, %%es"
            : "=&r"(saved), "+D"(dl), "+S"(sl), "+c"(bytes)
            : "r"(dsel)
            : "memory");
        return;
    }
    for (size_t i = bytes; i--;) put(doff + i, dsel, get(soff + i, ssel));
}

}  // namespace brt::str::far
