// What the integer text tests share, for 32-bit and 64-bit values alike:
// the errno values, narrow and wide text, a reference formatter, the case
// record of the parsers and the checks run on each case and formatter.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "brt_core.h"

constexpr int NONE = 0;
constexpr int BRT_EDOM = 13;
constexpr int BRT_ERANGE = 14;
constexpr int UNTOUCHED = 12345;  // errno before each call

inline std::wstring widen(const char *s) {
    std::wstring w;
    for (; *s; ++s) w += static_cast<wchar_t>(static_cast<unsigned char>(*s));
    return w;
}

inline std::string narrow(const wchar_t *w) {
    std::string s;
    for (; *w; ++w) s += *w < 0x80 ? static_cast<char>(*w) : '?';
    return s;
}

// v in radix, lowercase, by repeated division.
inline std::string reference(unsigned long long v, int radix) {
    std::string s;
    do {
        s.insert(s.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[v % radix]);
        v /= radix;
    } while (v);
    return s;
}

template <typename Value> struct parse_case_of {
    const char *text;
    int base;
    Value value;
    int end;  // offset of the first character not taken
    int error;
};

// One parser on one case, with and without an end pointer: the value, the
// end and errno (left alone when there is no error).
template <typename Value, typename Char, typename Fn>
void run_parse_case(Fn fn, const Char *text, const parse_case_of<Value> &c, const char *name) {
    Char *end = reinterpret_cast<Char *>(1);
    brt_errno() = UNTOUCHED;
    Value got = static_cast<Value>(fn(text, &end, c.base));
    int err = brt_errno();
    std::string where = std::string(name) + "(\"" + c.text + "\", " + std::to_string(c.base) + ")";
    EXPECT_EQ(got, c.value) << where;
    EXPECT_EQ(end - text, c.end) << where;
    EXPECT_EQ(err, c.error ? c.error : UNTOUCHED) << where;
    brt_errno() = UNTOUCHED;
    EXPECT_EQ(static_cast<Value>(fn(text, nullptr, c.base)), c.value) << where;
    EXPECT_EQ(brt_errno(), c.error ? c.error : UNTOUCHED) << where;
}

// A formatter's text of v in radix, written into a buffer of Size units
// filled beforehand; it must return the buffer, stay below Longest units
// and write nothing past its terminator.
template <typename Char, size_t Size, size_t Longest, typename Fn, typename Value>
std::string formatted(Fn fn, Value v, int radix) {
    Char buf[Size];
    for (Char &c : buf) c = 0x7E;
    Char *r = fn(v, buf, radix);
    EXPECT_EQ(r, buf);
    size_t n = 0;
    while (n < Size && buf[n]) ++n;
    EXPECT_LT(n, Longest);
    if (n + 1 < Size) EXPECT_EQ(buf[n + 1], 0x7E) << "written past the terminator";
    if constexpr (sizeof(Char) == 1) return std::string(buf, n);
    else return narrow(buf);
}
