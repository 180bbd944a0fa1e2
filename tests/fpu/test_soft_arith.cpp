// The software add, subtract, multiply and divide, differentially: over a
// million weighted random pairs each, the integer routines (_real87 = 0)
// and the coprocessor path (_real87 = 3) of every entry must both give the
// reference: the processor's own IEEE arithmetic (SSE2, round to nearest
// even, gradual underflow), its x87 NaN for NaN operands, and the entries'
// defined zero short-cuts and +0.0 for a -0.0 result.
#include <gtest/gtest.h>
#include <cstdio>
#include <vector>
#include "brt_fpu.h"
#include "operands.h"

namespace {

// Each differential test draws its pairs and works out the reference answers first, then sends the
// whole set through an entry once per path and compares bit patterns, so the sign of a zero and
// the bits of a NaN count. The remaining tests fix named results, error reports, preserved
// registers and the route operands take. The choice of path is global: use_coprocessor must run
// before the calls it is meant to affect, and the fixture selects the coprocessor again after each
// test.
constexpr int pair_count = 1 << 20;
constexpr uint64_t d_sign = 1ull << 63;
constexpr uint32_t s_sign = 0x80000000u;

// The coprocessor's NaN answers, which IEEE leaves open.
uint64_t x87_double(char op, uint64_t a, uint64_t b) {
    // Any op other than '+' or '*' divides; ref_double has already turned a subtraction into an
    // addition. It calls this only when an operand is a NaN, so the rounding of ordinary results
    // plays no part.
    double x = double_of(a), y = double_of(b), r;
    if (op == '+') __asm__("fldl %1\n\tfaddl %2\n\tfstpl %0" : "=m"(r) : "m"(x), "m"(y));
    else if (op == '*') __asm__("fldl %1\n\tfmull %2\n\tfstpl %0" : "=m"(r) : "m"(x), "m"(y));
    else __asm__("fldl %1\n\tfdivl %2\n\tfstpl %0" : "=m"(r) : "m"(x), "m"(y));
    return bits_of(r);
}
uint32_t x87_single(char op, uint32_t a, uint32_t b) {
    float x = float_of(a), y = float_of(b), r;
    if (op == '+') __asm__("flds %1\n\tfadds %2\n\tfstps %0" : "=m"(r) : "m"(x), "m"(y));
    else if (op == '*') __asm__("flds %1\n\tfmuls %2\n\tfstps %0" : "=m"(r) : "m"(x), "m"(y));
    else __asm__("flds %1\n\tfdivs %2\n\tfstps %0" : "=m"(r) : "m"(x), "m"(y));
    return bits_of(r);
}

// Shifting out the sign makes both zeros match.
bool d_zero(uint64_t v) { return (v << 1) == 0; }

uint64_t ref_double(char op, uint64_t a, uint64_t b) {
    // Subtraction is defined as adding b with its sign flipped. This applies to a NaN b too, whose
    // flipped sign then reaches the x87 addition.
    if (op == '-') { b ^= d_sign; op = '+'; }
    if (op == '+') {
        // Testing b first decides the case of two zeros: -0 + +0 returns a, which is -0, where
        // IEEE addition would give +0. These early returns also bypass the change of -0 to +0 at
        // the end.
        if (d_zero(b)) return a;
        if (d_zero(a)) return b;
    } else if (op == '*') {
        // Because this comes before the NaN test, zero times infinity or a NaN is +0 as well.
        if (d_zero(a) || d_zero(b)) return 0;
    } else {
        // The zero divisor is tested first, so 0 / 0 and NaN / 0 give an infinity signed by both
        // operands. After that a zero dividend gives +0 even over a NaN.
        if (d_zero(b)) return ((a ^ b) & d_sign) | 0x7FF0000000000000ull;
        if (d_zero(a)) return 0;
    }
    if (is_nan(a) || is_nan(b)) return x87_double(op, a, b);
    double x = double_of(a), y = double_of(b);
    // The volatile store holds the result at the width of a double, so no extra precision can
    // reach the comparison.
    volatile double r = op == '+' ? x + y : op == '*' ? x * y : x / y;
    uint64_t u = bits_of(static_cast<double>(r));
    // A tiny negative product that rounds to -0 becomes +0 here.
    return u == d_sign ? 0 : u;
}

// Unlike the double reference, the short-cuts for add, subtract and multiply accept only the +0
// pattern. A -0 goes on to the real arithmetic, so -0 times infinity is a NaN while +0 times
// infinity is +0.
uint32_t ref_single(char op, uint32_t a, uint32_t b) {
    if (op == '-') {
        // This must come before the sign flip, which would turn +0 into -0 and hide it from the
        // test below. For -0 - +0 the answer is a, still -0; without this line the sum would be -0
        // and end as +0.
        if (b == 0) return a;
        b ^= s_sign;
        op = '+';
    }
    if (op == '+') {
        if (b == 0) return a;
        if (a == 0) return b;
    } else if (op == '*') {
        if (a == 0 || b == 0) return 0;
    } else {
        // Division ignores the sign of a zero when it looks for one, as the double reference does.
        if ((b << 1) == 0) return ((a ^ b) & s_sign) | 0x7F800000u;
        if ((a << 1) == 0) return 0;
    }
    if (is_nan(a) || is_nan(b)) return x87_single(op, a, b);
    float x = float_of(a), y = float_of(b);
    volatile float r = op == '+' ? x + y : op == '*' ? x * y : x / y;
    uint32_t u = bits_of(static_cast<float>(r));
    return u == s_sign ? 0 : u;
}

// Switches the entries between the coprocessor and the integer routines;
// the single pointers choose again at their next call.
void use_coprocessor(bool on) {
    // Set before the restart, so that the next choice of a single routine sees the new value.
    brt::_real87 = on ? 3 : 0;
    __brt_fpu_restart_();
}

// The test program's own start-up leaves 64-bit precision; a brimrt
// program starts with the library's control word.
class SoftArithmetic : public ::testing::Test {
protected:
    void SetUp() override { _fpreset_(); }
    // Runs after failed expectations too, so a test that ends on the integer routines doesn't
    // leave them selected for the next one.
    void TearDown() override { use_coprocessor(true); }
};

// The four vectors must have equal length. Every mismatch is counted but only the first five are
// printed, which keeps a broken routine from flooding the log.
template <class T>
void expect_same(const char *what, const std::vector<T> &a, const std::vector<T> &b,
                 const std::vector<T> &got, const std::vector<T> &want) {
    int wrong = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (got[i] == want[i]) continue;
        if (++wrong <= 5)
            ADD_FAILURE() << what << std::hex << " a=" << uint64_t(a[i]) << " b=" << uint64_t(b[i])
                          << " got " << uint64_t(got[i]) << " want " << uint64_t(want[i]);
    }
    EXPECT_EQ(wrong, 0) << what;
}

