// The stream front-ends: text through the stream's translation, the
// orientation claim, the error result and the saved indicators, and an
// unbuffered stream that receives one call's text at once.
#include <gtest/gtest.h>
#include <string>
#include "brt_printf.h"
#include "scratch_files.h"

namespace {

// Closes the stream (the library opens files without sharing) and reads
// the file.
std::string read_back(BFILE *fp, const scratch_file &f) {
    fclose_(fp);
    return file_bytes(f.path);
}

int vf(BFILE *fp, int which, const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    int n = which ? vfprintf_(fp, fmt, ap) : __fprtf_(fp, fmt, ap);
    va_end(ap);
    return n;
}
int vfw(BFILE *fp, const wchar_t *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    int n = vfwprintf_(fp, fmt, ap);
    va_end(ap);
    return n;
}

TEST(StreamPrintTest, TextModeAndTheCount) {
    scratch_file f("pf_text");
    BFILE *fp = fopen_(f.c_str(), "w");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(fprintf_(fp, "x=%d\n", 5), 4);
    EXPECT_EQ(vf(fp, 0, "%s|%-4c|\n", "ab", 'z'), 9);
    EXPECT_EQ(vf(fp, 1, "%08.3hf", 0x28000), 8);
    EXPECT_EQ(read_back(fp, f), "x=5\r\nab|z   |\r\n   2.500");
}

TEST(StreamPrintTest, WideStreams) {
    scratch_file f("pf_wide");
    BFILE *fp = fopen_(f.c_str(), "w");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(fwprintf_(fp, L"%s=%3d\n", L"ab", 5), 7);
    EXPECT_EQ(_ufprintf_(fp, L"%hs;", "cd"), 3);
    EXPECT_EQ(vfw(fp, L"%c", L'e'), 1);
    EXPECT_EQ(fprintf_(fp, "bytes"), 0) << "the stream is wide now";
    EXPECT_EQ(read_back(fp, f), "ab=  5\r\ncd;e");

    fp = fopen_(f.c_str(), "w");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(fputc_('b', fp), 'b');
    EXPECT_EQ(fwprintf_(fp, L"wide"), 0);
    EXPECT_EQ(__fwprtf_(fp, L"wide", nullptr), 0);
    EXPECT_EQ(read_back(fp, f), "b");
}

TEST(StreamPrintTest, ErrorsOfTheCallAndSavedIndicators) {
    scratch_file f("pf_err");
    put_file(f.path, "z");
    BFILE *fp = fopen_(f.c_str(), "r");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(fgetc_(fp), 'z');
    EXPECT_EQ(fgetc_(fp), -1);
    ASSERT_TRUE(feof_(fp));
    EXPECT_EQ(fprintf_(fp, "abc%d", 1), -1) << "a read-only stream";
    EXPECT_TRUE(ferror_(fp));
    EXPECT_TRUE(feof_(fp)) << "the end-of-file indicator is kept";
    fclose_(fp);

    // An error from before the call does not make the call fail, and stays.
    fp = fopen_(f.c_str(), "w");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(fgetc_(fp), -1);
    ASSERT_TRUE(ferror_(fp));
    EXPECT_EQ(fprintf_(fp, "ok%d", 7), 3);
    EXPECT_TRUE(ferror_(fp));
    EXPECT_EQ(read_back(fp, f), "ok7");
}

// A floating conversion in the middle of the call shows how many bytes
// were waiting in the buffer at that moment.
int pending_mid_call;
BFILE *watched;
void watch_hook(char *buf, va_list *cursor, brt::print_spec *spec) {
    va_arg(*cursor, double);
    pending_mid_call = watched->count;
    buf[1] = 'F';
    spec->body_chars = 1;
}

// Both with a buffer of its own and with the one-byte buffer an unbuffered
// stream gets by default (size 0 keeps that).
TEST(StreamPrintTest, UnbufferedStreamGetsTheTextInOneFlush) {
    for (size_t size : {256u, 0u}) {
        scratch_file f("pf_nobuf");
        BFILE *fp = fopen_(f.c_str(), "wb");
        ASSERT_NE(fp, nullptr);
        ASSERT_EQ(setvbuf_(fp, nullptr, S_IONBF, size), 0);
        unsigned char *base = fp->cur;
        unsigned buffer_size = fp->buffer_size;
        watched = fp;
        brt::_EFG_print_routine saved = brt::__EFG_printf;
        brt::__EFG_printf = watch_hook;
        EXPECT_EQ(fprintf_(fp, "before %f after", 1.0), 14);
        brt::__EFG_printf = saved;
        EXPECT_EQ(pending_mid_call, 7) << size << ": \"before \" waits in the buffer";
        EXPECT_EQ(fp->count, 0) << "and all of it is written at the end";
        EXPECT_EQ(fp->cur, base) << "the stream's own buffer is back";
        EXPECT_EQ(fp->buffer_size, buffer_size);
        EXPECT_EQ(fp->flags & (S_IONBF | S_IOFBF), unsigned(S_IONBF));
        EXPECT_EQ(fputc_('!', fp), '!');
        EXPECT_EQ(read_back(fp, f), "before F after!");
    }
}

}  // namespace
