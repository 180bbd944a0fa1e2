// A closed stream refuses every transfer; a failed seek leaves a stream
// exactly where it was.
#include <gtest/gtest.h>
#include <string>
#include "brt_core.h"
#include "brt_printf.h"
#include "brt_stdio.h"
#include "scratch_files.h"

namespace {

constexpr int B_EBADF = 4;  // brimrt's errno value
// Hands out errno itself by reference, so a test can zero it before a call and then read what that
// call left.
int &err() { return *__get_errno_ptr_(); }

TEST(ClosedStream, RefusesEveryTransfer) {
    scratch_file f("closed");
    BFILE *fp = fopen_(f.c_str(), "w+");
    ASSERT_NE(fp, nullptr);
    ASSERT_EQ(fclose_(fp), 0);
    char buf[8] = "keep";
    // Each lambda turns one call's own failure value (a zero count, -1 or a null pointer) into
    // true, so a single loop can check them all.
    struct { const char *what; bool (*refused)(BFILE *, char *); } cases[] = {
        {"fwrite", [](BFILE *s, char *) { return fwrite_("abc", 1, 3, s) == 0; }},
        {"fputc", [](BFILE *s, char *) { return fputc_('x', s) == -1; }},
        {"fputs", [](BFILE *s, char *) { return fputs_("abc", s) == -1; }},
        {"fprintf", [](BFILE *s, char *) { return fprintf_(s, "%d", 5) <= 0; }},
        {"fread", [](BFILE *s, char *b) { return fread_(b, 1, 3, s) == 0; }},
        {"fgetc", [](BFILE *s, char *) { return fgetc_(s) == -1; }},
        {"fgets", [](BFILE *s, char *b) { return fgets_(b, 8, s) == nullptr; }},
        {"ungetc", [](BFILE *s, char *) { return ungetc_('u', s) == -1; }},
    };
    for (auto &c : cases) {
        // Cleared for each case, or the value left by the case before would satisfy the check
        // below.
        err() = 0;
        EXPECT_TRUE(c.refused(fp, buf)) << c.what;
        EXPECT_EQ(err(), B_EBADF) << c.what;
    }
    // fread_ and fgets_ were both given this buffer, so the old text shows that neither stored
    // anything before refusing.
    EXPECT_STREQ(buf, "keep");
    EXPECT_EQ(fclose_(fp), -1) << "closed twice";
    EXPECT_EQ(file_bytes(f.path), "") << "nothing reached the file";

    // The record is reused by the next open and works again.
    BFILE *again = fopen_(f.c_str(), "w");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(fwrite_("abc", 1, 3, again), 3u);
    EXPECT_EQ(fputc_('d', again), 'd');
    EXPECT_EQ(fclose_(again), 0);
    EXPECT_EQ(file_bytes(f.path), "abcd");
}

TEST(FailedSeek, LeavesTheStreamWhereItWas) {
    scratch_file f("seek");
    put_file(f.path, "0123456789");
    // The file has 10 bytes and one has been read, so each target lies before the start: for
    // instance -20 from the end is 10 - 20 = -10.
    struct { const char *mode; long offset; int whence; bool push_back; } cases[] = {
        {"rb", -1, 0, false}, {"rb", -5, 1, false}, {"rb", -20, 2, false},
        {"rb", -1, 0, true},  {"r+b", -1, 0, false}, {"r+b", -5, 1, true},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.offset) + " " + std::to_string(c.whence) +
                     (c.push_back ? " after ungetc" : ""));
        BFILE *fp = fopen_(f.c_str(), c.mode);
        ASSERT_NE(fp, nullptr);
        ASSERT_EQ(fgetc_(fp), '0');
        if (c.push_back) ASSERT_EQ(ungetc_('X', fp), 'X');
        // Taken after the push-back, so the comparison below covers a position that already allows
        // for it.
        long before = ftell_(fp);
        err() = 0;
        EXPECT_EQ(fseek_(fp, c.offset, c.whence), -1);
        EXPECT_NE(err(), 0);
        EXPECT_EQ(ftell_(fp), before);
        EXPECT_EQ(fgetc_(fp), c.push_back ? 'X' : '1') << "the next byte is the one that was next";
        // Only '0' was consumed, so '1' follows a pushed-back 'X'. A failed seek that dropped the
        // 'X' would give '1' one read too early.
        EXPECT_EQ(fgetc_(fp), c.push_back ? '1' : '2');
        fclose_(fp);
    }
}

}  // namespace