struct double_case { const char *name; void (*entry)(); char op; };
struct single_case { const char *name; void (*entry)(); char op; };

TEST_F(SoftArithmetic, DoubleEntriesMatchTheCoprocessorOverAMillionPairs) {
    const double_case cases[] = {
        {"__FDA", __FDA, '+'}, {"__FDS", __FDS, '-'}, {"__FDM", __FDM, '*'}, {"__FDD", __FDD, '/'}};
    for (const auto &c : cases) {
        // The operator's character is the seed, so each entry gets its own sequence and a failure
        // can be repeated.
        test_rng r(c.op);
        std::vector<uint64_t> a(pair_count), b(pair_count), want(pair_count), soft(pair_count), hard(pair_count);
        for (int i = 0; i < pair_count; ++i) {
            a[i] = random_double(r, 0);
            b[i] = random_double(r, a[i]);
            // b was built around a, so swapping half the pairs puts the related operand on either
            // side, which matters for subtraction and division.
            if (r.below(2)) std::swap(a[i], b[i]);
            want[i] = ref_double(c.op, a[i], b[i]);
        }
        use_coprocessor(false);
        for (int i = 0; i < pair_count; ++i) soft[i] = call_dd(c.entry, a[i], b[i]);
        use_coprocessor(true);
        for (int i = 0; i < pair_count; ++i) hard[i] = call_dd(c.entry, a[i], b[i]);
        // Both paths are held to the same reference separately, so a failure shows which of them
        // is wrong.
        expect_same((std::string(c.name) + " software").c_str(), a, b, soft, want);
        expect_same((std::string(c.name) + " coprocessor").c_str(), a, b, hard, want);
    }
}

