// The checked divides and the checked instructions built on division.
// On this processor (a sound divider) each must leave exactly the state
// the plain instruction leaves, registers, tags and status included, for
// divisors of every flawed pattern; with the division-flaw flag forced on,
// the rescaling paths must still give the same quotients.
#include <gtest/gtest.h>
#include <windows.h>
#include <cmath>
#include <string>
#include "brt_fpu.h"
#include "operands.h"
#include "x87_state.h"

namespace {

constexpr unsigned program_control = 0x127F;
const unsigned risky_index[] = {1, 4, 7, 10, 13};

// A double whose fraction starts with a flawed pattern: four bits that
// index the flawed table entries, then three ones.
double risky_divisor(test_rng &r, unsigned pattern) {
    uint64_t top7 = (uint64_t(pattern) << 3) | 7;
    uint64_t frac = (top7 << 45) | (r.next() & ((1ull << 45) - 1));
    if (r.below(3) == 0) frac &= ~((1ull << 45) - 1) | (r.next() & 0xFFFF);  // short ones too
    uint64_t e = 1023 - 40 + r.below(80);
    return double_of((uint64_t(r.below(2)) << 63) | (e << 52) | frac);
}
double any_double(test_rng &r, uint64_t lowest = 1023 - 60, uint64_t exponents = 120) {
    uint64_t e = lowest + r.below(exponents);
    return double_of((uint64_t(r.below(2)) << 63) | (e << 52) | (r.next() & ((1ull << 52) - 1)));
}
// An extended value with all 64 mantissa bits in use.
ext80 any_extended(test_rng &r) {
    ext80 e = ext_of(any_double(r));
    e.mantissa |= r.next() & 0x7FF;
    return e;
}

// The plain register-form instructions, assembled here from the
// processor's encoding: 8 * i + form selects D8 F0+i (fdiv st, st(i)),
// D8 F8+i (fdivr st, st(i)), DC F8+i (fdiv st(i), st), DE F8+i (fdivp),
// DC F0+i (fdivr st(i), st), DE F0+i (fdivrp); each followed by ret 4.
void (*plain_form(unsigned index))() {
    static unsigned char *code;
    if (!code) {
        code = static_cast<unsigned char *>(VirtualAlloc(nullptr, 4096, MEM_COMMIT, PAGE_EXECUTE_READWRITE));
        static const unsigned char first[8] = {0xD8, 0, 0xD8, 0, 0xDC, 0xDE, 0xDC, 0xDE};
        static const unsigned char second[8] = {0xF0, 0, 0xF8, 0, 0xF8, 0xF8, 0xF0, 0xF0};
        for (unsigned k = 0; k < 64; ++k) {
            unsigned char *p = code + 8 * k;
            p[0] = first[k & 7];
            p[1] = static_cast<unsigned char>(second[k & 7] + (k >> 3));
            p[2] = 0xC2; p[3] = 4; p[4] = 0;
        }
    }
    return reinterpret_cast<void (*)()>(code + 8 * index);
}

class Checked : public ::testing::Test {
protected:
    void SetUp() override { saved_chipbug = brt::__chipbug; }
    void TearDown() override { brt::__chipbug = saved_chipbug; }
    unsigned long saved_chipbug = 0;
};

// A full stack: eight values, the divisor (when given) at ST(at).
x87_image full_stack(test_rng &r, bool extended, int at = -1, double divisor = 0) {
    ext80_slot v[8];
    for (auto &s : v) s.v = extended ? any_extended(r) : ext_of(any_double(r));
    if (at >= 0) v[at].v = ext_of(divisor);
    x87_image img;
    x87_build(&img, program_control, v, 8);
    return img;
}

std::string describe(const x87_image &in, const x87_image &got, const x87_image &want) {
    char text[200];
    snprintf(text, sizeof text, "sw %04x/%04x tw %04x/%04x st0 %g/%g in st0 %g st1 %g", got.sw, want.sw, got.tw,
             want.tw, double_of(got.st[0]), double_of(want.st[0]), double_of(in.st[0]), double_of(in.st[1]));
    return text;
}

// Every register form and memory form, with every flawed pattern in the
// divisor, against the plain instruction.
void check_every_form(bool flawed, bool extended) {
    test_rng r(flawed * 2 + extended + 40);
    int compared = 0, wrong = 0;
    for (int round = 0; round < 40; ++round) {
        for (unsigned pattern : risky_index) {
            for (unsigned index = 0; index < 64; ++index) {
                unsigned form = index & 7, i = index >> 3;
                if (form == 1 || form == 3) continue;
                int divisor_at = (form == 0 || form >= 6) ? static_cast<int>(i) : 0;
                x87_image in = full_stack(r, extended, divisor_at, risky_divisor(r, pattern)), got, want;
                uint32_t arg = index;
                x87_run(&in, __fdiv_fpr, &arg, 1, &got);
                x87_run(&in, plain_form(index), &arg, 1, &want);
                ++compared;
                if (!same_state(got, want) && ++wrong <= 5)
                    ADD_FAILURE() << "form " << index << ": " << describe(in, got, want);
            }
            // The memory forms and __fdiv_chk on a stack with room.
            double d = risky_divisor(r, pattern);
            float f = static_cast<float>(d);
            uint32_t m64[2], m32;
            memcpy(m64, &d, 8);
            memcpy(&m32, &f, 4);
            struct { void (*entry)(), (*plain)(); const uint32_t *args; int n; bool reversed; } mem[] = {
                {__fdiv_m32, plain_fdiv_m32, &m32, 1, false}, {__fdiv_m64, plain_fdiv_m64, m64, 2, false},
                {__fdiv_m32r, plain_fdiv_m32r, &m32, 1, true}, {__fdiv_m64r, plain_fdiv_m64r, m64, 2, true},
            };
            for (const auto &c : mem) {
                ext80_slot v[3];
                v[0].v = c.reversed ? ext_of(risky_divisor(r, pattern)) : (extended ? any_extended(r) : ext_of(any_double(r)));
                v[1].v = any_extended(r);
                v[2].v = any_extended(r);
                x87_image in, got, want;
                x87_build(&in, program_control, v, 3);
                x87_run(&in, c.entry, c.args, c.n, &got);
                x87_run(&in, c.plain, c.args, c.n, &want);
                ++compared;
                if (!same_state(got, want) && ++wrong <= 5) ADD_FAILURE() << "memory form: " << describe(in, got, want);
            }
            x87_image in = full_stack(r, extended, 1, risky_divisor(r, pattern)), got, want;
            x87_run(&in, __fdiv_chk, nullptr, 0, &got);
            x87_run(&in, plain_fdiv_chk, nullptr, 0, &want);
            ++compared;
            if (!same_state(got, want) && ++wrong <= 5) ADD_FAILURE() << "__fdiv_chk: " << describe(in, got, want);
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << compared;
}

TEST_F(Checked, EveryFormIsThePlainInstructionOnASoundDivider) {
    EXPECT_EQ(brt::__chipbug & 1, 0u) << "the start-up test found no flaw";
    brt::__chipbug &= ~1ul;
    check_every_form(false, true);
}

TEST_F(Checked, RescalingGivesTheSameQuotients) {
    brt::__chipbug |= 1;
    check_every_form(true, false);
}

// The double and single divide entries through the checked divides.
TEST_F(Checked, DivideEntriesWithTheFlawFlag) {
    brt::__chipbug |= 1;
    brt::_real87 = 3;
    __brt_fpu_restart_();  // the single divide chooses again: the checked one
    _fpreset_();
    test_rng r(5);
    int wrong = 0;
    for (int k = 0; k < 20000; ++k) {
        // One dividend in four is near the bottom of the range, so that
        // many of its quotients are denormal: the double entry computes
        // those again, scaled, through the checked divide. (As a single
        // it would be zero.)
        bool tiny = k % 4 == 3;
        double a = tiny ? any_double(r, 1, 40) : any_double(r), b = risky_divisor(r, risky_index[k % 5]);
        volatile double q = a / b;
        wrong += call_dd(__FDD, bits_of(a), bits_of(b)) != bits_of(static_cast<double>(q));
        if (tiny) continue;
        float fa = static_cast<float>(a), fb = static_cast<float>(b);
        volatile float fq = fa / fb;
        wrong += call_ss(__FSD, bits_of(fa), bits_of(fb)) != bits_of(static_cast<float>(fq));
    }
    EXPECT_EQ(wrong, 0);
    brt::__chipbug = saved_chipbug;
    __brt_fpu_restart_();
}

int traps;

LONG CALLBACK skip_invalid_opcode(EXCEPTION_POINTERS *info) {
    if (info->ExceptionRecord->ExceptionCode != EXCEPTION_ILLEGAL_INSTRUCTION) return EXCEPTION_CONTINUE_SEARCH;
    // Return from the entry as its ret 4 would: over the return address and
    // the index.
    CONTEXT *c = info->ContextRecord;
    c->Eip = *reinterpret_cast<DWORD *>(c->Esp);
    c->Esp += 8;
    ++traps;
    return EXCEPTION_CONTINUE_EXECUTION;
}

TEST_F(Checked, InvalidFormsRaiseTheInvalidOpcodeTrap) {
    void *h = AddVectoredExceptionHandler(1, skip_invalid_opcode);
    for (unsigned long flaw : {0ul, 1ul}) {
        brt::__chipbug = flaw;
        for (uint32_t index : {1u, 3u, 9u, 11u, 57u, 59u, 64u}) {
            ext80_slot v[2] = {{ext_of(1.0), {}}, {ext_of(2.0), {}}};
            x87_image in, out;
            x87_build(&in, program_control, v, 2);
            traps = 0;
            uint32_t arg = index;
            x87_run(&in, __fdiv_fpr, &arg, 1, &out);
            EXPECT_EQ(traps, 1) << index;
            EXPECT_TRUE(same_state(in, out)) << index << " left the stack alone";
        }
    }
    RemoveVectoredExceptionHandler(h);
}

// A denormal divisor is scaled by 2^64; the remainder and the quotient
// bits are the plain instruction's.
TEST_F(Checked, PartialRemainders) {
    test_rng r(6);
    int wrong = 0;
    for (unsigned long flaw : {0ul, 1ul}) {
        brt::__chipbug = flaw;
        for (int k = 0; k < 2000; ++k) {
            ext80_slot v[2];
            v[0].v = ext_of(double_of((uint64_t(r.below(2)) << 63) | (uint64_t(1 + r.below(40)) << 52) | (r.next() >> 12)));
            v[1].v = ext_of(1.0);
            v[1].v.mantissa = r.next() >> (1 + r.below(63));  // a denormal extended divisor
            v[1].v.sign_exponent = static_cast<uint16_t>(r.below(2) << 15);
            if (k % 7 == 0) v[1].v = ext_of(any_double(r));
            x87_image in, got, want;
            x87_build(&in, program_control, v, 2);
            for (int which = 0; which < 2; ++which) {
                x87_run(&in, which ? __fprem1_chk : __fprem_chk, nullptr, 0, &got);
                x87_run(&in, which ? plain_fprem1 : plain_fprem, nullptr, 0, &want);
                if (!same_state(got, want) && ++wrong <= 5)
                    ADD_FAILURE() << (which ? "fprem1 " : "fprem ") << describe(in, got, want);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

double relative(double got, double want) { return want == 0 ? std::fabs(got) : std::fabs(got / want - 1); }

// The tangent and arctangent: the plain instruction on a sound divider;
// with the flaw flag the computed paths agree with it to double precision
// and leave the stack in the same shape.
TEST_F(Checked, TangentAndArctangent) {
    test_rng r(7);
    for (unsigned long flaw : {0ul, 1ul}) {
        brt::__chipbug = flaw;
        int wrong = 0;
        for (int k = 0; k < 5000; ++k) {
            ext80_slot v[2];
            v[0].v = ext_of((r.below(2) ? -1 : 1) * std::ldexp(double(r.next() >> 11) / 9007199254740992.0, r.below(40) - 20));
            v[1].v = ext_of(any_double(r));
            x87_image in, got, want;
            x87_build(&in, program_control, v, 2);
            x87_run(&in, __fptan_chk, nullptr, 0, &got);
            x87_run(&in, plain_fptan, nullptr, 0, &want);
            bool ok = flaw ? (got.tw == want.tw && ((got.sw ^ want.sw) & 0x3800) == 0 &&
                              relative(double_of(got.st[1]), double_of(want.st[1])) < 1e-15 &&
                              double_of(got.st[0]) == 1.0)
                           : same_state(got, want);
            if (!ok && ++wrong <= 5) ADD_FAILURE() << "fptan " << flaw << ": " << describe(in, got, want);

            v[1].v = ext_of(any_double(r));
            x87_build(&in, program_control, v, 2);
            x87_run(&in, __fpatan_chk, nullptr, 0, &got);
            x87_run(&in, plain_fpatan, nullptr, 0, &want);
            ok = flaw ? (got.tw == want.tw && ((got.sw ^ want.sw) & 0x3800) == 0 &&
                         relative(double_of(got.st[0]), double_of(want.st[0])) < 1e-15)
                      : same_state(got, want);
            if (!ok && ++wrong <= 5) ADD_FAILURE() << "fpatan " << flaw << ": " << describe(in, got, want);

            x87_run(&in, __fpatan_wrap, nullptr, 0, &got);
            ok = flaw ? (got.tw == want.tw && ((got.sw ^ want.sw) & 0x3800) == 0 &&
                         relative(double_of(got.st[0]), double_of(want.st[0])) < 1e-15)
                      : same_state(got, want);
            if (!ok && ++wrong <= 5) ADD_FAILURE() << "fpatan_wrap " << flaw << ": " << describe(in, got, want);
        }
        EXPECT_EQ(wrong, 0) << "flaw flag " << flaw;
        // The quadrants.
        struct { double y, x, want; } cases[] = {
            {1, -1, 3 * M_PI / 4}, {-1, 0.5, -(M_PI / 2 - std::atan(0.5))}, {0.25, 3, std::atan(0.25 / 3)},
            {-0.25, 3, -std::atan(0.25 / 3)}, {0.25, -3, M_PI - std::atan(0.25 / 3)},
            {-0.25, -3, -(M_PI - std::atan(0.25 / 3))}, {5, 1, M_PI / 2 - std::atan(0.2)},
            {-5, -1, -(M_PI / 2 + std::atan(0.2))},
        };
        for (const auto &c : cases) {
            ext80_slot v[2] = {{ext_of(c.x), {}}, {ext_of(c.y), {}}};
            x87_image in, got;
            x87_build(&in, program_control, v, 2);
            x87_run(&in, __fpatan_chk, nullptr, 0, &got);
            EXPECT_LT(relative(double_of(got.st[0]), c.want), 1e-15) << c.y << ", " << c.x << " flaw " << flaw;
        }
    }
}

}  // namespace
