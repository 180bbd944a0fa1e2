// stat against the directory search: for a table of names (files,
// directories, devices, aliases, names with trailing dots, missing names,
// read-only files, program names, long names) the record is the one that
// the search's findings give by the record's rules, and a failure carries
// the search's own error.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <string>
#include <vector>
#include "brt_core.h"
#include "brt_filestat.h"
#include "scratch_files.h"

namespace {

std::wstring widen(const std::string &s) { return std::wstring(s.begin(), s.end()); }

// The calendar time of a file time as the local DOS words hold it; 0 when
// the words cannot hold it.
long dos_view(const FILETIME &ft) {
    FILETIME local, back, utc;
    WORD date, time;
    if (!(ft.dwLowDateTime | ft.dwHighDateTime)) return 0;
    if (!FileTimeToLocalFileTime(&ft, &local) || !FileTimeToDosDateTime(&local, &date, &time)) return 0;
    DosDateTimeToFileTime(date, time, &back);
    LocalFileTimeToFileTime(&back, &utc);
    ULONGLONG t = ((ULONGLONG)utc.dwHighDateTime << 32) | utc.dwLowDateTime;
    return (long)((long long)(t / 10000000) - 11644473600LL);
}

void set_times(const char *path, long created, long accessed, long written) {
    auto filetime = [](long t) {
        ULONGLONG v = (ULONGLONG)((long long)t + 11644473600LL) * 10000000ULL;
        return FILETIME{(DWORD)v, (DWORD)(v >> 32)};
    };
    HANDLE f = CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME c = filetime(created), a = filetime(accessed), w = filetime(written);
    SetFileTime(f, &c, &a, &w);
    CloseHandle(f);
}

bool opens_as_device(const std::string &path) {
    std::string name = _stricmp(path.c_str(), "con") == 0 ? "conin$" : path;
    HANDLE f = CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD type = GetFileType(f);
    CloseHandle(f);
    return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

// What the search finds for a name, as the record holds it: false with
// the search's error when it finds nothing.
struct Expected {
    unsigned short mode;
    long size, mtime, ctime, atime;
    unsigned attributes;
    char name[13];
};
bool searched(const std::string &path, Expected *e, DWORD *error) {
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(path.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) {
        *error = GetLastError();
        return false;
    }
    FindClose(h);
    unsigned mode = 0;
    // Only an empty name can be a device (opening a file may touch its
    // access time, so files with bytes are not opened).
    if ((fd.dwFileAttributes & FILE_ATTRIBUTE_ARCHIVE) && !fd.nFileSizeLow && !fd.nFileSizeHigh &&
        opens_as_device(path))
        mode = 0x2000;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        mode |= 0x4000 | 0x049;
    } else if (mode != 0x2000) {
        mode |= 0x8000;
        const char *dot = strchr(fd.cFileName, '.');
        if (dot && strcmp(dot + 1, "EXE") == 0) mode |= 0x049;
    }
    mode |= 0x124;
    if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_READONLY)) mode |= 0x092;
    e->mode = (unsigned short)mode;
    e->size = (long)fd.nFileSizeLow;
    e->mtime = dos_view(fd.ftLastWriteTime);
    e->ctime = dos_view(fd.ftCreationTime);
    e->atime = dos_view(fd.ftLastAccessTime);
    e->attributes = fd.dwFileAttributes;
    strncpy(e->name, fd.cFileName, 13);
    return true;
}