TEST_F(SoftArithmetic, SingleEntriesMatchTheCoprocessorOverAMillionPairs) {
    const single_case cases[] = {
        {"__FSA", __FSA, '+'}, {"__FSS", __FSS, '-'}, {"__FSM", __FSM, '*'}, {"__FSD", __FSD, '/'}};
    for (const auto &c : cases) {
        // The added 100 keeps these sequences apart from those of the double test.
        test_rng r(c.op + 100);
        std::vector<uint32_t> a(pair_count), b(pair_count), want(pair_count), soft(pair_count), hard(pair_count);
        for (int i = 0; i < pair_count; ++i) {
            a[i] = random_single(r, 0);
            b[i] = random_single(r, a[i]);
            if (r.below(2)) std::swap(a[i], b[i]);
            want[i] = ref_single(c.op, a[i], b[i]);
        }
        use_coprocessor(false);
        for (int i = 0; i < pair_count; ++i) soft[i] = call_ss(c.entry, a[i], b[i]);
        use_coprocessor(true);
        for (int i = 0; i < pair_count; ++i) hard[i] = call_ss(c.entry, a[i], b[i]);
        expect_same((std::string(c.name) + " software").c_str(), a, b, soft, want);
        expect_same((std::string(c.name) + " coprocessor").c_str(), a, b, hard, want);
    }
}

// The cases worth naming, each in both paths.
TEST_F(SoftArithmetic, NamedCases) {
    // half_ulp is 2^-53, half the step from 1.0 to the next double. Added to one it ties and stays
    // at the even pattern; one + 1 is odd, so its tie moves up to one + 2.
    const uint64_t one = 0x3FF0000000000000ull, half_ulp = 0x3CA0000000000000ull;
    struct { const char *what; void (*entry)(); uint64_t a, b, want; } cases[] = {
        {"1 + 2^-53 ties to even", __FDA, one, half_ulp, one},
        {"1 + 2^-52 + 2^-53 ties up", __FDA, one + 1, half_ulp, one + 2},
        {"-0 + +0 keeps a", __FDA, d_sign, 0, d_sign},
        {"+0 + -0 keeps a", __FDA, 0, d_sign, 0},
        {"-1 * +0 is +0", __FDM, 0xBFF0000000000000ull, 0, 0},
        {"5 - 5 is +0", __FDS, 0x4014000000000000ull, 0x4014000000000000ull, 0},
        {"min denormal / 2 ties to +0", __FDD, 1, 0x4000000000000000ull, 0},
        {"3 min denormal / 2 ties to 2", __FDD, 3, 0x4000000000000000ull, 2},
        {"-min denormal * 0.5 underflows to +0", __FDM, d_sign | 1, 0x3FE0000000000000ull, 0},
        {"largest normal * 2 overflows", __FDM, 0x7FEFFFFFFFFFFFFFull, 0xC000000000000000ull, 0xFFF0000000000000ull},
        {"0 / 0 reports division by zero", __FDD, 0, d_sign, d_sign | 0x7FF0000000000000ull},
    };
    for (bool hard : {false, true}) {
        use_coprocessor(hard);
        for (const auto &c : cases)
            EXPECT_EQ(call_dd(c.entry, c.a, c.b), c.want) << c.what << (hard ? " (coprocessor)" : " (software)");
        // Negation has one operand, so the last argument is only a filler. Both zeros must come
        // out as +0; other values just change sign.
        EXPECT_EQ(call_dd(__FDN, 0, 0), 0u) << "-(+0) is +0";
        EXPECT_EQ(call_dd(__FDN, d_sign, 0), 0u);
        EXPECT_EQ(call_dd(__FDN, one, 0), one | d_sign);
        EXPECT_EQ(call_ss(__FSN, 0, 0), 0u);
        EXPECT_EQ(call_ss(__FSN, 0x3F800000u, 0), 0xBF800000u);
        EXPECT_EQ(call_ss(__FSS, 0x3F800000u, 0x3F800000u), 0u);
        EXPECT_EQ(call_ss(__FSM, 0x80000000u, 0x3F800000u), 0u) << "-0 * 1 gives +0";
        // With b = +0 the short-cut returns a untouched, so this -0 survives although the product
        // above loses its sign.
        EXPECT_EQ(call_ss(__FSA, 0x80000000u, 0), 0x80000000u) << "b = +0 keeps a";
    }
}

int last_code;
// Keeps the code for the test to read. last_code is cleared before each checked call, so a code
// left by an earlier call can't satisfy a later check.
int __cdecl record_code(int code) { last_code = code; return 0; }

