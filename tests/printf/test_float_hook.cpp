// Floating conversions go to the installed hook: what the engines hand it,
// and how they pad and zero-fill what it returns, narrow and wide.
#include <gtest/gtest.h>
#include <string>
#include "brt_printf.h"

namespace {

// Installs a hook in brt::__EFG_printf that records what the engine passes and returns a fixed
// text as counts of characters and zeros. The hook is a plain function, so it reports through the
// global seen, which the tests read after each call. One table of formats runs through the narrow
// and the wide engine. The hook pointer is global as well, so each test puts the old one back. A
// second hook returns counts that are too large, to check that the engine limits them.
struct seen_call {
    bool wide;
    int width, precision;
    unsigned flags;
    int conversion, pad_char;
    double value;
    int next_arg;
};
seen_call seen;

// Returns the sign, "1", "." and the rest of the text, 2 zeros as body
// zeros, "5" as tail and 1 tail zero: 1.0050, signed for a negative value.
void hook(char *buf, va_list *cursor, brt::print_spec *spec) {
    // The same hook serves both engines, and only the layout tells them apart: 100 found where the
    // wide layout keeps its version means a wide spec. Otherwise the narrow version field must
    // hold 100.
    auto *w = reinterpret_cast<brt::wprint_spec *>(spec);
    seen.wide = w->version == 100;
    seen.value = va_arg(*cursor, double);
    // The engine goes on from where the cursor is left, so the peeked int is given back on the
    // next line and only the double stays consumed. Stepping back this way needs a va_list that is
    // a plain byte pointer.
    seen.next_arg = va_arg(*cursor, int);  // peek the slot after the double
    *cursor -= sizeof(int);
    if (seen.wide) {
        seen.width = w->width;
        seen.precision = w->precision;
        seen.flags = w->flags;
        seen.conversion = w->conversion;
        seen.pad_char = w->pad_char;
    } else {
        EXPECT_EQ(spec->version, 100);
        seen.width = spec->width;
        seen.precision = spec->precision;
        seen.flags = spec->flags;
        seen.conversion = spec->conversion;
        seen.pad_char = spec->pad_char;
    }
    int lead = 0;
    if (seen.value < 0) buf[0] = '-', lead = 1;
    // The text starts at buf + 1 even without a sign, as buf[0] is kept for it. No terminator is
    // written; the counts alone give the length.
    memcpy(buf + 1, "1.5", 3);
    // In order: the sign, no zeros, "1.", two zeros, "5", one zero. The copy below relies on six
    // ints lying side by side from lead_chars on, in both layouts.
    int runs[6] = {lead, 0, 2, 2, 1, 1};
    memcpy(seen.wide ? reinterpret_cast<char *>(&w->lead_chars) : reinterpret_cast<char *>(&spec->lead_chars),
           runs, sizeof runs);
}

struct hook_installed : ::testing::Test {
    brt::_EFG_print_routine saved = nullptr;
    void SetUp() override {
        saved = brt::__EFG_printf;
        brt::__EFG_printf = hook;
    }
    void TearDown() override { brt::__EFG_printf = saved; }
};

struct hook_case {
    const char *fmt;
    double value;
    const char *expect;
    int width, precision;
    unsigned flags;
    // The fill character the hook should see, which may differ from the one used: "%-010Lf"
    // reports '0' yet is padded with spaces on the right. A precision, as in "%010.2f", turns it
    // back to a space.
    char pad;
};
const hook_case cases[] = {
    {"[%f]", 2.0, "[1.0050]", 0, -1, 0, ' '},
    {"[%e]", -2.0, "[-1.0050]", 0, -1, 0, ' '},
    {"[%12.3G]", 2.0, "[      1.0050]", 12, 3, 0, ' '},
    {"[%012g]", -2.0, "[-000001.0050]", 12, -1, 0, '0'},
    {"[%010.2f]", 2.0, "[    1.0050]", 10, 2, 0, ' '},
    {"[%-+#10E]", 2.0, "[1.0050    ]", 10, -1, P_LEFT | P_PLUS | P_ALT, ' '},
    {"[%-010Lf]", 2.0, "[1.0050    ]", 10, -1, P_LEFT | P_LONG_DOUBLE, '0'},
    {"[% lF]", 2.0, "[1.0050]", 0, -1, P_BLANK | P_LONG, ' '},
};

TEST_F(hook_installed, NarrowEngine) {
    for (const hook_case &c : cases) {
        char buf[64];
        // The 77 follows the double, so seen.next_arg shows that the cursor stood at the right
        // slot.
        int n = sprintf_(buf, c.fmt, c.value, 77);
        EXPECT_EQ(std::string(buf), c.expect) << c.fmt;
        EXPECT_EQ(n, static_cast<int>(strlen(c.expect))) << c.fmt;
        EXPECT_FALSE(seen.wide);
        EXPECT_EQ(seen.value, c.value) << c.fmt;
        EXPECT_EQ(seen.next_arg, 77) << c.fmt;
        EXPECT_EQ(seen.width, c.width) << c.fmt;
        EXPECT_EQ(seen.precision, c.precision) << c.fmt;
        EXPECT_EQ(seen.flags, c.flags) << c.fmt;
        EXPECT_EQ(seen.pad_char, c.pad) << c.fmt;
        // The conversion letter is the last character before the closing bracket.
        EXPECT_EQ(seen.conversion, c.fmt[strlen(c.fmt) - 2]) << c.fmt;
    }
}

TEST_F(hook_installed, WideEngineWidensTheText) {
    for (const hook_case &c : cases) {
        wchar_t buf[64];
        std::wstring f(c.fmt, c.fmt + strlen(c.fmt));
        int n = _usprintf_(buf, f.c_str(), c.value, 77);
        EXPECT_EQ(std::wstring(buf), std::wstring(c.expect, c.expect + strlen(c.expect))) << c.fmt;
        EXPECT_EQ(n, static_cast<int>(strlen(c.expect))) << c.fmt;
        EXPECT_TRUE(seen.wide);
        EXPECT_EQ(seen.width, c.width) << c.fmt;
        EXPECT_EQ(seen.flags, c.flags) << c.fmt;
        EXPECT_EQ(seen.pad_char, c.pad) << c.fmt;
    }
}

TEST_F(hook_installed, ArgumentsAfterTheDoubleAreTakenInOrder) {
    char buf[64];
    // The 3 and "x" come out right only if the engine continues after the 8 bytes the hook took.
    EXPECT_EQ(sprintf_(buf, "%d %f %d %s", 1, 2.0, 3, "x"), 12);
    EXPECT_EQ(std::string(buf), "1 1.0050 3 x");
}

// A routine that counts more text than the buffer holds gets no more than
// the buffer: one sign character and 39 of text.
void greedy_hook(char *buf, va_list *cursor, brt::print_spec *spec) {
    va_arg(*cursor, double);
    memset(buf, 'g', 40);
    // The counts ask for 1035 characters, but only 1 + 39 = 40 may be printed; the bar makes the
    // result 41.
    spec->lead_chars = 5;
    spec->body_chars = 30;
    spec->tail_chars = 1000;
}

TEST(FloatHookLimits, CountsAreKeptWithinTheBuffer) {
    brt::_EFG_print_routine saved = brt::__EFG_printf;
    brt::__EFG_printf = greedy_hook;
    char buf[128];
    int n = sprintf_(buf, "%f|", 1.0);
    // The old hook goes back before the checks, so it is restored whatever they find.
    brt::__EFG_printf = saved;
    EXPECT_EQ(n, 41);
    EXPECT_EQ(std::string(buf), std::string(40, 'g') + "|");
}

}  // namespace