struct Fixture {
    std::vector<std::string> files, dirs;
    void file(const std::string &name, const std::string &bytes, DWORD attributes = 0) {
        put_file(name, bytes);
        if (attributes) SetFileAttributesA(name.c_str(), attributes);
        files.push_back(name);
    }
    void dir(const std::string &name) {
        CreateDirectoryA(name.c_str(), nullptr);
        dirs.insert(dirs.begin(), name);
    }
    ~Fixture() {
        for (auto &f : files) {
            SetFileAttributesA(f.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileA(f.c_str());
        }
        for (auto &d : dirs) RemoveDirectoryA(d.c_str());
    }
};

TEST(StatAgreement, SameRecordAsTheSearchGives) {
    Fixture fx;
    fx.dir("t_sa_dir");
    fx.file("t_sa_plain.txt", "hello");
    fx.file("t_sa_dir\\inner.dat", "0123456789");
    fx.file("t_sa_ro.txt", "abc", FILE_ATTRIBUTE_READONLY);
    fx.file("t_sa_empty", "");
    fx.file("t_sa_a_long_name_of_many_letters.data", "long");
    fx.file("T_SA_UP.EXE", "MZ", FILE_ATTRIBUTE_READONLY);
    fx.file("t_sa_low.exe", "MZ");
    fx.file("t_sa_mix.Exe", "MZ");
    fx.file("t_sa_two.b.EXE", "MZ");
    fx.file("t_sa_x.com", "c");
    fx.file("t_sa_x.bat", "@echo");
    fx.file("t_sa_hidden", "h", FILE_ATTRIBUTE_HIDDEN);
    // Times in summer and in winter, each a distinct creation, access and
    // last-write time, for the zones that shift between them.
    fx.file("t_sa_summer", "s");
    fx.file("t_sa_winter", "w");
    set_times("t_sa_summer", 1436961600, 1437000003, 1437100005);  // July 2015
    set_times("t_sa_winter", 1421323200, 1421400001, 1421500007);  // January 2015
    char full[MAX_PATH], alias[MAX_PATH] = "";
    GetFullPathNameA("t_sa_plain.txt", MAX_PATH, full, nullptr);
    GetShortPathNameA("t_sa_a_long_name_of_many_letters.data", alias, MAX_PATH);
    char cwd[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, cwd);
    std::string drive_relative = std::string(1, cwd[0]) + ":t_sa_plain.txt";

    const std::string names[] = {
        "t_sa_plain.txt", "t_sa_dir", "t_sa_dir\\inner.dat", "t_sa_dir/inner.dat", ".\\t_sa_plain.txt",
        "t_sa_dir\\..\\t_sa_plain.txt", full, drive_relative, "t_sa_ro.txt", "t_sa_empty",
        "t_sa_a_long_name_of_many_letters.data", alias, "T_SA_UP.EXE", "t_sa_up.exe", "t_sa_low.exe",
        "T_SA_LOW.EXE", "t_sa_mix.Exe", "t_sa_two.b.EXE", "t_sa_x.com", "t_sa_x.bat", "t_sa_hidden", "t_sa_summer", "t_sa_winter",
        // The search reports the directory's own name, or nothing.
        ".", "..", "t_sa_dir\\.", "t_sa_dir\\..", "t_sa_dir\\", "t_sa_dir/", std::string(1, cwd[0]) + ":",
        // Trailing dots and spaces are not part of the name found.
        "t_sa_plain.txt.", "t_sa_plain.txt ", "t_sa_dir.",
        // Devices.
        "nul", "NUL", "con", "aux", "nul.txt", "t_sa_dir\\nul", "com1", "lpt1", "conin$",
        // Nothing there.
        "t_sa_missing", "t_sa_missing.exe", "t_sa_missing\\x", "t_sa_plain.txt\\x", "t_sa_dir\\missing",
        "t_sa_plain.txt:stream", "t_sa_nodir\\..\\t_sa_plain.txt", "Q:\\t_sa_plain.txt"};
    for (const std::string &path : names) {
        if (path.empty()) continue;
        Expected e;
        DWORD error = 0;
        bool found = searched(path, &e, &error);
        brt_stat st;
        std::memset(&st, 0x5A, sizeof st);
        brt_doserrno() = 0;
        int r = stat_(path.c_str(), &st);
        if (!found) {
            EXPECT_EQ(r, -1) << path;
            EXPECT_EQ((DWORD)brt_doserrno(), error) << path;
            brt_wstat w;
            brt_doserrno() = 0;
            EXPECT_EQ(_wstat_(widen(path).c_str(), &w), -1) << path;
            EXPECT_EQ((DWORD)brt_doserrno(), error) << path;
            continue;
        }
        ASSERT_EQ(r, 0) << path;
        EXPECT_EQ(st.st_mode, e.mode) << path;
        EXPECT_EQ(st.st_size, e.size) << path;
        EXPECT_EQ(st.st_attributes, e.attributes) << path;
        EXPECT_EQ(st.st_mtime, e.mtime) << path;
        EXPECT_EQ(st.st_ctime, e.ctime) << path;
        EXPECT_NEAR(st.st_atime, e.atime, 2) << path;
        EXPECT_EQ(std::memcmp(st.st_short_name, e.name, 13), 0)
            << path << ": " << std::string(st.st_short_name, 13) << " for " << std::string(e.name, 13);
        brt_wstat w;
        ASSERT_EQ(_wstat_(widen(path).c_str(), &w), 0) << path;
        EXPECT_EQ(w.st_mode, e.mode) << path;
        EXPECT_EQ(w.st_size, e.size) << path;
        for (int i = 0; i < 13; ++i) EXPECT_EQ((unsigned)w.st_short_name[i], (unsigned char)e.name[i]) << path;
    }
}

// A name in another case than the directory holds: every field as the
// search gives it, but for the name, which is taken as spelled (asking the
// directory for its stored case is the search this avoids). The execute
// bits still follow the stored name.
TEST(StatAgreement, OtherCaseKeepsTheSpelling) {
    Fixture fx;
    fx.file("t_sa_Case.txt", "12345");
    fx.file("t_sa_prog.EXE", "MZ");
    Expected e;
    DWORD error;
    ASSERT_TRUE(searched("T_SA_CASE.TXT", &e, &error));
    brt_stat st;
    ASSERT_EQ(stat_("T_SA_CASE.TXT", &st), 0);
    EXPECT_EQ(st.st_mode, e.mode);
    EXPECT_EQ(st.st_size, 5);
    EXPECT_EQ(st.st_mtime, e.mtime);
    EXPECT_EQ(std::memcmp(st.st_short_name, "T_SA_CASE.TXT", 13), 0);
    ASSERT_EQ(stat_("T_SA_PROG.exe", &st), 0);
    EXPECT_EQ(st.st_mode, 0x81FF) << "the stored name ends in EXE";
    EXPECT_EQ(std::memcmp(st.st_short_name, "t_sa_prog.EXE", 13), 0);
}

}  // namespace
