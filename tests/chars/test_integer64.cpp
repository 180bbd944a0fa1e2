// The 64-bit integer text functions: the parsers at the 64-bit limits in
// every name, narrow and wide; the atoll family's silent wrap; the
// formatters in every radix; and the longest texts in buffers that end
// at an inaccessible page.
#include <gtest/gtest.h>
#include <climits>
#include <cstring>
#include <string>
#include "brt_api.h"
#include "brt_core.h"
#include "guard_page.h"
#include "integer_text.h"

namespace {

// The limits are kept as unsigned bit patterns so that signed and unsigned results fit the same
// table field; run_parse_case casts what the parser returns to that type before comparing.
constexpr unsigned long long MAX = 0x7FFFFFFFFFFFFFFFull;
// 2 to the 63rd: as a signed value the lowest one, as an unsigned value one above MAX.
constexpr unsigned long long MIN = 0x8000000000000000ull;
constexpr unsigned long long UMAX = ~0ull;

using parse_case = parse_case_of<unsigned long long>;

// strtoll
const parse_case signed_cases[] = {
    {"9223372036854775807", 10, MAX, 19, NONE},
    {"9223372036854775808", 10, MAX, 19, BRT_ERANGE},
    {"-9223372036854775808", 10, MIN, 20, NONE},
    {"-9223372036854775809", 10, MIN, 20, BRT_ERANGE},
    {"18446744073709551615", 10, MAX, 20, BRT_ERANGE},
    {"-18446744073709551616", 10, MIN, 21, BRT_ERANGE},
    {"99999999999999999999999x", 10, MAX, 23, BRT_ERANGE},
    // past 32 bits, where the leading digits' 32-bit arithmetic hands over
    {"4294967295", 10, 4294967295ull, 10, NONE},
    {"4294967296", 10, 4294967296ull, 10, NONE},
    {"42949672950", 10, 42949672950ull, 11, NONE},
    {"-2147483649", 10, 0ull - 2147483649ull, 11, NONE},
    {"  +12abc", 10, 12, 5, NONE},
    {"000000000000000000000000000001", 10, 1, 30, NONE},
    {"0x7fffffffffffffff", 0, MAX, 18, NONE},
    {"0x8000000000000000", 0, MAX, 18, BRT_ERANGE},
    {"-0x8000000000000000", 0, MIN, 19, NONE},
    {"0777777777777777777777", 0, MAX, 22, NONE},
    {"09", 0, 0, 1, NONE},
    {"ffffffffffffffff", 16, MAX, 16, BRT_ERANGE},
    {"111111111111111111111111111111111111111111111111111111111111111", 2, MAX, 63, NONE},
    {"1000000000000000000000000000000000000000000000000000000000000000", 2, MAX, 64, BRT_ERANGE},
    {"1y2p0ij32e8e7", 36, MAX, 13, NONE},
    {"1y2p0ij32e8e8", 36, MAX, 13, BRT_ERANGE},
    {"0x", 16, 0, 0, NONE},
    {"-", 10, 0, 0, NONE},
    {"", 10, 0, 0, NONE},
    {"1", 1, 0, 0, BRT_EDOM},
    {"10", 37, 0, 0, BRT_EDOM},
};

// strtoull
const parse_case unsigned_cases[] = {
    {"18446744073709551615", 10, UMAX, 20, NONE},
    {"18446744073709551616", 10, UMAX, 20, BRT_ERANGE},
    {"184467440737095516150", 10, UMAX, 21, BRT_ERANGE},
    {"9223372036854775808", 10, MIN, 19, NONE},
    {"-1", 10, UMAX, 2, NONE},
    {"-18446744073709551615", 10, 1, 21, NONE},
    {"-18446744073709551616", 10, UMAX, 21, BRT_ERANGE},
    {"0xffffffffffffffff", 0, UMAX, 18, NONE},
    {"0x10000000000000000", 0, UMAX, 19, BRT_ERANGE},
    {"01777777777777777777777", 0, UMAX, 23, NONE},
    {"02000000000000000000000", 0, UMAX, 23, BRT_ERANGE},
    {"3w5e11264sgsf", 36, UMAX, 13, NONE},
    {"3w5e11264sgsg", 36, UMAX, 13, BRT_ERANGE},  // the last digit wraps
    {"4294967296", 10, 4294967296ull, 10, NONE},
    {"5", 0, 5, 1, NONE},
    {"5", INT_MIN, 0, 0, BRT_EDOM},
};

// One table serves narrow and wide names because widen makes one unit per byte, so the end offsets
// stay the same. The wide string is held in a local since its characters must outlive both calls
// and the subtraction that measures the end.
TEST(Strtoll, CasesInEveryName) {
    for (const parse_case &c : signed_cases) {
        run_parse_case(strtoll_, c.text, c, "strtoll");
        run_parse_case(_strtoi64_, c.text, c, "_strtoi64");
        std::wstring w = widen(c.text);
        run_parse_case(wcstoll_, w.c_str(), c, "wcstoll");
        run_parse_case(_wcstoi64_, w.c_str(), c, "_wcstoi64");
    }
}

// A minus sign is no error for the unsigned parsers: the magnitude is negated modulo 2 to the
// 64th, so "-1" gives UMAX. When the magnitude itself does not fit, the answer is UMAX with the
// range error, and the sign no longer matters.
TEST(Strtoull, CasesInEveryName) {
    for (const parse_case &c : unsigned_cases) {
        run_parse_case(strtoull_, c.text, c, "strtoull");
        run_parse_case(_strtoui64_, c.text, c, "_strtoui64");
        std::wstring w = widen(c.text);
        run_parse_case(wcstoull_, w.c_str(), c, "wcstoull");
        run_parse_case(_wcstoui64_, w.c_str(), c, "_wcstoui64");
    }
}

// Within 32 bits the 64-bit parsers agree with the 32-bit ones.
TEST(Strtoll, AgreesWithStrtolWithin32Bits) {
    for (const char *t : {"0", "-7", "2147483647", "-2147483648", "0x1f", "017", "  +99z", "zz"}) {
        for (int base : {0, 10, 16, 36}) {
            char *e32, *e64;
            brt_errno() = UNTOUCHED;
            long v32 = strtol_(t, &e32, base);
            // Here the two parsers rightly differ. "2147483647" in base 16 is 0x2147483647, ten
            // hex digits: strtol stops at its limit while strtoll returns the full value.
            if (brt_errno() == BRT_ERANGE) continue;  // past 32 bits in this base
            long long v64 = strtoll_(t, &e64, base);
            EXPECT_EQ(v64, v32) << t << " " << base;
            // Both ends point into the same text, so the pointers can be compared directly.
            EXPECT_EQ(e64, e32) << t << " " << base;
        }
    }
}

// Overflow keeps the low 64 bits instead of stopping at the limit: 9223372036854775808 becomes the
// pattern MIN, and 18446744073709551617, which is 2 to the 64th plus 1, becomes 1.
TEST(Atoll, SpacesSignDigitsAndSilentWrap) {
    const struct {
        const char *text;
        unsigned long long value;
    } cases[] = {
        {"  +12abc", 12}, {"-15", 0ull - 15}, {"9223372036854775807", MAX},
        {"-9223372036854775808", MIN}, {"9223372036854775808", MIN}, {"18446744073709551617", 1},
        {"4294967297", 4294967297ull}, {"0x10", 0}, {"", 0}, {"--1", 0},
    };
    for (auto &c : cases) {
        // Set once for the four calls; the check after them fails if any one of them changed
        // errno.
        brt_errno() = UNTOUCHED;
        std::wstring w = widen(c.text);
        EXPECT_EQ(static_cast<unsigned long long>(atoll_(c.text)), c.value) << c.text;
        EXPECT_EQ(static_cast<unsigned long long>(_atoi64_(c.text)), c.value) << c.text;
        EXPECT_EQ(static_cast<unsigned long long>(_wtoi64_(w.c_str())), c.value) << c.text;
        EXPECT_EQ(static_cast<unsigned long long>(_wtoll_(w.c_str())), c.value) << c.text;
        EXPECT_EQ(brt_errno(), UNTOUCHED) << c.text;
    }
}

// Values on both sides of the places where the work changes: 32 bits to 64, nine digits to ten,
// eighteen to nineteen, and the signed limit. From 10000000000000000000 on, those above MAX are
// negative when read as signed.
const unsigned long long samples[] = {
    0, 1, 9, 10, 35, 36, 999999999, 1000000000, 0xFFFFFFFFull, 0x100000000ull,
    999999999999999999ull, 1000000000000000000ull, 1000000000000000001ull,
    10000000000000000000ull, 0x123456789ABCDEFull, MAX, MIN, MIN + 1, UMAX - 1, UMAX,
};

// The formatters' buffers: 72 units, texts below 66.
template <typename Char, typename Fn, typename Value>
std::string call(Fn fn, Value v, int radix) {
    // The longest text is 64 binary digits. The spare units let formatted look at the one behind
    // the terminator and find its filler intact.
    return formatted<Char, 72, 66>(fn, v, radix);
}

TEST(Formatters64, EveryRadixInEveryName) {
    for (int radix = 2; radix <= 36; ++radix)
        for (unsigned long long bits : samples) {
            long long v = static_cast<long long>(bits);
            std::string plain = reference(bits, radix);
            // Only radix 10 shows a sign; elsewhere the raw bits appear, so -1 in radix 16 is
            // sixteen f's. The magnitude is taken as 0 - bits in unsigned arithmetic, which also
            // works for MIN, whose signed negation would overflow.
            std::string sign = radix == 10 && v < 0 ? "-" + reference(0 - bits, 10) : plain;
            SCOPED_TRACE(std::to_string(bits) + " radix " + std::to_string(radix));
            EXPECT_EQ(call<char>(_ui64toa_, bits, radix), plain);
            EXPECT_EQ(call<char>(ulltoa_, bits, radix), plain);
            EXPECT_EQ(call<wchar_t>(_ui64tow_, bits, radix), plain);
            EXPECT_EQ(call<char>(_i64toa_, v, radix), sign);
            EXPECT_EQ(call<char>(lltoa_, v, radix), sign);
            EXPECT_EQ(call<wchar_t>(_i64tow_, v, radix), sign);
        }
}

TEST(Formatters64, BadRadixAndTheLongestTexts) {
    for (int radix : {0, 1, 37, -1}) {
        brt_errno() = 0;
        // Empty means that a terminator was written at the start: without it the filler would be
        // counted as text. The unit after it must still hold the filler.
        EXPECT_EQ(call<char>(_i64toa_, 123LL, radix), "");
        EXPECT_EQ(brt_errno(), 9);  // EINVAL
        EXPECT_EQ(call<wchar_t>(_ui64tow_, 7ULL, radix), "");
    }
    guard_page guard;
    ASSERT_TRUE(guard.ok());
    // Sixty-four binary digits and the terminator. A formatter that used scratch space behind its
    // text would fault here.
    char *b65 = static_cast<char *>(guard.last(65));
    EXPECT_EQ(std::string(_ui64toa_(UMAX, b65, 2)), std::string(64, '1'));
    EXPECT_EQ(std::string(_i64toa_(-1, b65, 2)), std::string(64, '1'));
    // Both decimal extremes are 20 characters long, one with 19 digits and a minus, the other with
    // 20 digits, so 21 units hold either.
    char *b21 = static_cast<char *>(guard.last(21));
    EXPECT_EQ(std::string(_i64toa_(static_cast<long long>(MIN), b21, 10)), "-9223372036854775808");
    EXPECT_EQ(std::string(_ui64toa_(UMAX, b21, 10)), "18446744073709551615");
    // The size is given in bytes, hence the factor for wide units.
    wchar_t *w21 = static_cast<wchar_t *>(guard.last(21 * sizeof(wchar_t)));
    EXPECT_EQ(narrow(_i64tow_(static_cast<long long>(MIN), w21, 10)), "-9223372036854775808");
}

}  // namespace
