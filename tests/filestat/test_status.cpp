// stat, fstat, utime and the DOS date and time words.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <string>
#include "brt_core.h"
#include "brt_filestat.h"
#include "brt_io.h"
#include "scratch_files.h"

namespace {

// Checks the status records, the setting of file times and the conversion of DOS date and time
// words. Helpers create files with known sizes, attributes and times, and expected times are
// worked out separately through Win32 conversions. Path lookups mostly go through one helper that
// calls the wide and narrow forms and compares their records, while the tests check the narrow
// record's fields. Handle lookups are tested apart because they fill several fields differently.
int err() { return *__get_errno_ptr_(); }
std::wstring widen(const std::string &s) { return std::wstring(s.begin(), s.end()); }

// File times count 100-nanosecond units from 1601, calendar times seconds from 1970, and
// 11644473600 seconds lie between. Time 0 thus becomes 116444736000000000. The sum is made in 64
// bits since it does not fit in a 32-bit long.
FILETIME filetime_of(long t) {
    ULONGLONG v = (ULONGLONG)((long long)t + 11644473600LL) * 10000000ULL;
    return FILETIME{(DWORD)v, (DWORD)(v >> 32)};
}
long long ticks_of(const FILETIME &ft) {
    return (long long)(((ULONGLONG)ft.dwHighDateTime << 32) | ft.dwLowDateTime);
}

// Sharing is 0, so the file must not be open elsewhere. A failed ASSERT leaves only this helper,
// not the calling test.
void set_times(const char *path, long created, long accessed, long written) {
    HANDLE f = CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(f, INVALID_HANDLE_VALUE);
    FILETIME c = filetime_of(created), a = filetime_of(accessed), w = filetime_of(written);
    ASSERT_TRUE(SetFileTime(f, &c, &a, &w));
    CloseHandle(f);
}

// Returns the last-write time and hands the creation time back through the pointer; the access
// time is dropped.
FILETIME file_times(const char *path, FILETIME *created) {
    HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    FILETIME c{}, a{}, w{};
    GetFileTime(f, &c, &a, &w);
    CloseHandle(f);
    *created = c;
    return w;
}

int cwd_drive() {
    char cwd[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, cwd);
    // Setting bit 0x20 lowers the letter, so both C and c give 2, the drive number used in the
    // records.
    return (cwd[0] | 0x20) - 'a';
}

// A directory in the test's folder, removed at the end.
struct scratch_dir {
    std::string path;
    explicit scratch_dir(const char *name) : path(name) { CreateDirectoryA(name, nullptr); }
    // Only an empty directory can be removed, so anything put inside must be gone before this
    // runs.
    ~scratch_dir() { RemoveDirectoryA(path.c_str()); }
};

// A two-byte file of exactly this name, removed at the end.
struct exact_file {
    std::string path;
    explicit exact_file(const char *name) : path(name) { put_file(path, "MZ"); }
    ~exact_file() {
        // Windows refuses to delete a read-only file, and a test may have set that attribute.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
    }
};

// stat and _wstat of one name, checked to agree; the narrow record returned.
int stat_both(const std::string &path, brt_stat *out, int *wide_errno) {
    brt_wstat w;
    // The fill makes a field that a call leaves unwritten show up in later checks for zero, such
    // as those on the spare fields.
    std::memset(&w, 0x5A, sizeof w);
    std::memset(out, 0x5A, sizeof *out);
    // The wide call runs first and its error is saved at once, because the narrow call may replace
    // it. On return err() therefore belongs to the narrow form.
    int wr = _wstat_(widen(path).c_str(), &w);
    *wide_errno = err();
    int r = stat_(path.c_str(), out);
    if (r == 0 && wr == 0) {
        // The access time may move between the calls.
        EXPECT_EQ(std::memcmp(&w, out, 26), 0) << path;
        // Bytes 26 to 29, the access time, are skipped. From 30 the records agree in layout up to
        // the name at 57, where the wide one switches to two-byte characters.
        EXPECT_EQ(std::memcmp(&w.st_mtime, &out->st_mtime, 57 - 30), 0) << path;
        // The cast to unsigned char stops a narrow character above 127 from being sign-extended
        // before the comparison.
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ((unsigned)w.st_short_name[i], (unsigned char)out->st_short_name[i]) << path;
    }
    EXPECT_EQ(wr, r) << path;
    return r;
}

TEST(Stat, FilesDirectoriesAndRoots) {
    scratch_file plain("plain"), ro("ro"), longer("a_longer_name"), dotted("a.b");
    put_file(plain.path, "hello");
    put_file(ro.path, "abc");
    SetFileAttributesA(ro.c_str(), FILE_ATTRIBUTE_READONLY);
    put_file(longer.path, "");
    put_file(dotted.path, "x");
    exact_file exe_up("T_X.EXE"), exe_low("t_y.exe"), exe_two("t_z.b.EXE");
    SetFileAttributesA(exe_up.path.c_str(), FILE_ATTRIBUTE_READONLY);
    scratch_dir dir("t_dir");

    // The modes combine a kind with permission bits: 0x8000 for a file or 0x4000 for a directory,
    // 0x124 read, 0x092 write and 0x049 execute. Read-only T_X.EXE is 0x8000 + 0x124 + 0x049 =
    // 0x816D. Execute needs exactly "EXE" after the first dot, so t_y.exe and t_z.b.EXE go without
    // it.
    struct {
        std::string path;
        unsigned mode;
        long size;
        int dev;
        const char *short_name;
    } cases[] = {
        {plain.path, 0x81B6, 5, cwd_drive(), "t_plain.tmp"},
        // empty: the one kind of disk file that is opened to ask whether it is a device
        {longer.path, 0x81B6, 0, cwd_drive(), "t_a_longer_na"},
        {ro.path, 0x8124, 3, cwd_drive(), "t_ro.tmp"},
        {"T_X.EXE", 0x816D, 2, cwd_drive(), "T_X.EXE"},
        {"t_y.exe", 0x81B6, 2, cwd_drive(), "t_y.exe"},
        {"t_z.b.EXE", 0x81B6, 2, cwd_drive(), "t_z.b.EXE"},
        {"t_dir", 0x41FF, 0, cwd_drive(), "t_dir"},
        {"C:\\", 0x41FF, 0, 2, ""},
        {"c:/", 0x41FF, 0, 2, ""},
        {"\\", 0x41FF, 0, cwd_drive(), ""},
    };
    char before[MAX_PATH], after[MAX_PATH];
    // Looking up roots and other paths must leave the current directory as it was.
    GetCurrentDirectoryA(MAX_PATH, before);
    for (auto &c : cases) {
        brt_stat st;
        int we;
        ASSERT_EQ(stat_both(c.path, &st, &we), 0) << c.path;
        EXPECT_EQ(st.st_mode, c.mode) << c.path;
        EXPECT_EQ(st.st_size, c.size) << c.path;
        EXPECT_EQ(st.st_dev, c.dev) << c.path;
        EXPECT_EQ(st.st_rdev, c.dev) << c.path;
        EXPECT_EQ(st.st_ino, 0u);
        EXPECT_EQ(st.st_nlink, 1);
        EXPECT_EQ(st.st_uid, 0u);
        EXPECT_EQ(st.st_gid, 0);
        EXPECT_EQ(st.st_spare1 | st.st_spare2 | st.st_spare3 | st.st_spare4, 0u);
        EXPECT_EQ(st.st_extra_time, st.st_mtime);
        EXPECT_EQ(!!(st.st_attributes & FILE_ATTRIBUTE_DIRECTORY), (c.mode & 0x4000) != 0);
        // 0x80 is the owner's write bit, which must be the opposite of the read-only attribute.
        EXPECT_EQ(!!(st.st_attributes & FILE_ATTRIBUTE_READONLY), !(c.mode & 0x80));
        char expected[13] = {};
        // strncpy pads short names with zeros and adds no terminator to one of 13 characters,
        // which is the form the record must have.
        strncpy(expected, c.short_name, 13);
        EXPECT_EQ(std::memcmp(st.st_short_name, expected, 13), 0) << c.path;
    }
    GetCurrentDirectoryA(MAX_PATH, after);
    EXPECT_STREQ(before, after);

    // A device: the archive attribute, and a character device when opened.
    brt_stat dev;
    ASSERT_EQ(stat_("nul", &dev), 0);
    EXPECT_EQ(dev.st_mode, 0x21B6);
    EXPECT_EQ(dev.st_size, 0);

    // A long name fills all 13 places, unterminated.
    brt_stat st;
    int we;
    ASSERT_EQ(stat_both(longer.path, &st, &we), 0);
    EXPECT_EQ(std::memcmp(st.st_short_name, "t_a_longer_na", 13), 0);
    // The record still holds size 0 from the longer name, so 5 shows that this call filled it.
    EXPECT_EQ(_stat_(plain.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 5);
}

TEST(Stat, FailuresSayNoSuchFile) {
    scratch_file plain("plain");
    put_file(plain.path, "x");
    // A directory search would match t_plai?.tmp to the existing t_plain.tmp; a status lookup must
    // refuse wildcards instead.
    for (const char *path : {"", "t_missing.tmp", "t_missing_dir\\x", "t_*.tmp", "t_plai?.tmp",
                             "*"}) {
        brt_stat st;
        int we;
        __set_errno_(0);
        EXPECT_EQ(stat_both(path, &st, &we), -1) << path;
        EXPECT_EQ(err(), B_ENOENT) << path;
        EXPECT_EQ(we, B_ENOENT) << path;
    }
    brt_stat st;
    __set_errno_(0);
    EXPECT_EQ(stat_(nullptr, &st), -1);
    EXPECT_EQ(err(), B_EINVAL);
    EXPECT_EQ(stat_(plain.c_str(), nullptr), -1);
    EXPECT_EQ(err(), B_EINVAL);
}

// The calendar time of a file time as the local DOS words hold it, by
// Win32 alone.
long dos_view(const FILETIME &ft) {
    // Going to DOS words and back loses what their two-second steps cannot hold. A time outside
    // their range gives 0.
    FILETIME local;
    WORD date, time;
    if (!FileTimeToLocalFileTime(&ft, &local) || !FileTimeToDosDateTime(&local, &date, &time))
        return 0;
    FILETIME back, utc;
    DosDateTimeToFileTime(date, time, &back);
    LocalFileTimeToFileTime(&back, &utc);
    return (long)(ticks_of(utc) / 10000000 - 11644473600LL);
}

// What the system holds as creation and access times depends on the file
// system (under Wine on Linux neither is kept as set): the record must
// match them as the DOS words hold them, within the two seconds that the
// access time may move while the test looks.
void expect_other_times(const brt_stat &st, const char *path) {
    FILETIME c, a, w;
    // Access 0 asks for the file's metadata only, and the sharing flags let other handles stay
    // open.
    HANDLE f = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           0, nullptr);
    GetFileTime(f, &c, &a, &w);
    CloseHandle(f);
    EXPECT_EQ(st.st_ctime, dos_view(c));
    EXPECT_NEAR(st.st_atime, dos_view(a), 2);
}

// Last-write times come back as the local DOS words hold them: rounded
// down to even seconds.
TEST(Stat, TimesAndUtime) {
    scratch_file f("times");
    put_file(f.path, "data");
    set_times(f.c_str(), 900000000, 1000000001, 1000000001);
    brt_stat st;
    int we;
    ASSERT_EQ(stat_both(f.path, &st, &we), 0);
    EXPECT_EQ(st.st_mtime, 1000000000);
    EXPECT_EQ(st.st_extra_time, 1000000000);
    expect_other_times(st, f.c_str());

    brt::utimbuf times{1100000000, 1200000001};
    ASSERT_EQ(utime_(f.c_str(), &times), 0);
    FILETIME created, written = file_times(f.c_str(), &created);
    // The file itself must keep the odd second; only the record read back afterwards shows
    // 1200000000.
    EXPECT_EQ(ticks_of(written), ticks_of(filetime_of(1200000001)));
    ASSERT_EQ(stat_both(f.path, &st, &we), 0);
    EXPECT_EQ(st.st_mtime, 1200000000);
    expect_other_times(st, f.c_str());

    // Wide form, and the null pointer meaning now, in whole seconds.
    times = {1300000000, 1300000000};
    ASSERT_EQ(_wutime_(widen(f.path).c_str(), &times), 0);
    ASSERT_EQ(stat_(f.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 1300000000);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ASSERT_EQ(_utime_(f.c_str(), nullptr), 0);
    written = file_times(f.c_str(), &created);
    EXPECT_EQ(ticks_of(written) % 10000000, 0);
    // Cutting to whole seconds can put the written time almost a second before now, hence the
    // 10000000 ticks allowed below. The upper limit leaves five seconds for a slow run.
    EXPECT_LE(ticks_of(now) - 10000000, ticks_of(written));
    EXPECT_LE(ticks_of(written), ticks_of(now) + 50000000);

    __set_errno_(0);
    EXPECT_EQ(utime_("t_missing.tmp", &times), -1);
    EXPECT_EQ(err(), B_ENOENT);
    EXPECT_EQ(*__get_doserrno_ptr_(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(utime_(nullptr, &times), -1);
    EXPECT_EQ(err(), B_EINVAL);
}

// The year from 1980 starts at bit 9, the month at bit 5 and the day at bit 0: 2001-09-09 is 21 <<
// 9 | 9 << 5 | 9 = 11049.
unsigned dos_date(int y, int m, int d) { return (unsigned)((y - 1980) << 9 | m << 5 | d); }
// Seconds are stored halved, so 1:46:40 is 1 << 11 | 46 << 5 | 20 = 3540.
unsigned dos_time(int h, int m, int s) { return (unsigned)(h << 11 | m << 5 | s / 2); }

long reference_time(unsigned date, unsigned time) {
    FILETIME local, utc;
    // -2 differs from the -1 that _d2ttime_ gives on failure, so two failures cannot pass as
    // agreement.
    if (!DosDateTimeToFileTime((WORD)date, (WORD)time, &local)) return -2;
    LocalFileTimeToFileTime(&local, &utc);
    return (long)(ticks_of(utc) / 10000000 - 11644473600LL);
}

TEST(DosWords, CalendarTimes) {
    struct { unsigned date, time; } valid[] = {
        {dos_date(1980, 1, 1), dos_time(0, 0, 0)},
        {dos_date(2000, 2, 29), dos_time(23, 59, 58)},
        {dos_date(2001, 9, 9), dos_time(1, 46, 40)},
        {dos_date(2037, 12, 31), dos_time(12, 0, 2)},
    };
    for (auto &c : valid)
        EXPECT_EQ(_d2ttime_(c.date, c.time), reference_time(c.date, c.time)) << c.date;

    // Fields past their range carry as in a broken-down time.
    struct { unsigned date, time, same_date, same_time; } carries[] = {
        {dos_date(1990, 0, 15), 0, dos_date(1989, 12, 15), 0},
        {dos_date(1990, 13, 1), 0, dos_date(1991, 1, 1), 0},
        {dos_date(2000, 3, 0), 0, dos_date(2000, 2, 29), 0},
        {dos_date(1999, 2, 30), 0, dos_date(1999, 3, 2), 0},
        {dos_date(1995, 6, 1), dos_time(10, 59, 60), dos_date(1995, 6, 1), dos_time(11, 0, 0)},
        {dos_date(1995, 6, 1), dos_time(24, 0, 0), dos_date(1995, 6, 2), dos_time(0, 0, 0)},
    };
    // The expected time comes from the equivalent valid date, since Win32 does not accept fields
    // out of range. Second 60 is stored as 30, so 10:59:60 must equal 11:00:00.
    for (auto &c : carries)
        EXPECT_EQ(_d2ttime_(c.date, c.time), reference_time(c.same_date, c.same_time)) << c.date;

    // Past 2038 a calendar time cannot hold the date.
    EXPECT_EQ(_d2ttime_(dos_date(2100, 1, 1), 0), -1);
}

TEST(Fstat, FilesPipesAndDevices) {
    scratch_file f("fstat");
    put_file(f.path, "12345678");
    set_times(f.c_str(), 900000000, 1000000001, 1000000001);
    // The permission bits follow the way the handle was opened, not the file's attributes: the
    // same writable file gives 0x124 for reading only and 0x092 for writing only.
    struct {
        int oflag;
        unsigned mode;
    } files[] = {{B_RDWR | B_BINARY, 0x81B6}, {B_RDONLY, 0x8124}, {B_WRONLY, 0x8092}};
    for (auto &c : files) {
        int h = open_(f.c_str(), c.oflag);
        ASSERT_GE(h, 0);
        brt_stat st;
        std::memset(&st, 0x5A, sizeof st);
        ASSERT_EQ(fstat_(h, &st), 0);
        EXPECT_EQ(st.st_mode, c.mode);
        EXPECT_EQ(st.st_size, 8);
        // Unlike a lookup by path, which gives 0 here, this field holds the handle number.
        EXPECT_EQ(st.st_ino, (unsigned)h);
        EXPECT_EQ(st.st_dev, 0);
        EXPECT_EQ(st.st_rdev, 0);
        EXPECT_EQ(st.st_nlink, 1);
        EXPECT_EQ(st.st_mtime, 1000000000);
        EXPECT_EQ(st.st_extra_time, 1000000000);
        expect_other_times(st, f.c_str());
        EXPECT_EQ(st.st_attributes, 0u);
        EXPECT_EQ(st.st_short_name[0], 0);
        brt_wstat w;
        std::memset(&w, 0x5A, sizeof w);
        ASSERT_EQ(_wfstat_(h, &w), 0);
        // As in stat_both, the comparison stops before the access time, which may move between the
        // calls.
        EXPECT_EQ(std::memcmp(&w, &st, 26), 0);
        EXPECT_EQ(w.st_mtime, st.st_mtime);
        EXPECT_EQ(w.st_short_name[0], 0);
        close_(h);
    }

    HANDLE r, w;
    ASSERT_TRUE(CreatePipe(&r, &w, nullptr, 0));
    DWORD n;
    // Three bytes wait in the pipe, yet its size must be reported as 0.
    WriteFile(w, "abc", 3, &n, nullptr);
    // From here r belongs to pipe_h and is closed through it; only w is closed directly.
    int pipe_h = _open_osfhandle_((long)r, B_RDONLY);
    int nul_h = open_("nul", B_RDWR);
    for (int h : {pipe_h, nul_h}) {
        ASSERT_GE(h, 0);
        brt_stat st;
        std::memset(&st, 0x5A, sizeof st);
        ASSERT_EQ(_fstat_(h, &st), 0);
        // Only the read bits are set, even for nul opened for reading and writing, whereas stat_
        // gives nul 0x21B6.
        EXPECT_EQ(st.st_mode, 0x2124) << h;
        EXPECT_EQ(st.st_size, 0);
        EXPECT_EQ(st.st_dev, 1);
        EXPECT_EQ(st.st_rdev, 1);
        EXPECT_EQ(st.st_mtime | st.st_atime | st.st_ctime | st.st_extra_time, 0);
        close_(h);
    }
    CloseHandle(w);

    brt_stat st;
    // The loop above closed pipe_h, so its number must now be refused like the two that were never
    // opened here.
    for (int h : {pipe_h, -1, 1000}) {
        __set_errno_(0);
        EXPECT_EQ(fstat_(h, &st), -1);
        EXPECT_EQ(err(), B_EBADF);
    }
}

}  // namespace
