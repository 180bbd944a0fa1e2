/* The length modifiers of the integer conversions at the 8-, 16-, 32- and
 * 64-bit limits, with flags, widths and precisions. Each case gives its
 * arguments as the 4-byte slots of the argument list; Q(v) is a 64-bit
 * value's two slots, low half first, as the compiler passes it. The
 * expected texts of the cases not marked ms_only are those of the host C
 * library on 32-bit Linux; ms_only cases (I64, I32) have no peer there.
 * Plain C, so that a native program can run the same table. */
#ifndef LENGTH_CASES_H
#define LENGTH_CASES_H

#define Q(v) (unsigned)(unsigned long long)(v), (unsigned)((unsigned long long)(v) >> 32)
#define I64_MIN (-9223372036854775807LL - 1)
#define I64_MAX 9223372036854775807LL
#define U64_MAX 18446744073709551615ULL

struct length_case {
    const char *fmt;
    const char *expect;
    unsigned a[8];
    int ms_only;
};

static const struct length_case length_cases[] = {
    /* 64 bits: ll and j, at the limits and where the digits cross the
     * 32-bit and 10^9 boundaries. */
    {"%lld|%lld", "-9223372036854775808|9223372036854775807", {Q(I64_MIN), Q(I64_MAX)}, 0},
    {"%llu|%lli", "18446744073709551615|-1", {Q(U64_MAX), Q(-1)}, 0},
    {"%llx|%llX|%llo", "fedcba9876543210|FEDCBA9876543210|1777777777777777777777",
     {Q(0xFEDCBA9876543210ULL), Q(0xFEDCBA9876543210ULL), Q(U64_MAX)}, 0},
    {"%llu|%llu|%llu", "4294967295|4294967296|1000000000000000000",
     {Q(4294967295ULL), Q(4294967296ULL), Q(1000000000000000000ULL)}, 0},
    {"%llu|%llu", "10000000000000000001|999999999999999999",
     {Q(10000000000000000001ULL), Q(999999999999999999ULL)}, 0},
    {"%lld|%llu", "-1000000000|1000000000000000007", {Q(-1000000000LL), Q(1000000000000000007ULL)}, 0},
    {"%jd|%jx|%ju", "-9223372036854775808|8000000000000000|18446744073709551615",
     {Q(I64_MIN), Q(I64_MIN), Q(U64_MAX)}, 0},
    {"%+025lld|% lld|%-22lld|", "-000009223372036854775808| 9223372036854775807|-9223372036854775808  |",
     {Q(I64_MIN), Q(I64_MAX), Q(I64_MIN)}, 0},
    {"%.20lld|%25.21llx|%#llo|%#llX", "09223372036854775807|    000001234567890abcdef|01777777777777777777777|0XFF",
     {Q(I64_MAX), Q(0x1234567890abcdefULL), Q(U64_MAX), Q(255)}, 0},
    {"%#llx|%.0lld|%5.0llu|%#.0llo", "0||     |0", {Q(0), Q(0), Q(0), Q(0)}, 0},
    {"%*lld|%-*.*llu|", "      -5|0007  |", {8, Q(-5), 6, 4, Q(7)}, 0},
    /* The slots after a 64-bit argument are the next arguments. */
    {"%lld|%d|%llx|%d", "4294967296|7|1ffffffff|-2", {Q(4294967296LL), 7, Q(0x1FFFFFFFFULL), (unsigned)-2}, 0},
    /* 8 bits: hh. */
    {"%hhd|%hhd|%hhu|%hhx|%hhX|%hho", "127|-128|255|ab|CD|377", {0x17F, 0x80, 0xFFFFFFFF, 0x1AB, 0xCD, 0xFF}, 0},
    {"%+hhd|%05hhd|%#hhx|%hhi", "+1|-0001|0x10|-1", {0x201, 0xFF, 0x310, 0xFFFF}, 0},
    /* 16 and 32 bits, with h, l and the C99 names of 32 bits. */
    {"%hd|%hd|%hu|%hx", "32767|-32768|65535|ffff", {0x7FFF, 0x8000, 0xFFFF, 0x1FFFF}, 0},
    {"%d|%u|%ld|%lx", "-2147483648|4294967295|2147483647|80000000", {0x80000000, 0xFFFFFFFF, 0x7FFFFFFF, 0x80000000}, 0},
    {"%zu|%zd|%td|%tu|%zx|%d", "4294967295|-1|-1|4294967295|ffffffff|3",
     {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 3}, 0},
    /* The Microsoft names: I64 for 64 bits, I32 for 32. */
    {"%I64d|%I64u|%I64x|%d", "-9223372036854775808|18446744073709551615|123456789abcdef0|4",
     {Q(I64_MIN), Q(U64_MAX), Q(0x123456789ABCDEF0ULL), 4}, 1},
    {"%I32d|%I32x|%+08I64d", "-1|ffffffff|+0000042", {0xFFFFFFFF, 0xFFFFFFFF, Q(42)}, 1},
    /* I not followed by 64 or 32 is the conversion letter, as before. */
    {"%I6d|%I3d", "I6d|I3d", {0}, 1},
};

#define LENGTH_CASE_COUNT (sizeof length_cases / sizeof length_cases[0])

#endif
