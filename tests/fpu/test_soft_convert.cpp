// The software conversions and compares, over a million weighted random
// operands each, against the processor's own conversions (SSE2 for the
// IEEE ones, the x87 for the quiet NaNs it makes) and the entries'
// defined rules for the integer limits.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "brt_fpu.h"
#include "operands.h"

namespace {

// Runs each conversion, negate, compare and remainder entry on generated bit patterns and counts
// results that differ from a model. For conversions, a generator fills a vector, a via_ wrapper
// gives the entry the model's one-argument shape, and expect_all compares the two as integers, so
// the sign of a zero and the payload of a NaN count too. The negate, compare and remainder tests
// draw operands inside their own loops, because they need pairs or several checks per draw.
// Literal cases then pin down the boundaries.
constexpr int count = 1 << 20;

template <class In, class Out>
void expect_all(const char *name, const std::vector<In> &in, Out (*entry_call)(In), Out (*model)(In)) {
    int wrong = 0;
    for (In v : in) {
        Out got = entry_call(v), want = model(v);
        if (got == want) continue;
        // Every mismatch is counted but only the first five are printed, so a broken entry does
        // not flood the log with a million failures; the total still fails the test at the end.
        if (++wrong <= 5)
            ADD_FAILURE() << name << std::hex << " of " << uint64_t(v) << ": got " << uint64_t(got) << " want "
                          << uint64_t(want);
    }
    EXPECT_EQ(wrong, 0) << name;
}

std::vector<uint64_t> doubles() {
    test_rng r(7);
    std::vector<uint64_t> v(count);
    for (auto &x : v) x = random_double(r, random_double(r, 0));
    return v;
}
std::vector<uint32_t> singles() {
    test_rng r(8);
    std::vector<uint32_t> v(count);
    for (auto &x : v) x = random_single(r, random_single(r, 0));
    return v;
}
std::vector<uint32_t> integers() {
    test_rng r(9);
    std::vector<uint32_t> v(count);
    for (auto &x : v) {
        uint32_t w = static_cast<uint32_t>(r.next());
        switch (r.below(4)) {
        case 0: x = w; break;
        // Shifting a random word by a random amount spreads the values over all magnitudes;
        // unshifted words are nearly all large.
        case 1: x = w >> r.below(32); break;
        case 2: x = 0u - (w >> r.below(32)); break;
        // With a shift of 7 this gives 0x01000000 plus -2 to 2. That covers 2^24 + 1, the first
        // integer a single cannot hold, where rounding starts to matter. Below zero the unsigned
        // sum wraps to a small negative pattern.
        default: x = (0x80000000u >> r.below(32)) + r.below(5) - 2; break;  // powers and neighbours
        }
    }
    return v;
}

// Single to double: exact; NaNs quietened (SSE2 and the x87 agree).
uint64_t model_fsfd(uint32_t a) { return bits_of(static_cast<double>(float_of(a))); }
// Double to single: IEEE rounding, denormal singles included; a zero
// result is +0.0.
uint32_t model_fdfs(uint64_t a) {
    // The volatile store forces the value into 32 bits, so no extra x87 register precision
    // survives into the comparison.
    volatile float f = static_cast<float>(double_of(a));
    uint32_t u = bits_of(static_cast<float>(f));
    // Masking off the sign catches -0.0 as well as negative values that underflow: -1e-50 becomes
    // 0x80000000 and is returned as 0.
    return (u & 0x7FFFFFFFu) == 0 ? 0 : u;
}
uint64_t model_i4fd(uint32_t a) { return bits_of(static_cast<double>(static_cast<int32_t>(a))); }
uint64_t model_u4fd(uint32_t a) { return bits_of(static_cast<double>(a)); }
uint32_t model_i4fs(uint32_t a) { return bits_of(static_cast<float>(static_cast<int32_t>(a))); }
// A double holds any 32-bit integer exactly, so going through it leaves a single rounding, in the
// step to float.
uint32_t model_u4fs(uint32_t a) { return bits_of(static_cast<float>(static_cast<double>(a))); }

// Double to integer: truncating or rounding half away from zero; an
// integer part beyond the range (or an infinity or NaN) gives 0x80000000.
uint32_t to_integer(uint64_t a, double limit, bool rounding) {
    double d = double_of(a);
    if (std::isnan(d)) return 0x80000000u;
    double m = std::fabs(d), whole = std::trunc(m);
    // The limit applies to the magnitude, so -2147483648.0 also takes this exit in the signed
    // case, where 0x80000000 is its correct pattern anyway. Infinity leaves here too, since its
    // truncation is still infinite.
    if (whole >= limit) return 0x80000000u;
    // The fraction is compared rather than 0.5 added before truncating: 0.49999999999999994 + 0.5
    // rounds to 1.0 in double and would wrongly give 1.
    if (rounding && m - whole >= 0.5) whole += 1;
    // Rounding can carry the value onto the limit: 4294967295.5 passes the first check, becomes
    // 4294967296 and must not reach the cast, which is undefined out of range.
    if (whole >= limit) return 0x80000000u;
    uint32_t v = static_cast<uint32_t>(whole);
    // Negative values are returned in two's complement even for the unsigned targets, so -1.0
    // gives 0xFFFFFFFF.
    return d < 0 ? 0u - v : v;
}
uint32_t model_fdi4(uint64_t a) {
    // The x87's own truncating store agrees with the limits here.
    return to_integer(a, 2147483648.0, false);
}
uint32_t model_fdu4(uint64_t a) { return to_integer(a, 4294967296.0, false); }
uint32_t model_rdi4(uint64_t a) { return to_integer(a, 2147483648.0, true); }
uint32_t model_rdu4(uint64_t a) { return to_integer(a, 4294967296.0, true); }

// Single to integer: truncating, saturating at the type's largest magnitude.
template <int bits>
uint32_t model_fs_int(uint32_t a) {
    float f = float_of(a);
    double limit = std::ldexp(1.0, bits), m = std::fabs(static_cast<double>(f));
    // The largest magnitude is 2^bits - 1 for both signs: with 15 bits, 40000 gives 32767 and
    // -40000 gives -32767, not -32768. A NaN saturates the same way. Testing before the cast keeps
    // it in range.
    uint32_t mag = (std::isnan(f) || m >= limit) ? static_cast<uint32_t>(limit - 1) : static_cast<uint32_t>(m);
    // The sign comes from the bit pattern, not from a comparison with zero, so a NaN with its sign
    // bit set gives the negative limit. The result fills all 32 bits even for the narrow types.
    return (a & 0x80000000u) ? 0u - mag : mag;
}

template <void (*entry)()> uint64_t via_s_to_d(uint32_t a) { return call_to_d(entry, a); }
// These entries take one operand; the second slot gets a nonzero filler, so an entry that let it
// affect the result would disagree with the model.
template <void (*entry)()> uint32_t via_s_to_s(uint32_t a) { return call_ss(entry, a, 0x12345678u); }
template <void (*entry)()> uint32_t via_d_to_s(uint64_t a) { return call_from_d(entry, a); }

TEST(SoftConvert, BetweenSingleAndDouble) {
    auto s = singles();
    auto d = doubles();
    expect_all<uint32_t, uint64_t>("__FSFD", s, via_s_to_d<__FSFD>, model_fsfd);
    expect_all<uint64_t, uint32_t>("__FDFS", d, via_d_to_s<__FDFS>, model_fdfs);
}

TEST(SoftConvert, FromIntegers) {
    auto n = integers();
    expect_all<uint32_t, uint64_t>("__I4FD", n, via_s_to_d<__I4FD>, model_i4fd);
    expect_all<uint32_t, uint64_t>("__U4FD", n, via_s_to_d<__U4FD>, model_u4fd);
    expect_all<uint32_t, uint32_t>("__I4FS", n, via_s_to_s<__I4FS>, model_i4fs);
    expect_all<uint32_t, uint32_t>("__U4FS", n, via_s_to_s<__U4FS>, model_u4fs);
}

TEST(SoftConvert, DoubleToIntegers) {
    auto d = doubles();
    expect_all<uint64_t, uint32_t>("__FDI4", d, via_d_to_s<__FDI4>, model_fdi4);
    expect_all<uint64_t, uint32_t>("__FDU4", d, via_d_to_s<__FDU4>, model_fdu4);
    expect_all<uint64_t, uint32_t>("__RDI4", d, via_d_to_s<__RDI4>, model_rdi4);
    expect_all<uint64_t, uint32_t>("__RDU4", d, via_d_to_s<__RDU4>, model_rdu4);
    // The truncating signed form is what the x87's truncating store gives.
    int wrong = 0;
    for (uint64_t v : d) {
        double x = double_of(v);
        int32_t t;
        uint16_t cw, chop;
        __asm__ volatile("fnstcw %0" : "=m"(cw));
        // Setting both rounding-control bits selects truncation; the other control bits stay as
        // they were.
        chop = cw | 0x0C00;
        // An operand out of range or a NaN makes fistpl store 0x80000000 and raise the invalid
        // flag. The flags are cleared before the saved control word returns, so nothing stays
        // pending if that word unmasks the exception.
        __asm__ volatile("fldcw %2\n\tfldl %1\n\tfistpl %0\n\tfnclex\n\tfldcw %3"
                         : "=m"(t) : "m"(x), "m"(chop), "m"(cw));
        wrong += call_from_d(__FDI4, v) != static_cast<uint32_t>(t);
    }
    EXPECT_EQ(wrong, 0);
}

TEST(SoftConvert, SingleToIntegers) {
    auto s = singles();
    // The template argument counts magnitude bits, so a signed type has one fewer than its width:
    // 31, 15 and 7 against 32, 16 and 8.
    expect_all<uint32_t, uint32_t>("__FSI4", s, via_s_to_s<__FSI4>, model_fs_int<31>);
    expect_all<uint32_t, uint32_t>("__FSU4", s, via_s_to_s<__FSU4>, model_fs_int<32>);
    expect_all<uint32_t, uint32_t>("__FSI2", s, via_s_to_s<__FSI2>, model_fs_int<15>);
    expect_all<uint32_t, uint32_t>("__FSU2", s, via_s_to_s<__FSU2>, model_fs_int<16>);
    expect_all<uint32_t, uint32_t>("__FSI1", s, via_s_to_s<__FSI1>, model_fs_int<7>);
    expect_all<uint32_t, uint32_t>("__FSU1", s, via_s_to_s<__FSU1>, model_fs_int<8>);
}

TEST(SoftConvert, NamedCases) {
    EXPECT_EQ(call_from_d(__RDI4, bits_of(2.5)), 3u);
    EXPECT_EQ(call_from_d(__RDI4, bits_of(-2.5)), uint32_t(-3));
    EXPECT_EQ(call_from_d(__RDI4, bits_of(0.5)), 1u);
    EXPECT_EQ(call_from_d(__RDI4, bits_of(0.49999999999999994)), 0u);
    EXPECT_EQ(call_from_d(__FDI4, bits_of(-2.7)), uint32_t(-2));
    EXPECT_EQ(call_from_d(__FDI4, bits_of(3e9)), 0x80000000u);
    EXPECT_EQ(call_from_d(__FDU4, bits_of(3e9)), 3000000000u);
    EXPECT_EQ(call_from_d(__FDU4, bits_of(-1.0)), 0xFFFFFFFFu);
    EXPECT_EQ(call_from_d(__RDU4, bits_of(4294967295.5)), 0x80000000u) << "rounds past the range";
    EXPECT_EQ(call_ss(__FSI2, bits_of(40000.0f), 0), 32767u);
    EXPECT_EQ(call_ss(__FSI2, bits_of(-40000.0f), 0), uint32_t(-32767));
    EXPECT_EQ(call_ss(__FSI4, bits_of(-3e9f), 0), uint32_t(-0x7FFFFFFF));
    EXPECT_EQ(call_ss(__FSU1, bits_of(255.9f), 0), 255u);
    EXPECT_EQ(call_ss(__FSU1, bits_of(0.99f), 0), 0u);
    // Rounded to nearest, as the coprocessor's conversion does.
    EXPECT_EQ(call_ss(__U4FS, 0xFFFFFFFFu, 0), bits_of(4294967296.0f));
    // Singles just below 2^31 lie 128 apart, so the neighbours are 0x7FFFFF80 and 0x80000000 with
    // their midpoint at 0x7FFFFFC0. This value is one past the midpoint and must round up.
    EXPECT_EQ(call_ss(__I4FS, 0x7FFFFFC1u, 0), bits_of(2147483648.0f));
    // Beyond the single range: infinity, and no report.
    *__get_errno_ptr_() = 0;
    EXPECT_EQ(call_from_d(__FDFS, bits_of(1e39)), 0x7F800000u);
    EXPECT_EQ(*__get_errno_ptr_(), 0);
    EXPECT_EQ(call_from_d(__FDFS, bits_of(1e-39)), bits_of(1e-39f)) << "a denormal single";
    EXPECT_EQ(call_from_d(__FDFS, bits_of(-1e-50)), 0u);
    EXPECT_EQ(call_to_d(__FSFD, 0x80000000u), 1ull << 63) << "-0.0 stays";
    // The single's fraction moves up 29 bits, turning payload 1 into 0x20000000, and the quiet bit
    // is set on top.
    EXPECT_EQ(call_to_d(__FSFD, 0x7F800001u), 0x7FF8000020000000ull) << "a NaN stays a NaN";
}

// Negation flips the sign bit of everything but +0.0, which stays.
TEST(SoftNegate, FlipsTheSignExceptOfPlusZero) {
    test_rng r(10);
    int wrong = 0;
    for (int i = 0; i < count; ++i) {
        uint64_t d = random_double(r, 0);
        uint32_t f = random_single(r, 0);
        // Only the all-zero pattern is exempt: -0.0 becomes +0.0, and a NaN has its sign flipped
        // like any number.
        wrong += call_dd(__FDN, d, 0) != (d == 0 ? 0 : d ^ (1ull << 63));
        wrong += call_ss(__FSN, f, 0) != (f == 0 ? 0 : f ^ 0x80000000u);
    }
    EXPECT_EQ(wrong, 0);
}

// A NaN fails both comparisons and would come out as 0, equal, so callers must sort NaNs out
// first.
int compare_model(double a, double b) { return a < b ? -1 : a > b ? 1 : 0; }

TEST(SoftCompare, AgainstTheProcessor) {
    test_rng r(11);
    int wrong = 0, nan_wrong = 0;
    for (int i = 0; i < count; ++i) {
        uint64_t a = random_double(r, 0), b = random_double(r, a);
        uint32_t fa = random_single(r, 0), fb = random_single(r, fa);
        // The answer is a 32-bit int, so the cast drops the upper half of the 64-bit return value.
        int d = static_cast<int>(call_dd(__FDC, a, b));
        int s = static_cast<int>(call_ss(__FSC, fa, fb));
        if (is_nan(a) || is_nan(b)) {
            // Unordered: a fixed order of the patterns, the same both ways.
            nan_wrong += d != -static_cast<int>(call_dd(__FDC, b, a)) || d < -1 || d > 1;
        } else {
            wrong += d != compare_model(double_of(a), double_of(b));
        }
        if (is_nan(fa) || is_nan(fb)) nan_wrong += s != -static_cast<int>(call_ss(__FSC, fb, fa)) || s < -1 || s > 1;
        else wrong += s != compare_model(float_of(fa), float_of(fb));
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(nan_wrong, 0);
    EXPECT_EQ(static_cast<uint32_t>(call_dd(__FDC, 0, 1ull << 63)), 0u);
    EXPECT_EQ(call_ss(__FSC, 0, 0x80000000u), 0u) << "the zeros are equal";
    // Both operands are denormals, so their exponent fields tie at zero and only the fractions can
    // order them.
    EXPECT_EQ(static_cast<uint32_t>(call_dd(__FDC, 0x000F000000000000ull, 1)), 1u) << "denormals by value";
    EXPECT_EQ(static_cast<uint32_t>(call_dd(__FDC, 0x800F000000000000ull, 0x8000000000000001ull)), uint32_t(-1));
}

// __fprem: the remainder exactly as the coprocessor's FPREM leaves it
// (the zero as +0.0) and the low quotient bits it reports.
TEST(SoftRemainder, MatchesTheCoprocessor) {
    test_rng r(12);
    int wrong = 0;
    for (int i = 0; i < count; ++i) {
        uint64_t a = random_double(r, 0), b = random_double(r, a);
        if (r.below(2)) {  // keep many quotients small enough to check fully
            // Sign and fraction are kept and only the exponent field is replaced, which also
            // removes infinities and NaNs. Fields of 1010 and 1000 give a quotient between 2^9 and
            // 2^11.
            a = (a & ~(0x7FFull << 52)) | (uint64_t(1000 + r.below(60)) << 52);
            b = (b & ~(0x7FFull << 52)) | (uint64_t(1000 + r.below(30)) << 52);
        }
        double x = double_of(a), y = double_of(b), rem;
        uint16_t sw;
        // One fprem reduces the exponent difference by at most 63, and status bit 0x400 stays set
        // while the reduction is incomplete, hence the loop. The divisor is loaded first so that
        // the dividend ends on top of the stack.
        __asm__ volatile("fldl %3\n\tfldl %2\n1:\n\tfprem\n\tfnstsw %%ax\n\ttestw $0x400, %%ax\n\tjnz 1b\n\t"
                         "fstpl %0\n\tfstp %%st(0)\n\tfnclex"
                         : "=m"(rem), "=a"(sw) : "m"(x), "m"(y));
        int q;
        double got;
        __fprem_(x, y, &q, &got);
        uint64_t want = bits_of(rem);
        if ((want << 1) == 0) want = 0;
        if ((b << 1) == 0) { want = 0; }  // no divisor: both results zero
        bool differ = bits_of(got) != want && !(is_nan(bits_of(got)) && is_nan(want));
        if ((b << 1) != 0 && !is_nan(a) && !is_nan(b) && (a & ~(1ull << 63)) < 0x7FF0000000000000ull) {
            // FPREM scatters the low three quotient bits over C0, C3 and C1, highest first. For 7
            // rem 2 the quotient 3 sets C3 and C1, giving low = 3.
            unsigned low = ((sw >> 8) & 1) << 2 | ((sw >> 14) & 1) << 1 | ((sw >> 9) & 1);
            // The status bits describe the magnitude, so the sign of q is undone first when the
            // operands' signs differ: -7 rem 2 gives q = -3 and mag = 3.
            unsigned mag = static_cast<unsigned>((a ^ b) >> 63 ? -q : q);
            differ |= (mag & 7) != low;
            double n = std::trunc(x / y);
            // x / y is itself rounded, so a quotient just under an integer may come out as that
            // integer. The full value of q is checked only where the quotient is small and clear
            // of integers on both sides.
            if (std::fabs(n) < 1e6 && std::fabs(x / y) < 1e6 && std::fabs(x / y - n) > 1e-6 &&
                std::fabs(x / y - n) < 1 - 1e-6)
                differ |= q != static_cast<int>(n);
        }
        if (differ && ++wrong <= 5)
            ADD_FAILURE() << std::hex << a << " rem " << b << ": got " << bits_of(got) << " q " << q << " want "
                          << want << " sw " << sw;
    }
    EXPECT_EQ(wrong, 0);
    int q;
    double rem;
    __fprem_(7.0, 2.0, &q, &rem);
    EXPECT_EQ(rem, 1.0);
    EXPECT_EQ(q, 3);
    __fprem_(-7.0, 2.0, &q, &rem);
    EXPECT_EQ(rem, -1.0);
    EXPECT_EQ(q, -3);
    __fprem_(6.0, -2.0, &q, &rem);
    // The bits are compared because -0.0 == 0.0 would also let a negative zero pass.
    EXPECT_EQ(bits_of(rem), 0u) << "+0.0";
    EXPECT_EQ(q, -3);
    __fprem_(1.0, 0.0, &q, &rem);
    EXPECT_EQ(q, 0);
    EXPECT_EQ(bits_of(rem), 0u);
    __fprem_(1.0, 4.0, &q, &rem);
    EXPECT_EQ(q, 0);
    EXPECT_EQ(rem, 1.0);
}

}  // namespace
