// opendir, readdir, rewinddir and closedir over a directory of known
// entries, narrow and wide.
#include <gtest/gtest.h>
#include <windows.h>
#include <map>
#include <set>
#include <string>
#include "brt_core.h"
#include "brt_api.h"
#include "scratch_files.h"

namespace {

// t_scan holds a.txt (3 bytes), b.dat (empty) and the directory sub.
struct scan_fixture : ::testing::Test {
    // t_scan has to exist first, because the two files and sub are made inside it.
    void SetUp() override {
        CreateDirectoryA("t_scan", nullptr);
        put_file("t_scan\\a.txt", "abc");
        put_file("t_scan\\b.dat", "");
        CreateDirectoryA("t_scan\\sub", nullptr);
    }
    // RemoveDirectoryA takes away only an empty directory, so the files and sub must go before
    // t_scan.
    void TearDown() override {
        DeleteFileA("t_scan\\a.txt");
        DeleteFileA("t_scan\\b.dat");
        RemoveDirectoryA("t_scan\\sub");
        RemoveDirectoryA("t_scan");
    }
};

using names = std::set<std::string>;

// Reads from the current position to the end and leaves d open there. readdir_ hands back d
// itself, so d_name changes with the next read and is copied into the set before that. The set
// also drops the order, which is up to the file system.
names read_all(brt::DIR *d) {
    names out;
    for (brt::DIR *e; (e = readdir_(d));) {
        EXPECT_EQ(e, d);
        out.insert(e->d_name);
    }
    return out;
}

const names everything = {".", "..", "a.txt", "b.dat", "sub"};

TEST_F(scan_fixture, NamesPatternsAndMasks) {
    struct {
        const char *name;
        int mask;
        names expected;
    } cases[] = {
        {"t_scan", -9, everything},
        {"t_scan\\", -9, everything},
        {"t_scan/", -9, everything},
        {"t_scan\\*.txt", -9, {"a.txt"}},
        {"t_scan\\*", 0x10, {".", "..", "sub"}},
        {"t_scan\\?.dat", -9, {"b.dat"}},
        {"t_scan\\a.txt", -9, {"a.txt"}},
    };
    for (auto &c : cases) {
        // Mask -9 marks the rows that go through opendir_, which takes no mask. The 0x10 row, the
        // directory attribute, goes through _opendir_ and keeps ".", ".." and "sub".
        brt::DIR *d = c.mask == -9 ? opendir_(c.name) : _opendir_(c.name, c.mask);
        ASSERT_NE(d, nullptr) << c.name;
        EXPECT_EQ(d->d_scan_state, 0) << c.name;
        // The record keeps the name as it was passed, even a bare "t_scan", whose contents are
        // listed all the same.
        EXPECT_STREQ(d->d_pattern, c.name);
        EXPECT_EQ(read_all(d), c.expected) << c.name;
        EXPECT_EQ(d->d_scan_state, 1) << c.name;
        EXPECT_EQ(closedir_(d), 0) << c.name;
    }
}

TEST_F(scan_fixture, EntryFieldsAndRewind) {
    brt::DIR *d = opendir_("t_scan");
    ASSERT_NE(d, nullptr);
    std::map<std::string, std::pair<unsigned, unsigned long>> seen;
    for (brt::DIR *e; (e = readdir_(d));) {
        seen[e->d_name] = {e->d_attributes, e->d_file_size};
        if (std::string(e->d_name) == "a.txt") EXPECT_NE(e->d_write_date, 0);
    }
    // operator[] makes a zero entry for a name the scan did not return, so a missing a.txt shows
    // up here as 0 against 3; the attribute check after it would let that pass.
    EXPECT_EQ(seen["a.txt"].second, 3u);
    EXPECT_EQ(seen["a.txt"].first & 0x10, 0u);
    EXPECT_EQ(seen["sub"].first & 0x10, 0x10u);
    // The end of the directory sets no error and stays the end.
    __set_errno_(0);
    EXPECT_EQ(readdir_(d), nullptr);
    EXPECT_EQ(brt_errno(), 0);
    rewinddir_(d);
    EXPECT_EQ(d->d_scan_state, 0);
    EXPECT_EQ(read_all(d), everything);
    EXPECT_EQ(closedir_(d), 0);
}

TEST_F(scan_fixture, WideScan) {
    brt::WDIR *d = _wopendir_(L"t_scan");
    ASSERT_NE(d, nullptr);
    std::set<std::wstring> got;
    for (brt::WDIR *e; (e = _wreaddir_(d));) got.insert(e->d_name);
    EXPECT_EQ(got, (std::set<std::wstring>{L".", L"..", L"a.txt", L"b.dat", L"sub"}));
    _wrewinddir_(d);
    // One read and then the close: a scan left partway still closes with 0.
    ASSERT_NE(_wreaddir_(d), nullptr);
    EXPECT_EQ(_wclosedir_(d), 0);
    d = __wopendir_(L"t_scan\\*", 0x10);
    ASSERT_NE(d, nullptr);
    got.clear();
    for (brt::WDIR *e; (e = _wreaddir_(d));) got.insert(e->d_name);
    EXPECT_EQ(got, (std::set<std::wstring>{L".", L"..", L"sub"}));
    EXPECT_EQ(_wclosedir_(d), 0);
}

TEST_F(scan_fixture, MaskRunsOutAndRewindFails) {
    // When files follow the last directory, the filter runs out (18); when
    // a directory comes last the end sets nothing. The system's order says
    // which.
    WIN32_FIND_DATAA fd;
    // This search uses the same pattern on the same unchanged folder, so its last entry stands for
    // the last one that readdir_ will meet.
    HANDLE h = FindFirstFileA("t_scan\\*", &fd);
    DWORD last_attributes = 0;
    do last_attributes = fd.dwFileAttributes;
    while (FindNextFileA(h, &fd));
    FindClose(h);
    brt::DIR *d = _opendir_("t_scan\\*", 0x10);
    ASSERT_NE(d, nullptr);
    __set_doserrno_(0);
    while (readdir_(d)) {
    }
    // With the order ".", "..", a.txt, b.dat, sub the last entry has bit 0x10 and 0 is expected;
    // with b.dat last it would be 18, ERROR_NO_MORE_FILES.
    EXPECT_EQ(brt_doserrno(), last_attributes & 0x10 ? 0 : 18);
    // A rewind that cannot search again closes the record; closing it then
    // reports the closed record and still gives its memory back.
    char start[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, start);
    // The pattern is relative: from inside t_scan\sub it names t_scan\sub\t_scan\*, which does not
    // exist, so the new search fails.
    ASSERT_TRUE(SetCurrentDirectoryA("t_scan\\sub"));
    rewinddir_(d);
    // Going back comes before the checks, since TearDown uses relative paths too and could not
    // remove sub while it is the current directory.
    SetCurrentDirectoryA(start);
    EXPECT_EQ(d->d_scan_state, 3);
    EXPECT_EQ(readdir_(d), nullptr);
    __set_doserrno_(0);
    EXPECT_EQ(closedir_(d), -1);
    EXPECT_EQ(brt_doserrno(), 6);
}

TEST_F(scan_fixture, SearchIntoCallersRecord) {
    brt::DIR rec{};
    ASSERT_EQ(__opendir_("t_scan\\*.dat", -9, &rec), &rec);
    // The first match is already in the record when the call returns, without a readdir_.
    EXPECT_STREQ(rec.d_name, "b.dat");
    EXPECT_EQ(rec.d_scan_state, 0);
    // rec is a local variable, so the search is ended with FindClose; closedir_ would also give
    // back the record's memory.
    FindClose(rec.d_find_handle);
}

TEST_F(scan_fixture, Errors) {
    struct {
        const char *name;
        int mask;
        int dos_error;
    } cases[] = {
        {"t_missing", -9, 2},
        {"t_scan\\*.zzz", -9, 2},
        {"t_missing\\", -9, 3},
        {"t_scan\\*.txt", 0x10, 2},  // a match, but not a directory
    };
    for (auto &c : cases) {
        // Both codes are cleared for each row, so a value left by the row before cannot satisfy
        // the checks.
        __set_doserrno_(0);
        __set_errno_(0);
        EXPECT_EQ(_opendir_(c.name, c.mask), nullptr) << c.name;
        EXPECT_EQ(brt_doserrno(), c.dos_error) << c.name;
        EXPECT_EQ(brt_errno(), 1) << c.name;  // ENOENT
    }
    EXPECT_EQ(_wopendir_(L"t_missing"), nullptr);
    EXPECT_EQ(brt_doserrno(), 2);
    EXPECT_EQ(readdir_(nullptr), nullptr);
    __set_doserrno_(0);
    EXPECT_EQ(closedir_(nullptr), -1);
    EXPECT_EQ(brt_doserrno(), 6);
    EXPECT_EQ(brt_errno(), 4);  // EBADF
    rewinddir_(nullptr);
}

}  // namespace
