// Coprocessor states for the checked-divide tests: built from values,
// run through an entry or the plain instruction, compared whole.
#pragma once
#include <cstdint>
#include <cstring>

#pragma pack(push, 1)
struct ext80 {
    uint64_t mantissa;
    uint16_t sign_exponent;
};
struct x87_image {  // the FNSAVE image
    uint16_t cw, pad0, sw, pad1, tw, pad2;
    uint32_t ip, cs_opcode, data, ds;
    ext80 st[8];
};
#pragma pack(pop)
struct ext80_slot {
    ext80 v;
    uint8_t pad[6];
};

extern "C" void x87_build(x87_image *out, unsigned control_word, const ext80_slot *values, int n);
extern "C" void x87_run(const x87_image *in, void (*fn)(), const uint32_t *args, int nargs, x87_image *out);
extern "C" {
void plain_fdiv_chk(); void plain_fdiv_m32(); void plain_fdiv_m64(); void plain_fdiv_m32r();
void plain_fdiv_m64r(); void plain_fprem(); void plain_fprem1(); void plain_fptan(); void plain_fpatan();
}

inline ext80 ext_of(double d) {
    ext80 e;
    __asm__ volatile("fldl %1\n\tfstpt %0" : "=m"(e) : "m"(d));
    return e;
}
inline double double_of(const ext80 &e) {
    double d;
    __asm__ volatile("fldt %1\n\tfstpl %0" : "=m"(d) : "m"(e));
    return d;
}

inline int tag_of(const x87_image &s, int i) { return (s.tw >> (2 * ((((s.sw >> 11) & 7) + i) & 7))) & 3; }

// Same control, status and tag words, and the same contents in every
// register that holds a value.
inline bool same_state(const x87_image &a, const x87_image &b) {
    if (a.cw != b.cw || a.sw != b.sw || a.tw != b.tw) return false;
    for (int i = 0; i < 8; ++i)
        if (tag_of(a, i) != 3 && std::memcmp(&a.st[i], &b.st[i], sizeof(ext80)) != 0) return false;
    return true;
}
