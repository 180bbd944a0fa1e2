// The stream front-ends: what a scan leaves in the stream, orientation,
// and scanf/wscanf on the standard input.
#include <gtest/gtest.h>
#include "scan_cases.h"
#include "scratch_files.h"

namespace {

TEST(ScanStream, TextFileAndThePushBackLeftInIt) {
    scratch_file f("scan_text");
    // The number and the word end at different kinds of delimiter, and the last word ends at the
    // end of the file with no delimiter at all.
    put_file(f.path, "12 abc\r\n1,2,3;tail");
    BFILE *fp = fopen_(f.c_str(), "r");
    ASSERT_NE(fp, nullptr);
    int v = 0;
    char word[16] = {};
    EXPECT_EQ(fscanf_(fp, "%d%s", &v, word), 2);
    EXPECT_EQ(v, 12);
    EXPECT_STREQ(word, "abc");
    EXPECT_EQ(fgetc_(fp), '\n');  // the carriage return is gone, the line feed was pushed back
    // Each call goes on where the last one stopped.
    int sum = 0;
    for (int i = 0; i < 3; ++i) {
        // The suppressed set eats the comma but is not counted. On the third pass it meets ';' and
        // fails, yet the result is still 1 for the number.
        EXPECT_EQ(fscanf_(fp, "%d%*[,]", &v), 1);
        sum += v;
    }
    EXPECT_EQ(sum, 6);
    EXPECT_EQ(fgetc_(fp), ';');
    EXPECT_EQ(fscanf_(fp, "%s", word), 1);
    EXPECT_STREQ(word, "tail");
    // The scan before ran to the end of the file, so input ends before a first item, which gives
    // -1 and not 0.
    EXPECT_EQ(fscanf_(fp, "%s", word), -1);
    EXPECT_TRUE(feof_(fp));
    fclose_(fp);
}

TEST(ScanStream, OtherOrientationReturnsZero) {
    scratch_file f("scan_orient");
    put_file(f.path, "1234");
    BFILE *fp = fopen_(f.c_str(), "rb");
    ASSERT_NE(fp, nullptr);
    // In binary mode a wide read takes two bytes, here '1' and '2'.
    ASSERT_NE(fgetwc_(fp), 0xFFFF);  // now wide
    int v = -7;
    EXPECT_EQ(fscanf_(fp, "%d", &v), 0);
    EXPECT_EQ(v, -7);
    // The low byte comes first in a unit, so the next two bytes read as 0x3433.
    EXPECT_EQ(fgetwc_(fp), '3' | '4' << 8);  // nothing was read
    fclose_(fp);

    fp = fopen_(f.c_str(), "rb");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(fgetc_(fp), '1');  // now bytes
    EXPECT_EQ(fwscanf_(fp, L"%d", &v), 0);
    EXPECT_EQ(fscanf_(fp, "%d", &v), 1);
    // fgetc_ took the '1', and the refused wide scan took nothing, so 234 is left.
    EXPECT_EQ(v, 234);
    fclose_(fp);
}

TEST(ScanStream, WideTextFile) {
    scratch_file f("scan_wtext");
    put_file(f.path, "7 word\r\nx");
    BFILE *fp = fopen_(f.c_str(), "r");
    ASSERT_NE(fp, nullptr);
    int v = 0;
    wchar_t w[8] = {};
    // In text mode the file's single bytes arrive as wide characters, unlike the two-byte units of
    // the binary stream above.
    EXPECT_EQ(_ufscanf_(fp, L"%d%s", &v, w), 2);
    EXPECT_EQ(v, 7);
    EXPECT_EQ(std::wstring(w), L"word");
    EXPECT_EQ(fgetwc_(fp), L'\n');
    EXPECT_EQ(fgetwc_(fp), L'x');
    fclose_(fp);
}

TEST(ScanStream, StandardInput) {
    scratch_file f("scan_stdin");
    put_file(f.path, "  41 rest");
    ASSERT_NE(freopen_(f.c_str(), "r", &brt::__iob[0]), nullptr);
    int v = 0;
    EXPECT_EQ(scanf_("%d", &v), 1);
    EXPECT_EQ(v, 41);
    EXPECT_EQ(fgetc_(&brt::__iob[0]), ' ');

    scratch_file g("scan_wstdin");
    put_file(g.path, "5 wide");
    // The first half read this stream as bytes. Reopening must clear that orientation, or wscanf_
    // would be refused with 0.
    ASSERT_NE(freopen_(g.c_str(), "r", &brt::__iob[0]), nullptr);
    wchar_t w[8] = {};
    EXPECT_EQ(wscanf_(L"%d %s", &v, w), 2);
    EXPECT_EQ(v, 5);
    EXPECT_EQ(std::wstring(w), L"wide");
    EXPECT_EQ(wscanf_(L"%d", &v), -1);
    fclose_(&brt::__iob[0]);
}

}  // namespace
