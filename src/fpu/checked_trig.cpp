// The corrected paths of the partial remainder, the partial tangent and
// the arctangent, for a coprocessor with the division flaw (see
// checked_divide.cpp for how they are called). They run after FNSAVE, so
// the coprocessor is empty and its control word masks every exception,
// with 64-bit precision and rounding to nearest: the long double
// arithmetic here computes in that mode.
#include "fpu/save_area.h"

using namespace brt::fpu;

namespace {

long double to_long_double(const ext80 &v) {
    long double r = 0;
    __builtin_memcpy(&r, &v, sizeof v);
    return r;
}

ext80 to_ext80(long double v) {
    ext80 r;
    __builtin_memcpy(&r, &v, sizeof r);
    return r;
}

// x / y, moved off the flawed divisor patterns first when y has one.
long double checked_quotient(long double x, long double y) {
    ext80 ey = to_ext80(y);
    if (!at_risk(ey)) return x / y;
    ext80 q;
    scaled_divide(to_ext80(x), ey, q, exact_control);
    return to_long_double(q);
}

const float two_to_64 = 18446744073709551616.0f;
const float two_to_minus_64 = 5.42101086242752217004e-20f;

// atan(k / 16) for k = 0 to 16.
constexpr ext80 atan_sixteenths[17] = {
    {0x0000000000000000ull, 0x0000}, {0xFFAADDB967EF4E37ull, 0x3FFA},
    {0xFEADD4D5617B6E33ull, 0x3FFB}, {0xBDCBDA5E72D81134ull, 0x3FFC},
    {0xFADBAFC96406EB15ull, 0x3FFC}, {0x9B13B9B83F5E5E6Aull, 0x3FFD},
    {0xB7B0CA0F26F78474ull, 0x3FFD}, {0xD327761E611FE5B6ull, 0x3FFD},
    {0xED63382B0DDA7B45ull, 0x3FFD}, {0x832BF4A6D9867E2Aull, 0x3FFE},
    {0x8F005D5EF7F59F9Bull, 0x3FFE}, {0x9A2F80E671BDDA20ull, 0x3FFE},
    {0xA4BC7D1934F70924ull, 0x3FFE}, {0xAEAC4C38B4D8C080ull, 0x3FFE},
    {0xB8053E2BC2319E74ull, 0x3FFE}, {0xC0CE85B8AC526641ull, 0x3FFE},
    {0xC90FDAA22168C235ull, 0x3FFE},
};
constexpr ext80 pi = {0xC90FDAA22168C235ull, 0x4000};
constexpr ext80 half_pi = {0xC90FDAA22168C235ull, 0x3FFF};

// The series of atan(t) - t over t^3, for |t| below 1/32.
const long double atan_series[6] = {
    -0.3333333333333333L, 0.19999999999999946L, -0.1428571428555128L,
    0.11111110890646216L, -0.09090758475228816L, 0.07641690805844016L,
};

}  // namespace

