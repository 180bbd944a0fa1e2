// The coprocessor state image that the corrected paths of the checked
// divides work on, and the divisor test that they share.
#pragma once
#include "fpu/soft.h"

namespace brt::fpu {

using u16 = unsigned short;

#pragma pack(push, 1)
struct ext80 {
    u64 mantissa;  // explicit integer bit at 63
    u16 sign_exponent;
    int exponent() const { return sign_exponent & 0x7FFF; }
    bool negative() const { return sign_exponent & 0x8000; }
};
struct save_area {  // the 32-bit FNSAVE image
    u16 control, pad0, status, pad1, tags, pad2;
    u32 ip, cs_opcode, data, ds;
    ext80 st[8];
};
#pragma pack(pop)
static_assert(sizeof(save_area) == 108);

constexpr u16 status_flags = 0x003F;
constexpr u16 status_conditions = 0x4700;  // C3, C2, C1, C0
constexpr u16 status_c1 = 0x0200;

// Exceptions masked, 64-bit precision, rounding to nearest.
constexpr u16 exact_control = 0x137F;

inline int top(const save_area &a) { return (a.status >> 11) & 7; }
inline int tag(const save_area &a, int i) { return (a.tags >> (2 * ((top(a) + i) & 7))) & 3; }
inline bool empty(const save_area &a, int i) { return tag(a, i) == 3; }

inline int classify(const ext80 &v) {
    int e = v.exponent();
    if (e == 0x7FFF || !(v.mantissa >> 63)) return (e == 0 && v.mantissa == 0) ? 1 : 2;
    return 0;
}

inline void set_tag(save_area &a, int i, int t) {
    int shift = 2 * ((top(a) + i) & 7);
    a.tags = static_cast<u16>((a.tags & ~(3 << shift)) | (t << shift));
}

inline void store(save_area &a, int i, const ext80 &v) {
    a.st[i] = v;
    set_tag(a, i, classify(v));
}

// Removes ST(0): what the pop of an instruction does.
inline void pop(save_area &a) {
    set_tag(a, 0, 3);
    ext80 old_top = a.st[0];  // stays in its register, now ST(7), as empty
    for (int i = 0; i < 7; ++i) a.st[i] = a.st[i + 1];
    a.st[7] = old_top;
    a.status = static_cast<u16>((a.status & ~0x3800) | (((top(a) + 1) & 7) << 11));
}

// Pushes v; the caller has checked that ST(7) is empty.
inline void push(save_area &a, const ext80 &v) {
    for (int i = 7; i > 0; --i) a.st[i] = a.st[i - 1];
    a.status = static_cast<u16>((a.status & ~0x3800) | (((top(a) + 7) & 7) << 11));
    store(a, 0, v);
}

// Merges what an instruction reported into the saved status: its
// exception flags, and the condition bits named.
inline void report(save_area &a, u16 status, u16 conditions) {
    a.status = static_cast<u16>((a.status & ~conditions) | (status & conditions) | (status & status_flags));
}

// The divisor patterns that the flawed divider gets wrong: the four
// fraction bits after the integer bit index this table, and the next
// three bits are all ones.
inline constexpr unsigned char flawed_pattern[16] = {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0};

inline bool at_risk(const ext80 &divisor) {
    int e = divisor.exponent();
    if (!(divisor.mantissa >> 63) || e == 0 || e == 0x7FFF) return false;
    unsigned top_byte = static_cast<unsigned>(divisor.mantissa >> 56);
    return (top_byte & 7) == 7 && flawed_pattern[(top_byte >> 3) & 15];
}

inline const float fifteen_sixteenths = 0.9375f;
inline const float seventeen_sixteenths = 1.0625f;

// q = x / y under control word cw with every exception masked, after
// scaling both by the factor that moves y off the flawed patterns.
// Returns the divide's status word.
inline u16 scaled_divide(const ext80 &x, const ext80 &y, ext80 &q, u16 cw) {
    const float *factor = x.exponent() == 1 ? &seventeen_sixteenths : &fifteen_sixteenths;
    u16 masked = static_cast<u16>(cw | status_flags), exact = exact_control, status;
    __asm__ volatile(
        "fldcw %[exact]\n\t"
        "fldt %[y]\n\t"
        "fmuls %[f]\n\t"
        "fldt %[x]\n\t"
        "fmuls %[f]\n\t"
        "fldcw %[masked]\n\t"
        "fnclex\n\t"
        ".byte 0xDE, 0xF1\n\t"  // fdivrp st(1), st: ST(1) = ST(0) / ST(1), pop
        "fnstsw %[s]\n\t"
        "fstpt %[q]\n\t"
        "fnclex\n\t"
        "fldcw %[exact]"
        : [q] "=m"(q), [s] "=am"(status)
        : [x] "m"(x), [y] "m"(y), [f] "m"(*factor), [exact] "m"(exact), [masked] "m"(masked)
        : "memory");
    return status;
}

inline bool unmasked_exception(u16 status, u16 cw) { return (status & status_flags & ~cw) != 0; }


}  // namespace brt::fpu
