/*
 * Checks how error codes become errno values and how errno values become message texts. A Win32
 * code goes in either directly or through the thread's last error; the raw code is kept in
 * doserrno and the translated one in errno. The message tests then take errno values as indexes,
 * in narrow and wide form. Errno state carries over between calls, so tests set it first where a
 * stale value could mislead.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "brt_core.h"

namespace {

struct dos_case {
    unsigned code;
    int expected;
};

// Every code of the table, the three special codes, and the rule that
// codes above 19 are looked up as 19.
constexpr dos_case dos_cases[] = {
    {0, 0},    {1, 9},     {2, 1},    {3, 1},     {4, 11},   {5, 6},    {6, 4},
    {7, 5},    {8, 5},     {9, 5},    {10, 2},    {11, 3},   {12, -1},  {13, -1},
    {14, 7},   {15, 9},    {16, 6},   {17, 8},    {18, 1},   {19, -1},  {20, -1},
    {32, -1},  {109, -1},  {123, 1},  {183, 7},   {206, 9},  {0xFFFFFFFF, -1},
};

TEST(ErrnoTest, DosCodesMapThroughTheTable) {
    for (const auto &c : dos_cases) {
        // A value no row expects, so a row that wants 0 cannot pass on a leftover.
        brt_errno() = 12345;
        EXPECT_EQ(__set_errno_dos_(c.code), -1) << c.code;
        EXPECT_EQ(brt_doserrno(), static_cast<int>(c.code)) << c.code;
        EXPECT_EQ(brt_errno(), c.expected) << "Win32 code " << c.code;
    }
}

// 183 gives 7 here just as in the table above, which ties the two setters together.
TEST(ErrnoTest, NtTakesTheThreadsLastError) {
    SetLastError(183);
    EXPECT_EQ(__set_errno_nt_(), -1);
    EXPECT_EQ(brt_doserrno(), 183);
    EXPECT_EQ(brt_errno(), 7);
}

TEST(ErrnoTest, Setters) {
    __set_errno_(3);
    EXPECT_EQ(brt_errno(), 3);
    __set_doserrno_(77);
    EXPECT_EQ(brt_doserrno(), 77);
    __set_EDOM_();
    EXPECT_EQ(brt_errno(), 13);
    __set_ERANGE_();
    EXPECT_EQ(brt_errno(), 14);
    EXPECT_EQ(__set_EINVAL_(), -1);
    EXPECT_EQ(brt_errno(), 9);
}

// The errno access sits between setting and reading the last error because a thread-local lookup
// through TlsGetValue clears it on success.
TEST(ErrnoTest, LookupKeepsLastError) {
    SetLastError(1234);
    brt_errno() = 1;
    EXPECT_EQ(GetLastError(), 1234u);
}

// The position is the errno value, so the order must not change.
const char *const messages[] = {
    "Error 0",
    "No such file or directory",
    "Argument list too big",
    "Exec format error",
    "Bad file number",
    "Not enough memory",
    "Permission denied",
    "File exists",
    "Cross-device link",
    "Invalid argument",
    "File table overflow",
    "Too many open files",
    "No space left on device",
    "Argument too large",
    "Result too large",
    "Resource deadlock would occur",
};

TEST(StrerrorTest, MessagesAndOutOfRange) {
    for (int n = 0; n < 16; ++n) EXPECT_STREQ(strerror_(n), messages[n]) << n;
    for (int n : {16, -1, 40, 1000, -2147483647 - 1}) EXPECT_STREQ(strerror_(n), "unknown error") << n;
}

TEST(StrerrorTest, WideMessagesWidenEachByte) {
    // Runs one past each end so that the "unknown error" text is widened too.
    for (int n = -1; n <= 16; ++n) {
        std::string narrow = strerror_(n);
        std::wstring wide = wcserror_(n);
        ASSERT_EQ(wide.size(), narrow.size()) << n;
        for (size_t i = 0; i < narrow.size(); ++i) EXPECT_EQ(wide[i], (wchar_t)narrow[i]);
    }
}

}  // namespace
