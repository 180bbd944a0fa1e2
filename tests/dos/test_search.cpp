// The DOS file search over a folder of the test's own: each attribute
// mask, long names, no match, and double-byte names through the wide form.
#include <gtest/gtest.h>
#include <windows.h>
#include <set>
#include <string>
#include "brt_core.h"
#include "brt_api.h"
#include "scratch_files.h"

namespace {

// t_dos holds plain.txt, ro.txt (read-only), hid.txt (hidden), a name of
// 255 characters and the folder sub.
struct DosSearch : ::testing::Test {
    // 251 letters and the four of ".txt" make 255, the longest single name NTFS takes.
    std::string long_name = std::string(251, 'L') + ".txt";
    std::wstring long_path;
    // The attributes are set last, after the files have been written, because a read-only file
    // could not be opened for writing.
    void SetUp() override {
        CreateDirectoryA("t_dos", nullptr);
        put_file("t_dos\\plain.txt", "12345");
        put_file("t_dos\\ro.txt", "");
        put_file("t_dos\\hid.txt", "");
        // Past MAX_PATH once the folder is added: made through the long form.
        wchar_t full[1024];
        GetFullPathNameW(L"t_dos", 1024, full, nullptr);
        long_path = std::wstring(L"\\\\?\\") + full + L"\\" + std::wstring(long_name.begin(), long_name.end());
        CloseHandle(CreateFileW(long_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        SetFileAttributesA("t_dos\\ro.txt", FILE_ATTRIBUTE_READONLY);
        SetFileAttributesA("t_dos\\hid.txt", FILE_ATTRIBUTE_HIDDEN);
        CreateDirectoryA("t_dos\\sub", nullptr);
    }
    // DeleteFileA refuses a read-only file, so the attributes are reset first. The long name needs
    // its prefixed path here as well, and t_dos goes last, once it is empty.
    void TearDown() override {
        for (const char *n : {"plain.txt", "ro.txt", "hid.txt"}) {
            std::string p = std::string("t_dos\\") + n;
            SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(p.c_str());
        }
        DeleteFileW(long_path.c_str());
        RemoveDirectoryA("t_dos\\sub");
        RemoveDirectoryA("t_dos");
    }
};

// Collects the names that match, or an empty set if the first call finds nothing. That call
// already fills f, hence the loop that tests at its end. A search that did start must end with
// ERROR_NO_MORE_FILES and close with 0.
std::set<std::string> search(const char *pattern, unsigned attr) {
    std::set<std::string> found;
    brt::find_t f;
    if (_dos_findfirst_(pattern, attr, &f) != 0) return found;
    do {
        std::string n = f.name;
        // "." and ".." come with directory searches and are left out. A name above 20 characters
        // is cut down to its length, so the long file appears as "<long 255>".
        if (n != "." && n != "..") found.insert(n.size() > 20 ? "<long " + std::to_string(n.size()) + ">" : n);
    } while (_dos_findnext_(&f) == 0);
    EXPECT_EQ(brt_doserrno(), ERROR_NO_MORE_FILES);
    EXPECT_EQ(_dos_findclose_(&f), 0u);
    return found;
}

using names = std::set<std::string>;

TEST_F(DosSearch, EachAttributeMask) {
    const names files = {"plain.txt", "ro.txt", "hid.txt", "<long 255>"};
    EXPECT_EQ(search("t_dos\\*", 0), files) << "0: files but no directories";
    EXPECT_EQ(search("t_dos\\*", 0x10), names{"sub"}) << "directories only";
    EXPECT_EQ(search("t_dos\\*", 0x01), names{"ro.txt"});
    // One shared bit is enough for a match. Mask 0x17 below is 0x10, 0x04, 0x02 and 0x01 together,
    // and ro.txt, hid.txt and sub each have just one of these; plain.txt has none and stays out.
    // Mask 0 is a case of its own that takes hidden and read-only files too.
    EXPECT_EQ(search("t_dos\\*", 0x02), names{"hid.txt"});
    // Archive: whichever files the file system marks so.
    names archived;
    for (const char *n : {"plain.txt", "ro.txt", "hid.txt"})
        if (GetFileAttributesA((std::string("t_dos\\") + n).c_str()) & 0x20) archived.insert(n);
    // The set may stay empty. search then gets a failed first call and returns an empty set as
    // well, so the comparison holds either way.
    if (GetFileAttributesW(long_path.c_str()) & 0x20) archived.insert("<long 255>");
    EXPECT_EQ(search("t_dos\\*", 0x20), archived);
    EXPECT_EQ(search("t_dos\\*", 0x17), (names{"ro.txt", "hid.txt", "sub"}));
}

TEST_F(DosSearch, EntryFieldsAndNoMatch) {
    brt::find_t f;
    ASSERT_EQ(_dos_findfirst_("t_dos\\plain.txt", 0, &f), 0u);
    EXPECT_EQ(f.size, 5u);
    EXPECT_STREQ(f.name, "plain.txt");
    EXPECT_NE(f.wr_date, 0);
    _dos_findclose_(&f);

    EXPECT_EQ(_dos_findfirst_("t_dos\\none*.xyz", 0, &f), static_cast<unsigned>(-1));
    // -1 is INVALID_HANDLE_VALUE. A failed first call stores it, which lets _dos_findclose_ see
    // that there is no search to end and still return 0.
    EXPECT_EQ(f._find_handle, reinterpret_cast<void *>(-1));
    EXPECT_EQ(_dos_findclose_(&f), 0u) << "nothing open to close";
    // Entries exist, but none has the mask's bits.
    EXPECT_EQ(_dos_findfirst_("t_dos\\plain.txt", 0x10, &f), static_cast<unsigned>(-1));
    // The name matched but the mask turned it down, and that is reported as 2, file not found,
    // just as if nothing had matched.
    EXPECT_EQ(brt_doserrno(), 2);
    EXPECT_EQ(f._find_handle, reinterpret_cast<void *>(-1));
    EXPECT_EQ(_dos_findnext_(&f), static_cast<unsigned>(-1));
    EXPECT_EQ(_dos_findfirst_(nullptr, 0, &f), static_cast<unsigned>(-1));
    EXPECT_EQ(_dos_findfirst_("t_dos\\*", 0, nullptr), static_cast<unsigned>(-1));
    EXPECT_EQ(_dos_findnext_(nullptr), static_cast<unsigned>(-1));
}

TEST_F(DosSearch, WideFormsSeeTheSameEntries) {
    std::set<std::wstring> found;
    brt::_wfind_t f;
    ASSERT_EQ(_wdos_findfirst_(L"t_dos\\*.txt", 0, &f), 0u);
    do found.insert(f.name);
    while (_wdos_findnext_(&f) == 0);
    EXPECT_EQ(_wdos_findclose_(&f), 0u);
    // plain.txt, ro.txt, hid.txt and the long name; sub does not match *.txt.
    EXPECT_EQ(found.size(), 4u);
    EXPECT_EQ(found.count(L"plain.txt"), 1u);
    EXPECT_EQ(found.count(std::wstring(long_name.begin(), long_name.end())), 1u);
    EXPECT_EQ(_wdos_findfirst_(L"t_dos\\none*", 0, &f), static_cast<unsigned>(-1));
    EXPECT_EQ(brt_doserrno(), 1) << "a failed wide search reports 1";
}

// Names in code page 932: made with the wide Win32 call, found with the
// wide search, which goes through the code page.
TEST(DosSearchDoubleByte, JapaneseNames) {
    // Another code page has no bytes for these characters, so the names would not survive the
    // conversion and the test could prove nothing.
    if (GetACP() != 932) GTEST_SKIP() << "the system code page is " << GetACP() << ", not 932";
    // In code page 932 the characters 8868 and 30bd are the byte pairs 95 5C and 83 5C. The second
    // byte equals a backslash, so code that looks for path separators byte by byte would split
    // these names.
    const wchar_t *names[] = {L"\x65e5\x672c\x8a9e.txt", L"\x8868\x793a.txt", L"a\x30bd\x30d5\x30c8.txt"};
    CreateDirectoryW(L"t_dosj", nullptr);
    for (auto n : names) {
        HANDLE h = CreateFileW((std::wstring(L"t_dosj\\") + n).c_str(), GENERIC_WRITE, 0, nullptr,
                               CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(h, INVALID_HANDLE_VALUE);
        CloseHandle(h);
    }
    std::set<std::wstring> found;
    brt::_wfind_t f;
    ASSERT_EQ(_wdos_findfirst_(L"t_dosj\\*", 0, &f), 0u);
    do found.insert(f.name);
    while (_wdos_findnext_(&f) == 0);
    _wdos_findclose_(&f);
    for (auto n : names) EXPECT_EQ(found.count(n), 1u);
    // The pattern converts too: a double-byte character in it.
    ASSERT_EQ(_wdos_findfirst_(L"t_dosj\\\x8868*", 0, &f), 0u);
    // names[1] is the one name that starts with 8868, so it must be the first match.
    EXPECT_STREQ(f.name, names[1]);
    _wdos_findclose_(&f);
    // The narrow calls are not used for the clean-up either, so it does not rest on the conversion
    // under test.
    for (auto n : names) DeleteFileW((std::wstring(L"t_dosj\\") + n).c_str());
    RemoveDirectoryW(L"t_dosj");
}

}  // namespace
