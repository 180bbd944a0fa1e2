// The integer parsers: one table of cases run through strtol/strtoul and
// their wide forms under both names, the atoi family, and text placed
// flush against an inaccessible page.
#include <gtest/gtest.h>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include "brt_api.h"
#include "brt_core.h"
#include "guard_page.h"
#include "integer_text.h"

namespace {


using parse_case = parse_case_of<unsigned long>;

// strtol
const parse_case signed_cases[] = {
    {"0", 10, 0, 1, NONE},
    {"  +12abc", 10, 12, 5, NONE},
    {"\t\n\v\f\r -7", 10, (unsigned long)-7, 8, NONE},
    {"00000000000000000000012", 10, 12, 23, NONE},
    {"12 34", 10, 12, 2, NONE},
    {"2147483647", 10, 0x7FFFFFFF, 10, NONE},
    {"2147483648", 10, 0x7FFFFFFF, 10, BRT_ERANGE},
    {"-2147483648", 10, 0x80000000, 11, NONE},
    {"-2147483649", 10, 0x80000000, 11, BRT_ERANGE},
    {"4294967295", 10, 0x7FFFFFFF, 10, BRT_ERANGE},
    {"4294967296", 10, 0x7FFFFFFF, 10, BRT_ERANGE},
    {"-4294967295", 10, 0x80000000, 11, BRT_ERANGE},
    {"99999999999999999999x", 10, 0x7FFFFFFF, 20, BRT_ERANGE},
    {"-99999999999999999999", 10, 0x80000000, 21, BRT_ERANGE},
    // base 0 chooses from the prefix
    {"0x1f", 0, 31, 4, NONE},
    {"0X1F", 0, 31, 4, NONE},
    {"-0x10", 0, (unsigned long)-16, 5, NONE},
    {"017", 0, 15, 3, NONE},
    {"09", 0, 0, 1, NONE},
    {"0", 0, 0, 1, NONE},
    {"12", 0, 12, 2, NONE},
    {" +0x7fffffff", 0, 0x7FFFFFFF, 12, NONE},
    {"0x80000000", 0, 0x7FFFFFFF, 10, BRT_ERANGE},
    {"0x", 0, 0, 0, NONE},
    {"0xg", 0, 0, 0, NONE},
    {"  0x", 0, 0, 0, NONE},
    // base 16 takes an optional prefix
    {"0x1A", 16, 26, 4, NONE},
    {"1a", 16, 26, 2, NONE},
    {"0x", 16, 0, 0, NONE},
    {"-0x", 16, 0, 0, NONE},
    {"x1", 16, 0, 0, NONE},
    {"0x0x1", 16, 0, 3, NONE},
    {"ffffffff", 16, 0x7FFFFFFF, 8, BRT_ERANGE},
    {"-80000000", 16, 0x80000000, 9, NONE},
    // other bases see no prefix
    {"0x10", 10, 0, 1, NONE},
    {"0x10", 8, 0, 1, NONE},
    {"777", 8, 511, 3, NONE},
    {"8", 8, 0, 0, NONE},
    {"1111111111111111111111111111111", 2, 0x7FFFFFFF, 31, NONE},
    {"11111111111111111111111111111111", 2, 0x7FFFFFFF, 32, BRT_ERANGE},
    {"-10000000000000000000000000000000", 2, 0x80000000, 33, NONE},
    {"102", 2, 2, 2, NONE},
    {"zz", 36, 1295, 2, NONE},
    {"ZZ", 36, 1295, 2, NONE},
    {"zik0zj", 36, 0x7FFFFFFF, 6, NONE},
    {"zik0zk", 36, 0x7FFFFFFF, 6, BRT_ERANGE},
    {"z{", 36, 35, 1, NONE},
    // no digits: the end stays at the start
    {"", 10, 0, 0, NONE},
    {"   ", 10, 0, 0, NONE},
    {"+", 10, 0, 0, NONE},
    {"-", 10, 0, 0, NONE},
    {"+-1", 10, 0, 0, NONE},
    {"- 1", 10, 0, 0, NONE},
    {"abc", 10, 0, 0, NONE},
    // bad bases
    {"1", 1, 0, 0, BRT_EDOM},
    {"10", 37, 0, 0, BRT_EDOM},
    {"10", -1, 0, 0, BRT_EDOM},
    {"  -10", 100, 0, 0, BRT_EDOM},
    {"", 1, 0, 0, BRT_EDOM},
};

// strtoul
const parse_case unsigned_cases[] = {
    {"4294967295", 10, 0xFFFFFFFF, 10, NONE},
    {"4294967296", 10, 0xFFFFFFFF, 10, BRT_ERANGE},
    {"4294967300", 10, 0xFFFFFFFF, 10, BRT_ERANGE},
    {"42949672950", 10, 0xFFFFFFFF, 11, BRT_ERANGE},
    {"2147483648", 10, 0x80000000, 10, NONE},
    {"-1", 10, 0xFFFFFFFF, 2, NONE},
    {"-4294967295", 10, 1, 11, NONE},
    {"-4294967296", 10, 0xFFFFFFFF, 11, BRT_ERANGE},
    {"0xffffffff", 0, 0xFFFFFFFF, 10, NONE},
    {"0x100000000", 0, 0xFFFFFFFF, 11, BRT_ERANGE},
    {"037777777777", 0, 0xFFFFFFFF, 12, NONE},
    {"040000000000", 0, 0xFFFFFFFF, 12, BRT_ERANGE},
    {"11111111111111111111111111111111", 2, 0xFFFFFFFF, 32, NONE},
    {"111111111111111111111111111111111", 2, 0xFFFFFFFF, 33, BRT_ERANGE},
    {"1z141z3", 36, 0xFFFFFFFF, 7, NONE},
    {"1z141z4", 36, 0xFFFFFFFF, 7, BRT_ERANGE},  // the last digit wraps
    {"1z141z30", 36, 0xFFFFFFFF, 8, BRT_ERANGE},
    {"2a", 11, 32, 2, NONE},
    {"2b", 11, 2, 1, NONE},
    {"0x", 16, 0, 0, NONE},
    {" \t", 0, 0, 0, NONE},
    {"5", 0, 5, 1, NONE},
    {"5", 37, 0, 0, BRT_EDOM},
    {"5", INT_MIN, 0, 0, BRT_EDOM},
};

// The table holds unsigned long, so negative results are compared by their bits: -7 is expected as
// 0xFFFFFFF9. Each wide string stays in a local because both wide calls and the end offsets refer
// to its characters.
TEST(Strtol, CasesNarrowAndWide) {
    for (const parse_case &c : signed_cases) {
        run_parse_case(strtol_, c.text, c, "strtol");
        std::wstring w = widen(c.text);
        run_parse_case(wcstol_, w.c_str(), c, "wcstol");
        run_parse_case(_ustrtol_, w.c_str(), c, "_ustrtol");
    }
}

// Negative texts are negated modulo 2 to the 32nd without an error, so "-4294967295" gives 1. A
// magnitude that does not fit gives 0xFFFFFFFF and the range error, with or without a minus.
TEST(Strtoul, CasesNarrowAndWide) {
    for (const parse_case &c : unsigned_cases) {
        run_parse_case(strtoul_, c.text, c, "strtoul");
        std::wstring w = widen(c.text);
        run_parse_case(wcstoul_, w.c_str(), c, "wcstoul");
        run_parse_case(_ustrtoul_, w.c_str(), c, "_ustrtoul");
    }
}

// Reuses the strtol table: whatever strtol takes without an error, strtoul must read as the same
// bits with the same end, negative values included, since both negate modulo 2 to the 32nd.
TEST(Strtoul, SignedCasesBelowTheSignedLimitAgree) {
    for (const parse_case &c : signed_cases) {
        // Cases with an error are left out because the limits differ: 2147483648 is out of range
        // for strtol but an ordinary value for strtoul.
        if (c.error) continue;
        char *end;
        brt_errno() = UNTOUCHED;
        EXPECT_EQ(strtoul_(c.text, &end, c.base), c.value) << c.text;
        EXPECT_EQ(end - c.text, c.end) << c.text;
        EXPECT_EQ(brt_errno(), UNTOUCHED) << c.text;
    }
}

TEST(WideParsers, UnitsAbove255AreNeitherSpacesNorDigits) {
    // Each text would parse differently if a unit were cut to its low byte. The last one would
    // read as "0x1" and give 1 in base 0 instead of stopping after the 0. Some literals are split
    // in two because a hex escape takes every hex digit that follows, so the 5 would otherwise
    // become part of the escape.
    const struct { const wchar_t *text; unsigned long value; int end; } cases[] = {
        {L"\x0120" L"5", 0, 0},      // low byte is a blank
        {L"\x0661", 0, 0},           // an Arabic-Indic digit
        {L"\xFF11", 0, 0},           // a full-width digit
        {L"1\x0131", 1, 1},          // low byte is '1'
        {L"7\x0161", 7, 1},          // low byte is 'a'
        {L"\x3000" L"1", 0, 0},      // ideographic space
        {L"1\x0178", 1, 1},          // low byte is 'x'
        {L"0\x0178" L"1", 0, 1},
    };
    for (auto &c : cases) {
        wchar_t *end;
        brt_errno() = UNTOUCHED;
        EXPECT_EQ(wcstoul_(c.text, &end, 0), c.value);
        EXPECT_EQ(end - c.text, c.end);
        // Base 36 accepts every ASCII letter as a digit, so a unit whose low byte is a letter gets
        // its best chance to be mistaken for one. The expected value and end are the same as in
        // base 0.
        EXPECT_EQ(static_cast<unsigned long>(wcstol_(c.text, &end, 36)), c.value);
        EXPECT_EQ(end - c.text, c.end);
        EXPECT_EQ(brt_errno(), UNTOUCHED);
        EXPECT_EQ(static_cast<unsigned long>(_watoi_(c.text)), c.value);
    }
}

TEST(Atoi, SpacesSignDigitsAndSilentWrap) {
    // Values beyond 32 bits keep their low 32 bits: 99999999999 - 23 * 4294967296 = 1215752191,
    // and 2147483648 turns into INT_MIN. Only one sign is taken, directly before the digits, so
    // "--1" and "- 1" give 0. The byte 0xA0 is not skipped as a space.
    const struct { const char *text; long value; } cases[] = {
        {"  +12abc", 12}, {"\v7", 7}, {"-15", -15}, {"-0", 0}, {"12 34", 12},
        {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"2147483648", INT_MIN},
        {"4294967297", 1}, {"99999999999", 1215752191}, {"0x10", 0}, {"", 0},
        {"  -", 0}, {"--1", 0}, {"+-1", 0}, {"- 1", 0}, {"\xA0" "1", 0},
    };
    for (auto &c : cases) {
        // One reset covers the six calls below: unlike strtol, this family must leave errno alone
        // even when the value wraps.
        brt_errno() = UNTOUCHED;
        std::wstring w = widen(c.text);
        EXPECT_EQ(atoi_(c.text), c.value) << c.text;
        EXPECT_EQ(atol_(c.text), c.value) << c.text;
        EXPECT_EQ(_watoi_(w.c_str()), c.value) << c.text;
        EXPECT_EQ(_uatoi_(w.c_str()), c.value) << c.text;
        EXPECT_EQ(_watol_(w.c_str()), c.value) << c.text;
        EXPECT_EQ(_uatol_(w.c_str()), c.value) << c.text;
        EXPECT_EQ(brt_errno(), UNTOUCHED) << c.text;
    }
}

// Each text's terminator is the last readable byte: a parser that looks
// one unit too far faults.
TEST(ParsersAtAPageEnd, NeverReadPastTheTerminator) {
    guard_page guard;
    ASSERT_TRUE(guard.ok());
    // The texts end where a parser is tempted to look further: after blanks, after a sign, and
    // after "0x", where it must check for a hex digit and finds the terminator instead.
    const char *texts[] = {"", " ", "+", "-", "0", "0x", "0X", "-0x", "00", "7", "z",
                           "0x1", "4294967296", "  -2147483649"};
    // Bases 1 and 37 are refused, and that path must not read too far either.
    const int bases[] = {0, 2, 8, 10, 16, 36, 1, 37};
    for (const char *t : texts) {
        // Counts the terminator. The same count fits the wide copy, because widen yields one unit
        // per byte.
        size_t n = strlen(t) + 1;
        std::wstring w = widen(t);
        char *s = guard.place(t, n);
        for (int base : bases) {
            char *end;
            long v = strtol_(s, &end, base);
            // The expected value comes from the same parser on the ordinary copy of the text, so
            // only the placement differs. Whether the value itself is right is the concern of the
            // case tables above.
            EXPECT_EQ(v, strtol_(t, nullptr, base)) << t << " " << base;
            // The end may point at the terminator, the last readable byte, but not beyond it.
            EXPECT_LE(end, s + n - 1);
            unsigned long u = strtoul_(s, &end, base);
            EXPECT_EQ(u, strtoul_(t, nullptr, base)) << t << " " << base;
        }
        EXPECT_EQ(atoi_(s), atoi_(t));
        EXPECT_EQ(atol_(s), atol_(t));
        // The same guard now takes the wide copy. The narrow calls are finished by this point, and
        // s is not used again below.
        wchar_t *wp = guard.place(w.c_str(), n);
        for (int base : bases) {
            wchar_t *end;
            EXPECT_EQ(wcstol_(wp, &end, base), wcstol_(w.c_str(), nullptr, base)) << t << " " << base;
            EXPECT_LE(end, wp + n - 1);
            EXPECT_EQ(wcstoul_(wp, &end, base), wcstoul_(w.c_str(), nullptr, base)) << t << " " << base;
        }
        // The plain converters take no base and report no end, so one call for each text is enough
        // and only the value can be compared.
        EXPECT_EQ(_watoi_(wp), _watoi_(w.c_str()));
    }
}

}  // namespace
