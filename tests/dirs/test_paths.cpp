// _splitpath, _splitpath2, _makepath, _fullpath and _searchenv.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "brt_core.h"
#include "brt_api.h"
#include "brt_env.h"
#include "brt_nls.h"
#include "scratch_files.h"

namespace {

// Runs tables of paths through the narrow functions and mostly repeats them through the wide
// forms, with expectations passed through widen. That helper turns each byte into one unit, which
// suits only ASCII, so the double-byte checks stay narrow. Results that depend on the current
// directory are built from win_cwd, which asks Win32 directly. The search tests also share files
// on disk and the T_SEARCH variable, which their fixture sets up and clears away.
std::wstring widen(const std::string &s) { return std::wstring(s.begin(), s.end()); }
std::string win_cwd() {
    char b[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, b);
    return b;
}

// The four parts joined in order give back the path: the drive keeps its colon, the directory its
// last separator and the extension its dot.
struct split_case {
    const char *path, *drive, *dir, *fname, *ext;
};

// The extension starts at the last dot after the last separator. So the dot in "a.b\\c" belongs to
// the directory, and ".profile" is all extension with an empty name.
const split_case split_cases[] = {
    {"c:\\dir\\file.tar.gz", "c:", "\\dir\\", "file.tar", ".gz"},
    {"c:file", "c:", "", "file", ""},
    {"\\a/b\\", "", "\\a/b\\", "", ""},
    {"a.b\\c", "", "a.b\\", "c", ""},
    {"name.", "", "", "name", "."},
    {".profile", "", "", "", ".profile"},
    {"\\\\server\\share\\f.x", "", "\\\\server\\share\\", "f", ".x"},
    {"", "", "", "", ""},
    {"x:", "x:", "", "", ""},
};

TEST(SplitPath, Table) {
    for (auto &c : split_cases) {
        // Three units hold a drive letter, the colon and the NUL.
        char drive[3], dir[256], fname[256], ext[256];
        _splitpath_(c.path, drive, dir, fname, ext);
        EXPECT_STREQ(drive, c.drive) << c.path;
        EXPECT_STREQ(dir, c.dir) << c.path;
        EXPECT_STREQ(fname, c.fname) << c.path;
        EXPECT_STREQ(ext, c.ext) << c.path;
        for (auto fn : {_wsplitpath_, _w_splitpath_, _u_splitpath_}) {
            wchar_t wd[3], wdir[256], wf[256], we[256];
            fn(widen(c.path).c_str(), wd, wdir, wf, we);
            EXPECT_EQ(widen(c.dir), wdir) << c.path;
            EXPECT_EQ(widen(c.fname), wf) << c.path;
            EXPECT_EQ(widen(c.ext), we) << c.path;
            EXPECT_EQ(widen(c.drive), wd) << c.path;
        }
    }
    char fname[256];
    _splitpath_("c:\\d\\f.e", nullptr, nullptr, fname, nullptr);  // skipped outputs
    EXPECT_STREQ(fname, "f");
}

TEST(SplitPath, DoubleByteNames) {
    // Code page 932 makes 0x95 a lead byte, so the byte after it must not be taken for a separator
    // or a dot.
    code_page_scope cp(932);
    ASSERT_TRUE(cp.ok);
    // 0x95 0x5C is one character whose trail byte is a backslash.
    const split_case cases[] = {
        {"c:\\\x95\x5C\\f\x95\x5C.t", "c:", "\\\x95\x5C\\", "f\x95\x5C", ".t"},
        {"\x95\x5C" "a", "", "", "\x95\x5C" "a", ""},
        {"d\\\x95\x2E", "", "d\\", "\x95\x2E", ""},  // trail byte 0x2E is no dot
    };
    for (auto &c : cases) {
        char drive[3], dir[256], fname[256], ext[256];
        _splitpath_(c.path, drive, dir, fname, ext);
        EXPECT_STREQ(drive, c.drive);
        EXPECT_STREQ(dir, c.dir);
        EXPECT_STREQ(fname, c.fname);
        EXPECT_STREQ(ext, c.ext);
    }
    // A long name is cut to 255 bytes without splitting a character.
    std::string name;
    // The 150 characters make 300 bytes. A limit of 255 would fall inside the 128th character, so
    // 127 whole ones are kept, which is 254 bytes.
    for (int i = 0; i < 150; ++i) name += "\x95\x5C";
    char fname[256];
    _splitpath_(name.c_str(), nullptr, nullptr, fname, nullptr);
    EXPECT_EQ(std::string(fname), name.substr(0, 254));
}

// Unlike _splitpath_, this form puts a leading server name in the drive part:
// "\\\\server\\share\\f.x" gives the drive "\\\\server" and the directory "\\share\\". A dot in
// the server name does not start an extension.
TEST(SplitPath, IntoOneBuffer) {
    struct {
        const char *path, *drive, *dir, *fname, *ext;
    } cases[] = {
        {"c:\\dir\\file.tar.gz", "c:", "\\dir\\", "file.tar", ".gz"},
        {"\\\\server\\share\\f.x", "\\\\server", "\\share\\", "f", ".x"},
        {"//srv.corp/s/f", "//srv.corp", "/s/", "f", ""},
        {"plain", "", "", "plain", ""},
    };
    for (auto &c : cases) {
        char buf[1100];
        char *drive, *dir, *fname, *ext;
        _splitpath2_(c.path, buf, &drive, &dir, &fname, &ext);
        EXPECT_STREQ(drive, c.drive) << c.path;
        EXPECT_STREQ(dir, c.dir) << c.path;
        EXPECT_STREQ(fname, c.fname) << c.path;
        EXPECT_STREQ(ext, c.ext) << c.path;
        EXPECT_EQ(drive, buf);
        // The parts lie one after another, each with its own NUL. For the drive "c:" the directory
        // starts at buf + 3; for an empty drive it starts at buf + 1.
        EXPECT_EQ(dir, drive + strlen(drive) + 1);
        EXPECT_EQ(ext, fname + strlen(fname) + 1);
        wchar_t wbuf[1100];
        wchar_t *wdrive, *wfname;
        _wsplitpath2_(widen(c.path).c_str(), wbuf, &wdrive, nullptr, &wfname, nullptr);
        EXPECT_EQ(widen(c.drive), wdrive);
        EXPECT_EQ(widen(c.fname), wfname);
        EXPECT_EQ(wfname, wdrive + wcslen(wdrive) + 1);  // a skipped part takes no room
    }
}

// The first separator in the directory sets the style for the rest, so "a/b\\c" with "f" gives
// "a/b/c/f"; a directory without one gets a backslash. Exactly one separator stands between
// directory and name, whether the parts bring none, one or two. The colon and the extension's dot
// are added only where they are lacking, and an empty part adds nothing.
TEST(MakePath, Table) {
    struct {
        const char *drive, *dir, *fname, *ext, *expected;
    } cases[] = {
        {"c", "a/b", "f", "txt", "c:a/b/f.txt"},
        {nullptr, "a\\", "\\f", nullptr, "a\\f"},
        {"c:", "\\dir\\", "file", ".gz", "c:\\dir\\file.gz"},
        {"", "a/b\\c", "f", "", "a/b/c/f"},
        {nullptr, "dir", nullptr, nullptr, "dir\\"},
        {nullptr, "dir//", "f", "e", "dir/f.e"},
        {nullptr, nullptr, "x/y", "z", "x/y.z"},
        {nullptr, nullptr, nullptr, nullptr, ""},
        {"d", "", "f", nullptr, "d:f"},
    };
    for (auto &c : cases) {
        // The old contents show that the row with all parts null really writes an empty string.
        char out[300] = "garbage";
        _makepath_(out, c.drive, c.dir, c.fname, c.ext);
        EXPECT_STREQ(out, c.expected);
        auto w = [](const char *s) { return s ? widen(s) : std::wstring(); };
        std::wstring d = w(c.drive), di = w(c.dir), f = w(c.fname), e = w(c.ext);
        for (auto fn : {_wmakepath_, _u_makepath_}) {
            wchar_t wout[300];
            // The helper w turns null into an empty string, so null is tested again here to pass
            // the wide functions the same null arguments as the narrow one.
            fn(wout, c.drive ? d.c_str() : nullptr, c.dir ? di.c_str() : nullptr,
               c.fname ? f.c_str() : nullptr, c.ext ? e.c_str() : nullptr);
            EXPECT_EQ(widen(c.expected), wout);
        }
    }
    code_page_scope cp(932);
    ASSERT_TRUE(cp.ok);
    char out[300];
    // The directory ends in a character whose trail byte is a backslash:
    // a separator still has to follow it.
    _makepath_(out, nullptr, "\x95\x5C", "f", nullptr);
    EXPECT_STREQ(out, "\x95\x5C\\f");
}

TEST(FullPath, RelativeNamesAndErrors) {
    std::string cwd = win_cwd();
    std::string parent = cwd.substr(0, cwd.rfind('\\'));
    // If the current directory lies directly under the root, cutting at the last backslash leaves
    // only "c:", while the full path of the root is "c:\\".
    if (parent.size() == 2) parent += "\\";
    struct {
        const char *path;
        std::string expected;
    } cases[] = {
        {"a\\b.txt", cwd + "\\a\\b.txt"},
        {"./x/../y", cwd + "\\y"},
        {"..", parent},
        {"CoN", "CoN"},
        {"", cwd},
        {nullptr, cwd},
    };
    // A null or empty path stands for the current directory, and the device name "CoN" comes back
    // as it is, with no directory in front.
    for (auto &c : cases) {
        char buf[MAX_PATH];
        EXPECT_EQ(_fullpath_(buf, c.path, sizeof buf), buf) << (c.path ? c.path : "null");
        EXPECT_EQ(c.expected, buf);
        char *p = _fullpath_(nullptr, c.path, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(c.expected, p);
        // With a null buffer the size of 0 is no limit: the block has room for at least MAX_PATH
        // characters.
        EXPECT_GE(_msize_(p), size_t(MAX_PATH));
        free_(p);
        for (auto fn : {_wfullpath_, _w_fullpath_, _u_fullpath_}) {
            wchar_t wbuf[MAX_PATH];
            std::wstring wp = c.path ? widen(c.path) : L"";
            EXPECT_EQ(fn(wbuf, c.path ? wp.c_str() : nullptr, MAX_PATH), wbuf);
            EXPECT_EQ(widen(c.expected), wbuf);
        }
        // Exactly the room needed works; one less is ERANGE.
        size_t need = c.expected.size() + 1;
        EXPECT_NE(_fullpath_(buf, c.path, need), nullptr);
        __set_errno_(0);
        EXPECT_EQ(_fullpath_(buf, c.path, need - 1), nullptr);
        EXPECT_EQ(brt_errno(), 14);
    }
}

// t_se1 stays empty, t_probe.txt exists only in t_se2, and t_here.txt exists both there and in the
// current directory, so a result shows which place was searched first.
struct search_fixture : ::testing::Test {
    void SetUp() override {
        CreateDirectoryA("t_se1", nullptr);
        CreateDirectoryA("t_se2", nullptr);
        put_file("t_se2\\t_probe.txt", "x");
        put_file("t_se2\\t_here.txt", "x");
        put_file("t_here.txt", "x");
    }
    void TearDown() override {
        DeleteFileA("t_se2\\t_probe.txt");
        DeleteFileA("t_se2\\t_here.txt");
        DeleteFileA("t_here.txt");
        // The directories can be removed only after the files in them are gone.
        RemoveDirectoryA("t_se1");
        RemoveDirectoryA("t_se2");
        putenv_(const_cast<char *>("T_SEARCH="));
    }
};

// The current directory wins over the variable and gives a full path, while a name that already
// has a directory comes back unchanged. Empty entries in the list are passed over, and a separator
// is added only if the entry does not end in one, so "t_se2/" keeps its slash. A file found
// nowhere gives an empty string.
TEST_F(search_fixture, CurrentDirectoryThenVariable) {
    std::string cwd = win_cwd();
    struct {
        const char *var_entry, *name;
        std::string expected;
    } cases[] = {
        {"T_SEARCH=;t_se1;;t_se2", "t_probe.txt", "t_se2\\t_probe.txt"},
        {"T_SEARCH=t_se1;t_se2/;", "t_probe.txt", "t_se2/t_probe.txt"},
        {"T_SEARCH=t_se2\\", "t_probe.txt", "t_se2\\t_probe.txt"},
        {"T_SEARCH=t_se2", "t_here.txt", cwd + "\\t_here.txt"},
        {"T_SEARCH=t_se2", ".\\t_here.txt", ".\\t_here.txt"},
        {"T_SEARCH=t_se1;;", "t_probe.txt", ""},
        {"T_SEARCH=", "t_probe.txt", ""},
        {"T_SEARCH=t_se1;t_se2", "t_absent.txt", ""},
    };
    for (auto &c : cases) {
        // The classic putenv may keep the caller's pointer instead of a copy, so the buffer is
        // static and still exists when TearDown runs.
        static char entry[100];
        strcpy(entry, c.var_entry);
        ASSERT_EQ(putenv_(entry), 0);
        char path[MAX_PATH] = "garbage";
        // The marker 77 must survive a successful search, even when t_se1 was tried first without
        // a match.
        __set_errno_(77);
        _searchenv_(c.name, "T_SEARCH", path);
        EXPECT_EQ(c.expected, path) << c.var_entry << " " << c.name;
        if (!c.expected.empty()) EXPECT_EQ(brt_errno(), 77) << c.var_entry;
        wchar_t wpath[MAX_PATH] = L"garbage";
        _wsearchenv_(widen(c.name).c_str(), L"T_SEARCH", wpath);
        EXPECT_EQ(widen(c.expected), wpath) << c.var_entry << " " << c.name;
    }
    char path[MAX_PATH] = "garbage";
    // A variable that is not set acts like an empty list: the old contents are replaced by an
    // empty string.
    _searchenv_("t_probe.txt", "T_UNSET_VARIABLE", path);
    EXPECT_STREQ(path, "");
}

}  // namespace