// Overflow reports ERANGE and code 0x84; division by zero code 0x83;
// underflow reports nothing. The coprocessor path delivers the same values.
TEST_F(SoftArithmetic, ExceptionalResultsReport) {
    // The checks below are EXPECTs, which carry on after a failure, so the line that restores this
    // handler is still reached.
    brt::__fpe_routine saved = brt::__FPE_handler;
    brt::__FPE_handler = record_code;
    use_coprocessor(false);
    *__get_errno_ptr_() = 0;
    last_code = 0;
    // Both operands are 2^1023, and their product 2^2046 is beyond the largest double.
    EXPECT_EQ(call_dd(__FDM, 0x7FE0000000000000ull, 0x7FE0000000000000ull), 0x7FF0000000000000ull);
    EXPECT_EQ(*__get_errno_ptr_(), 14);  // ERANGE
    EXPECT_EQ(last_code, 0x84);
    last_code = 0;
    // -2^127 times 2^127 is -2^254, too large for a single, so the infinity must keep the minus
    // sign.
    EXPECT_EQ(call_ss(__FSM, 0xFF000000u, 0x7F000000u), 0xFF800000u);
    EXPECT_EQ(last_code, 0x84);
    last_code = 0;
    EXPECT_EQ(call_dd(__FDD, 0xBFF0000000000000ull, 0), 0xFFF0000000000000ull);
    EXPECT_EQ(last_code, 0x83);
    last_code = 0;
    EXPECT_EQ(call_ss(__FSD, 0x3F800000u, 0x80000000u), 0xFF800000u);
    EXPECT_EQ(last_code, 0x83);
    last_code = 0;
    *__get_errno_ptr_() = 0;
    // 2^-1022 squared is 2^-2044, far below half the smallest denormal, so it rounds to zero, with
    // no code and no errno.
    EXPECT_EQ(call_dd(__FDM, 0x0010000000000000ull, 0x0010000000000000ull), 0u);
    EXPECT_EQ(last_code, 0);
    EXPECT_EQ(*__get_errno_ptr_(), 0);

    // The entries themselves, with the sign in EDX (doubles) or EAX.
    struct { void (*entry)(); uint32_t sign; uint64_t want; int code; } doubles[] = {
        {F8DivZero, 0x80000000u, 0xFFF0000000000000ull, 0x83},
        {F8InvalidOp, 0, 0x7FF0000000000000ull, 0x83},
        {F8OverFlow, 0x80000000u, 0xFFF0000000000000ull, 0x84},
        {F8RetInf_, 0, 0x7FF0000000000000ull, 0x84},
        {_F8RetInf_, 0x80000000u, 0xFFF0000000000000ull, 0x84},
        {F8UnderFlow, 0x80000000u, 0, 0},
    };
    for (const auto &c : doubles) {
        last_code = 0;
        // EAX starts with junk because the entry must overwrite it: the wanted results all have a
        // zero low half. EBX and ECX carry markers that must survive.
        entry_regs regs{0x12345678, 0xB, 0xC, c.sign, 0x5, 0x6, 0x7};
        call_entry(c.entry, &regs);
        EXPECT_EQ((uint64_t(regs.edx) << 32) | regs.eax, c.want);
        EXPECT_EQ(last_code, c.code);
        EXPECT_EQ(regs.ecx, 0xCu);
        EXPECT_EQ(regs.ebx, 0xBu);
    }
    struct { void (*entry)(); uint32_t sign, want; int code; } singles[] = {
        {F4DivZero, 0x80000000u, 0xFF800000u, 0x83},
        {F4OverFlow, 0, 0x7F800000u, 0x84},
        {F4UnderFlow, 0x80000000u, 0, 0},
    };
    for (const auto &c : singles) {
        last_code = 0;
        // A single result needs only EAX, so here EDX holds a marker that the entry must leave
        // alone.
        entry_regs regs{c.sign, 0xB, 0xC, 0xD, 0x5, 0x6, 0x7};
        call_entry(c.entry, &regs);
        EXPECT_EQ(regs.eax, c.want);
        EXPECT_EQ(last_code, c.code);
        EXPECT_EQ(regs.edx, 0xDu);
    }
    brt::__FPE_handler = saved;
}

