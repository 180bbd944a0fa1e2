// The SDK extension exports: the counting print front-end under snprintf,
// 64-bit positions on small files and bad arguments, and fwide.
#include <gtest/gtest.h>
#include <cstdarg>
#include <cstring>
#include "brt_core.h"
#include "brt_stdio.h"
#include "brt_io.h"

namespace {

// Checks the exported functions directly, without the public headers' names. full turns variable
// arguments into the va_list that __vsnprintf_full_ takes, so the print tests can call it like
// snprintf. The position and orientation tests each open a file or stream of their own and close
// it, so they do not depend on one another. Where an error code is checked, brt_errno is cleared
// first, so that a stale value cannot pass.
int full(char *buf, size_t size, const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = __vsnprintf_full_(buf, size, fmt, args);
    va_end(args);
    return n;
}

TEST(PrintCount, ReturnsTheWholeLengthAndStoresWhatFits) {
    struct Case {
        size_t size;
        const char *stored;
    } cases[] = {
        {1, ""}, {2, "a"}, {5, "abcd"}, {10, "abcdefghi"}, {11, "abcdefghij"}, {64, "abcdefghij"},
    };
    for (const Case &c : cases) {
        char buf[80];
        // The filler exposes a write past the size given. The buffer is larger than the largest
        // size tried, so buf[c.size] is a valid element.
        memset(buf, '#', sizeof buf);
        EXPECT_EQ(full(buf, c.size, "%s%s", "abcde", "fghij"), 10) << c.size;
        EXPECT_STREQ(buf, c.stored) << c.size;
        EXPECT_EQ(buf[c.size], '#') << "nothing past size " << c.size;
    }
}

TEST(PrintCount, CountsPaddingAndRunsBeyondTheBuffer) {
    char buf[4];
    // Twenty columns and the bar make 21, though just the 7, two spaces and a terminator fit.
    EXPECT_EQ(full(buf, sizeof buf, "%-20d|", 7), 21);
    EXPECT_STREQ(buf, "7  ");
    EXPECT_EQ(full(buf, sizeof buf, "%08x", 0xbeefu), 8);
    EXPECT_STREQ(buf, "000");
    EXPECT_EQ(full(buf, sizeof buf, "%c%c%c%c%c", 'v', 'w', 'x', 'y', 'z'), 5);
    EXPECT_STREQ(buf, "vwx");
}

TEST(PrintCount, SizeZeroStoresNothingAndMayHaveNoBuffer) {
    char buf[2] = {'x', 'y'};
    EXPECT_EQ(full(nullptr, 0, "%d", 12345), 5);
    EXPECT_EQ(full(buf, 0, "%d", 12345), 5);
    EXPECT_EQ(buf[0], 'x');
}

TEST(PrintCount, RefusesAMissingBufferOrFormat) {
    char buf[8];
    brt_errno() = 0;
    EXPECT_EQ(full(nullptr, 8, "x"), -1);
    EXPECT_EQ(brt_errno(), B_EINVAL);
    brt_errno() = 0;
    EXPECT_EQ(full(buf, sizeof buf, nullptr), -1);
    EXPECT_EQ(brt_errno(), B_EINVAL);
}

TEST(Positions64, FollowTheHandleOnSmallFiles) {
    const char *name = "ext64.tmp";
    int fd = open_(name, B_RDWR | B_CREAT | B_TRUNC | B_BINARY, B_PERM_READ | B_PERM_WRITE);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write_(fd, "0123456789", 10), 10);
    EXPECT_EQ(_filelengthi64_(fd), 10);
    EXPECT_EQ(_telli64_(fd), 10);
    EXPECT_EQ(_lseeki64_(fd, 3, 0), 3);
    char c = 0;
    EXPECT_EQ(read_(fd, &c, 1), 1);
    EXPECT_EQ(c, '3');
    // Two back from the end of ten bytes is 8, wherever the read left the position.
    EXPECT_EQ(_lseeki64_(fd, -2, 2), 8);
    EXPECT_EQ(_telli64_(fd), 8);
    brt_errno() = 0;
    EXPECT_EQ(_lseeki64_(fd, 0, 3), -1);
    EXPECT_EQ(brt_errno(), B_EINVAL);
    EXPECT_EQ(close_(fd), 0);
    brt_errno() = 0;
    EXPECT_EQ(_lseeki64_(fd, 0, 0), -1);
    EXPECT_EQ(brt_errno(), B_EBADF);
    EXPECT_EQ(_telli64_(-1), -1);
    EXPECT_EQ(_filelengthi64_(9999), -1);
    unlink_(name);
}

TEST(Positions64, StreamsSeekInsideTheirBuffer) {
    BFILE *fp = tmpfile_();
    ASSERT_NE(fp, nullptr);
    ASSERT_GE(fputs_("abcdefghij", fp), 0);
    // The position must include bytes that may still be waiting in the stream's buffer.
    EXPECT_EQ(_ftelli64_(fp), 10);
    EXPECT_EQ(_fseeki64_(fp, 2, 0), 0);
    EXPECT_EQ(fgetc_(fp), 'c');
    // Reading c left the position at 3, so three further is 6, where g stands.
    EXPECT_EQ(_fseeki64_(fp, 3, 1), 0);
    EXPECT_EQ(fgetc_(fp), 'g');
    EXPECT_EQ(_fseeki64_(fp, -1, 2), 0);
    EXPECT_EQ(fgetc_(fp), 'j');
    EXPECT_EQ(_ftelli64_(fp), 10);
    brt_errno() = 0;
    // Eleven back from the end at 10 would be -1, before the start.
    EXPECT_EQ(_fseeki64_(fp, -11, 2), -1);
    EXPECT_EQ(brt_errno(), B_EINVAL);
    EXPECT_EQ(fclose_(fp), 0);
}

TEST(Fwide, FirstClaimSticks) {
    BFILE *fp = tmpfile_();
    ASSERT_NE(fp, nullptr);
    // Mode 0 only asks, so the stream stays unclaimed for the next call.
    EXPECT_EQ(fwide_(fp, 0), 0);
    EXPECT_LT(fwide_(fp, -1), 0);
    EXPECT_LT(fwide_(fp, 1), 0);
    EXPECT_GE(fputs_("x", fp), 0) << "byte output on a byte stream";
    EXPECT_EQ(fclose_(fp), 0);
    EXPECT_EQ(fwide_(nullptr, 1), 0);
}

}  // namespace
