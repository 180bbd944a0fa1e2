// The current directory and drive, and mkdir and rmdir.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <string>
#include "brt_core.h"
#include "brt_api.h"

namespace {

// Checks the directory calls against Win32's own answers, with win_cwd as the reference. The
// process's current directory is shared state: the scratch directories are named relative to it,
// so a test that moves it must also move it back. Error codes are cleared before a failing call
// where a stale value could pass for the expected one.
std::string win_cwd() {
    char b[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, b);
    return b;
}

// The length n leaves out the NUL, so n + 1 is exactly enough room and n is one short, which must
// give null and ERANGE.
TEST(CurrentDirectory, GetcwdBuffers) {
    std::string cwd = win_cwd();
    size_t n = cwd.size();
    char buf[MAX_PATH];
    EXPECT_EQ(getcwd_(buf, n + 1), buf);
    EXPECT_EQ(cwd, buf);
    __set_errno_(0);
    EXPECT_EQ(getcwd_(buf, n), nullptr);
    EXPECT_EQ(brt_errno(), 14);  // ERANGE
    EXPECT_EQ(getcwd_(buf, 0), nullptr);
    // A null buffer gives a heap block of the larger of size and the need.
    for (size_t size : {size_t(0), size_t(1), n + 1, size_t(4000)}) {
        char *p = getcwd_(nullptr, size);
        ASSERT_NE(p, nullptr) << size;
        EXPECT_EQ(cwd, p);
        // The comparison is a lower bound: sizes 0, 1 and n + 1 need at least n + 1 bytes, and
        // 4000 must be honoured when it is larger.
        EXPECT_GE(_msize_(p), size > n + 1 ? size : n + 1) << size;
        free_(p);
    }
    wchar_t wbuf[MAX_PATH];
    for (auto fn : {_wgetcwd_, _ugetcwd_}) {
        EXPECT_EQ(fn(wbuf, n + 1), wbuf);
        EXPECT_EQ(std::wstring(cwd.begin(), cwd.end()), wbuf);
        EXPECT_EQ(fn(wbuf, n), nullptr);
        EXPECT_EQ(brt_errno(), 14);
    }
}

TEST(CurrentDirectory, ChdirRoundTrip) {
    std::string start = win_cwd();
    ASSERT_EQ(mkdir_("t_cd"), 0);
    EXPECT_EQ(chdir_("t_cd"), 0);
    char buf[MAX_PATH];
    ASSERT_NE(getcwd_(buf, sizeof buf), nullptr);
    EXPECT_EQ(std::string(buf), start + "\\t_cd");
    EXPECT_EQ(chdir_(".."), 0);
    EXPECT_EQ(win_cwd(), start);
    for (auto fn : {_wchdir_, _uchdir_}) {
        EXPECT_EQ(fn(L"t_cd"), 0);
        EXPECT_EQ(fn(L".."), 0);
    }
    EXPECT_EQ(win_cwd(), start);
    // A failed change must set both codes, DOS error 2 and the library's own ENOENT, and leave the
    // directory alone.
    __set_doserrno_(0);
    EXPECT_EQ(chdir_("t_no_such_dir"), -1);
    EXPECT_EQ(brt_doserrno(), 2);
    EXPECT_EQ(brt_errno(), 1);  // ENOENT
    EXPECT_EQ(win_cwd(), start);
    // Windows refuses to remove a process's current directory, so this has to follow the return to
    // start.
    EXPECT_EQ(rmdir_("t_cd"), 0);
}

TEST(CurrentDirectory, DriveAndDriveDirectory) {
    std::string cwd = win_cwd();
    unsigned drive = _getdrive_();
    // Setting bit 0x20 lowers the letter's case: 'C' becomes 'c', and 'c' - 'a' + 1 is 3.
    EXPECT_EQ(drive, unsigned((cwd[0] | 0x20) - 'a' + 1));
    char buf[MAX_PATH];
    EXPECT_EQ(_getdcwd_(0, buf, sizeof buf), buf);
    EXPECT_EQ(cwd, buf);
    EXPECT_EQ(_getdcwd_(int(drive), buf, sizeof buf), buf);
    EXPECT_EQ(cwd, buf);
    // Another drive: its own directory, and the current drive stays.
    unsigned other = drive == 3 ? 26 : 3;
    char *p = _getdcwd_(int(other), nullptr, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(unsigned((p[0] | 0x20) - 'a' + 1), other);
    EXPECT_EQ(p[1], ':');
    free_(p);
    EXPECT_EQ(win_cwd(), cwd);
    wchar_t wbuf[MAX_PATH];
    EXPECT_EQ(_wgetdcwd_(0, wbuf, MAX_PATH), wbuf);
    EXPECT_EQ(std::wstring(cwd.begin(), cwd.end()), wbuf);
    EXPECT_EQ(_getdcwd_(0, buf, cwd.size()), nullptr);
    EXPECT_EQ(brt_errno(), 14);
    // A drive that does not exist.
    unsigned bogus = 0;
    // Looks from Z down to C for a letter with no root; bogus stays 0 if each one is in use, and
    // the check below is then skipped.
    for (unsigned d = 26; d >= 3 && !bogus; --d) {
        char root[4] = {char('A' + d - 1), ':', '\\', 0};
        if (GetDriveTypeA(root) == DRIVE_NO_ROOT_DIR) bogus = d;
    }
    if (bogus) {
        EXPECT_EQ(_getdcwd_(int(bogus), buf, sizeof buf), nullptr);
        EXPECT_EQ(win_cwd(), cwd);
    }
    brt::disk_space_record s{};
    EXPECT_EQ(_getdiskfree_(0, &s), 0u);
    EXPECT_GT(s.bytes_per_sector, 0u);
    EXPECT_GE(s.cluster_count, s.free_cluster_count);
}

TEST(Directories, MakeAndRemove) {
    // A directory left by an interrupted run would turn the first row's success into error 183.
    RemoveDirectoryA("t_md");
    struct {
        int (*fn)(const char *);
        const char *path;
        int result, dos_error;
    } cases[] = {
        {mkdir_, "t_md", 0, 0},
        {mkdir_, "t_md", -1, 183},             // already there
        {mkdir_, "t_nodir\\t_md", -1, 3},      // parent missing
        {rmdir_, "t_md", 0, 0},
        {rmdir_, "t_md", -1, 2},
    };
    // The rows depend on their order: the second mkdir_ fails because the first succeeded, and the
    // last rmdir_ because the one before it did.
    for (auto &c : cases) {
        __set_doserrno_(0);
        EXPECT_EQ(c.fn(c.path), c.result) << c.path;
        EXPECT_EQ(brt_doserrno(), c.dos_error) << c.path;
    }
    EXPECT_EQ(_wmkdir_(L"t_wmd"), 0);
    EXPECT_NE(GetFileAttributesW(L"t_wmd"), INVALID_FILE_ATTRIBUTES);
    // The inner directory is there to make the next removal fail; once it is gone the same
    // directory can be removed.
    CreateDirectoryA("t_wmd\\inner", nullptr);
    EXPECT_EQ(_wrmdir_(L"t_wmd"), -1);  // not empty
    EXPECT_EQ(RemoveDirectoryA("t_wmd\\inner"), TRUE);
    EXPECT_EQ(_urmdir_(L"t_wmd"), 0);
    EXPECT_EQ(_umkdir_(L"t_wmd"), 0);
    EXPECT_EQ(_wrmdir_(L"t_wmd"), 0);
    EXPECT_EQ(mkdir_(nullptr), -1);
}

}  // namespace