// Every register that carries no result keeps its value, in both paths.
TEST_F(SoftArithmetic, EntriesKeepTheOtherRegisters) {
    // double_in selects which operand layout is loaded, and double_result tells whether EDX
    // carries half of the result and so is exempt from the check.
    struct { const char *name; void (*entry)(); bool double_in, double_result; } entries[] = {
        {"__FDA", __FDA, true, true}, {"__FDS", __FDS, true, true}, {"__FDM", __FDM, true, true},
        {"__FDD", __FDD, true, true}, {"__FDN", __FDN, true, true}, {"__FSFD", __FSFD, false, true},
        {"__I4FD", __I4FD, false, true}, {"__U4FD", __U4FD, false, true}, {"__FDC", __FDC, true, false},
        {"__FSA", __FSA, false, false}, {"__FSS", __FSS, false, false}, {"__FSM", __FSM, false, false},
        {"__FSD", __FSD, false, false}, {"__FSN", __FSN, false, false}, {"__FSC", __FSC, false, false},
        {"__FDFS", __FDFS, true, false}, {"__I4FS", __I4FS, false, false}, {"__U4FS", __U4FS, false, false},
        {"__FDI4", __FDI4, true, false}, {"__FDU4", __FDU4, true, false}, {"__RDI4", __RDI4, true, false},
        {"__RDU4", __RDU4, true, false}, {"__FSI4", __FSI4, false, false}, {"__FSU4", __FSU4, false, false},
        {"__FSI2", __FSI2, false, false}, {"__FSU2", __FSU2, false, false}, {"__FSI1", __FSI1, false, false},
        {"__FSU1", __FSU1, false, false},
    };
    // a = 1.5 and b = 3.0 (doubles in EDX:EAX and ECX:EBX, singles in EAX
    // and EDX), valid operands for every entry.
    for (bool hard : {false, true}) {
        use_coprocessor(hard);
        for (const auto &e : entries) {
            // The high half of 1.5 as a double is 0x3FF80000 and its low half is zero, so EAX is 0
            // for double input. ESI, EDI and EBP hold arbitrary markers.
            entry_regs regs{e.double_in ? 0u : 0x3FC00000u, 0, 0x40080000u,
                            e.double_in ? 0x3FF80000u : 0x40400000u, 0x51515151u, 0xD1D1D1D1u, 0xEBEBEBEBu};
            // call_entry writes the registers back into regs, so the starting values need a copy.
            entry_regs before = regs;
            call_entry(e.entry, &regs);
            EXPECT_EQ(regs.ebx, before.ebx) << e.name;
            EXPECT_EQ(regs.ecx, before.ecx) << e.name;
            EXPECT_EQ(regs.esi, before.esi) << e.name;
            EXPECT_EQ(regs.edi, before.edi) << e.name;
            EXPECT_EQ(regs.ebp, before.ebp) << e.name;
            if (!e.double_result) EXPECT_EQ(regs.edx, before.edx) << e.name;
        }
    }
}

// The coprocessor path moves the double operands to the coprocessor
// through XMM0 where the processor has SSE2 and with 32-bit stores
// otherwise (BRIMRT_CPU=386, which the string kernels' choice reports):
// the one trace either leaves is XMM0, which holds b after the SSE2 path.
extern "C" void call_entry_xmm0(void (*entry)(), entry_regs *regs, uint64_t *xmm0);

TEST_F(SoftArithmetic, DoubleOperandsTakeTheProcessorsPath) {
    use_coprocessor(true);
    // The expectation follows the library's own processor choice, so the test holds on either
    // path.
    const bool sse2 = __brt_string_cpu_(0) == 2;
    // The marker differs from b, so an XMM0 that was never written can be told from one that
    // carried the operand.
    const uint64_t marker = 0x5A5A5A5A5A5A5A5Aull, b = 0x4008000000000000ull;  // 3.0
    for (void (*entry)() : {__FDA, __FDM, __FDD}) {
        // Only the high half of a is nonzero: EDX:EAX is 1.5, and ECX:EBX is b.
        entry_regs regs{0, static_cast<uint32_t>(b), static_cast<uint32_t>(b >> 32), 0x3FF80000u, 0, 0, 0};
        uint64_t xmm0 = marker;
        call_entry_xmm0(entry, &regs, &xmm0);
        EXPECT_EQ(xmm0, sse2 ? b : marker) << (sse2 ? "the SSE2 path" : "the 386 path");
    }
}

}  // namespace
