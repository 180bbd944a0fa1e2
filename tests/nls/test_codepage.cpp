// Choosing code pages: the lead-byte table, the double-byte flag and what
// _getmbcp reports, and the constant code page 932 table.
#include <gtest/gtest.h>
#include <windows.h>
#include "brt_nls.h"

namespace {

// What byte 0x80 means in a code page, by the system, and by the
// library's conversions in the code page it is using.
wchar_t system_meaning(UINT cp) {
    // Stays 0 if the conversion fails.
    wchar_t w = 0;
    MultiByteToWideChar(cp, 0, "\x80", 1, &w, 1);
    return w;
}
wchar_t library_meaning() {
    wchar_t w = 0;
    // Anything but a one-byte character gives 0, so a failure cannot pass for a meaning.
    return mbtowc_(&w, "\x80", 1) == 1 ? w : 0;
}

// What the library showed before any test could change the code page.
struct start_up_state : ::testing::Environment {
    // The -1 is a value that neither the flag nor the code page is expected to have, so a test
    // would notice if SetUp had not run.
    static inline int is_dbcs = -1, code_page = -1;
    static inline wchar_t meaning = 0;
    void SetUp() override {
        is_dbcs = brt::__IsDBCS;
        code_page = _getmbcp_();
        meaning = library_meaning();
    }
};
// Registered while globals are initialised, so its SetUp runs ahead of the first test, in whatever
// order the tests come. GoogleTest owns and deletes the object.
const auto *const recorder = ::testing::AddGlobalTestEnvironment(new start_up_state);

TEST(CodePageTest, StartsOnTheOemCodePage) {
    CPINFO info;
    ASSERT_TRUE(GetCPInfo(GetOEMCP(), &info));
    // LeadByte holds ranges of lead bytes ended by zeros, so a zero first entry means a
    // single-byte code page.
    bool oem_is_dbcs = info.LeadByte[0] != 0;
    EXPECT_EQ(start_up_state::is_dbcs, oem_is_dbcs ? 1 : 0);
    EXPECT_EQ(start_up_state::code_page, oem_is_dbcs ? static_cast<int>(GetOEMCP()) : 0);
    EXPECT_EQ(start_up_state::meaning, system_meaning(GetOEMCP()));
}

TEST(CodePageTest, ShiftJisLeadBytes) {
    code_page_scope cp(932);
    ASSERT_TRUE(cp.ok);
    EXPECT_EQ(brt::__IsDBCS, 1);
    EXPECT_EQ(_getmbcp_(), 932);
    // Starts at -1 for EOF; the table is indexed by c + 1, so entry 0 belongs to EOF and byte 0x81
    // is found at 0x82.
    for (int c = -1; c < 256; ++c) {
        bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        EXPECT_EQ(_ismbblead_(c) != 0, lead) << c;
        EXPECT_EQ(brt::__MBCSIsTable[c + 1], lead ? 1 : 0) << c;
        bool trail = c > 0 && ((c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC));
        EXPECT_EQ(_ismbbtrail_(c) != 0, trail) << c;
    }
}

TEST(CodePageTest, SingleByteModeClearsTheTable) {
    // Fills the table first, so that there is something to clear: 0x81 was a lead byte and 0x41 a
    // trail byte.
    ASSERT_EQ(_setmbcp_(932), 0);
    ASSERT_EQ(_setmbcp_(0), 0);
    EXPECT_EQ(brt::__IsDBCS, 0);
    EXPECT_EQ(_getmbcp_(), 0);
    EXPECT_EQ(_ismbblead_(0x81), 0);
    EXPECT_EQ(_ismbbtrail_(0x41), 0);
}

TEST(CodePageTest, UnknownCodePageChangesNothing) {
    code_page_scope cp(932);
    ASSERT_TRUE(cp.ok);
    EXPECT_EQ(_setmbcp_(12345), -1);
    // The refused call must leave code page 932 in force, lead bytes included.
    EXPECT_EQ(_getmbcp_(), 932);
    EXPECT_EQ(_ismbblead_(0x81), 1);
}

TEST(CodePageTest, CodePageWithoutLeadBytesReadsZero) {
    code_page_scope cp(1252);
    ASSERT_TRUE(cp.ok);
    EXPECT_EQ(brt::__IsDBCS, 0);
    // Not 1252: a code page without lead bytes reads the same as single-byte mode.
    EXPECT_EQ(_getmbcp_(), 0);
}

TEST(CodePageTest, OtherDoubleByteCodePages) {
    // Korean: lead bytes 0x81-0xFE; every nonzero byte may follow one.
    code_page_scope cp(949);
    ASSERT_TRUE(cp.ok);
    EXPECT_EQ(_getmbcp_(), 949);
    EXPECT_EQ(_ismbblead_(0x81), 1);
    EXPECT_EQ(_ismbblead_(0xFE), 1);
    EXPECT_EQ(_ismbblead_(0x80), 0);
    EXPECT_EQ(_ismbbtrail_(0x01), 1);
    EXPECT_EQ(_ismbbtrail_(0), 0);
}

TEST(CodePageTest, SymbolicArguments) {
    code_page_scope cp(932);
    struct { int arg; UINT cp; } cases[] = {{-3, GetACP()}, {-1, GetACP()}, {-2, GetOEMCP()}};
    for (auto &c : cases) {
        // Back to 932 each time, so a call that did nothing would not pass on the state left by
        // the case before.
        ASSERT_EQ(_setmbcp_(932), 0);
        ASSERT_EQ(_setmbcp_(c.arg), 0) << c.arg;
        CPINFO info;
        ASSERT_TRUE(GetCPInfo(c.cp, &info));
        EXPECT_EQ(_getmbcp_(), info.LeadByte[0] ? static_cast<int>(c.cp) : 0) << c.arg;
        if (!info.LeadByte[0]) EXPECT_EQ(library_meaning(), system_meaning(c.cp)) << c.arg;
    }
    // The checks above have run by now, but if both code pages agree on 0x80 they cannot tell one
    // from the other, so the test is reported as skipped.
    if (system_meaning(GetACP()) == system_meaning(GetOEMCP())) GTEST_SKIP() << "ANSI and OEM agree on 0x80";
}

TEST(CodePageTest, ShiftJisByteClasses) {
    EXPECT_EQ(brt::__932IsTable[0], 0);  // EOF
    // The rows take bytes from both sides of the places where the class changes, such as 0x7E,
    // 0x7F and 0x80. Bit 0x01 is set just for the rows in the lead byte ranges, and bit 0x02 for
    // those in the trail byte ranges.
    struct { int byte; unsigned char bits; } cases[] = {
        {0x00, 0x00}, {0x3F, 0x00}, {0x40, 0x02}, {0x7E, 0x02}, {0x7F, 0x00}, {0x80, 0x02},
        {0x81, 0x03}, {0x9F, 0x03}, {0xA0, 0x02}, {0xA1, 0x0A}, {0xA5, 0x0A}, {0xA6, 0x06},
        {0xDF, 0x06}, {0xE0, 0x03}, {0xFC, 0x03}, {0xFD, 0x00}, {0xFF, 0x00},
    };
    for (auto &c : cases) EXPECT_EQ(brt::__932IsTable[c.byte + 1], c.bits) << c.byte;
}

}  // namespace