extern "C" {

// which: 0 FPREM, 1 FPREM1.
int brt_fpu_checked_remainder(u32 which, save_area *a, const void *) {
    if (empty(*a, 0) || empty(*a, 1)) return 1;
    ext80 x = a->st[0], y = a->st[1];
    // Only a denormal divisor is scaled, by 2^64 (the dividend too unless
    // that would overflow it).
    if (y.exponent() != 0 || y.mantissa == 0) return 1;
    bool both = x.exponent() <= 0x7FBE;
    ext80 r;
    u16 status;
    if (which == 0) {
        __asm__ volatile(
            "fldt %[y]\n\tfmuls %[up]\n\tfldt %[x]\n\t"
            "testl %[both], %[both]\n\tjz 1f\n\tfmuls %[up]\n1:\n\t"
            "fprem\n\tfnstsw %[s]\n\t"
            "testl %[both], %[both]\n\tjz 2f\n\tfmuls %[down]\n2:\n\t"
            "fstpt %[r]\n\tfstp %%st(0)\n\tfnclex"
            : [r] "=m"(r), [s] "=am"(status)
            : [x] "m"(x), [y] "m"(y), [up] "m"(two_to_64), [down] "m"(two_to_minus_64), [both] "r"(static_cast<int>(both))
            : "cc", "memory");
    } else {
        __asm__ volatile(
            "fldt %[y]\n\tfmuls %[up]\n\tfldt %[x]\n\t"
            "testl %[both], %[both]\n\tjz 1f\n\tfmuls %[up]\n1:\n\t"
            "fprem1\n\tfnstsw %[s]\n\t"
            "testl %[both], %[both]\n\tjz 2f\n\tfmuls %[down]\n2:\n\t"
            "fstpt %[r]\n\tfstp %%st(0)\n\tfnclex"
            : [r] "=m"(r), [s] "=am"(status)
            : [x] "m"(x), [y] "m"(y), [up] "m"(two_to_64), [down] "m"(two_to_minus_64), [both] "r"(static_cast<int>(both))
            : "cc", "memory");
    }
    if (unmasked_exception(status, a->control)) return 1;
    store(*a, 0, r);  // ST(1) keeps the unscaled divisor
    report(*a, status, status_conditions);
    return 0;
}

int brt_fpu_checked_tangent(save_area *a) {
    if (empty(*a, 0) || !empty(*a, 7)) return 1;
    ext80 x = a->st[0];
    int e = x.exponent();
    if (e == 0 || e == 0x7FFF || !(x.mantissa >> 63) || e >= 0x3FFF + 63) return 1;
    ext80 s, c;
    u16 status;
    __asm__ volatile("fldt %[x]\n\tfsincos\n\tfnstsw %[st]\n\tfstpt %[c]\n\tfstpt %[s]"
                     : [s] "=m"(s), [c] "=m"(c), [st] "=am"(status)
                     : [x] "m"(x)
                     : "memory");
    ext80 q;
    u16 cw = static_cast<u16>(a->control | status_flags);
    u16 divide_status;
    if (at_risk(c)) {
        divide_status = scaled_divide(s, c, q, cw);
    } else {
        __asm__ volatile("fldcw %[cw]\n\tfnclex\n\tfldt %[c]\n\tfldt %[s]\n\t"
                         ".byte 0xDE, 0xF1\n\t"  // fdivrp st(1), st: sine / cosine
                         "fnstsw %[st]\n\tfstpt %[q]\n\tfnclex\n\tfldcw %[exact]"
                         : [q] "=m"(q), [st] "=am"(divide_status)
                         : [s] "m"(s), [c] "m"(c), [cw] "m"(cw), [exact] "m"(exact_control)
                         : "memory");
    }
    // The flags of both steps; C1 tells how the quotient rounded.
    status = static_cast<u16>(((status | divide_status) & status_flags) | (divide_status & status_c1));
    if (unmasked_exception(status, a->control)) return 1;
    store(*a, 0, q);
    push(*a, to_ext80(1.0L));
    report(*a, status, status_conditions);  // C2 clear: the operand was in range
    return 0;
}

int brt_fpu_checked_arctangent(save_area *a) {
    if (empty(*a, 0) || empty(*a, 1)) return 1;
    ext80 ex = a->st[0], ey = a->st[1];
    if (classify(ex) != 0 || classify(ey) != 0 || ex.exponent() == 0 || ey.exponent() == 0) return 1;
    long double x = to_long_double(ex), y = to_long_double(ey);
    long double ax = x < 0 ? -x : x, ay = y < 0 ? -y : y;
    bool swapped = ay >= ax;
    long double q = swapped ? checked_quotient(ax, ay) : checked_quotient(ay, ax);
    int k = static_cast<int>(q * 16 + 0.5L);
    long double c = k / 16.0L;
    long double t = checked_quotient(q - c, 1 + q * c);
    long double t2 = t * t;
    long double poly = atan_series[5];
    for (int i = 4; i >= 0; --i) poly = poly * t2 + atan_series[i];
    long double r = to_long_double(atan_sixteenths[k]) + (t + t * t2 * poly);
    long double p = to_long_double(pi), hp = to_long_double(half_pi);
    long double result;
    switch (4 * swapped + 2 * ex.negative() + ey.negative()) {
    case 0: result = r; break;
    case 1: result = -r; break;
    case 2: result = p - r; break;
    case 3: result = -(p - r); break;
    case 4: result = hp - r; break;
    case 5: result = -(hp - r); break;
    case 6: result = hp + r; break;
    default: result = -(hp + r); break;
    }
    // Round the result under the program's control word, as FPATAN does.
    ext80 out = to_ext80(result);
    u16 cw = static_cast<u16>(a->control | status_flags), status;
    __asm__ volatile("fldcw %[cw]\n\tfnclex\n\tfldt %[v]\n\tfld1\n\tfmulp\n\tfnstsw %[s]\n\tfstpt %[v]\n\t"
                     "fnclex\n\tfldcw %[exact]"
                     : [v] "+m"(out), [s] "=am"(status)
                     : [cw] "m"(cw), [exact] "m"(exact_control)
                     : "memory");
    store(*a, 1, out);
    pop(*a);
    report(*a, static_cast<u16>(status | 0x0020), status_c1);  // the result is inexact
    return 0;
}

}  // extern "C"

// The form of call that checked.S makes: (op, area, operand).
extern "C" int brt_fpu_checked_tangent_entry(u32, save_area *a, const void *) {
    return brt_fpu_checked_tangent(a);
}
extern "C" int brt_fpu_checked_arctangent_entry(u32, save_area *a, const void *) {
    return brt_fpu_checked_arctangent(a);
}
