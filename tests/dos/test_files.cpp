// DOS handles: create, raw write, commit, file times, reopening with each
// access and share mode, attributes, a full handle table, bad input.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "brt_core.h"
#include "brt_api.h"
#include "brt_io.h"
#include "scratch_files.h"

namespace {

// The library has its own error numbers. The Windows C runtime's <errno.h> has 9 for EBADF and 22
// for EINVAL, so its macros would not fit here.
constexpr int B_EBADF = 4, B_EINVAL = 9, B_EMFILE = 11;

TEST(DosFiles, CreateWriteRawCommitAndTimes) {
    scratch_file f("dos_raw");
    int h = -1;
    ASSERT_EQ(_dos_creat_(f.c_str(), 0, &h), 0u);
    unsigned done = 0;
    // The literal is split because a hex escape takes in every hex digit that follows: "\x1ac"
    // would swallow the c. The text is five bytes: a, newline, b, Ctrl-Z, c.
    const char text[] = "a\nb\x1a" "c";
    EXPECT_EQ(_dos_write_(h, text, 5, &done), 0u);
    EXPECT_EQ(done, 5u);
    EXPECT_EQ(_dos_commit_(h), 0u);
    // 2021-07-04 13:45:30: date (41 << 9) | (7 << 5) | 4, time (13 << 11) | (45 << 5) | 15.
    const unsigned short date = (41 << 9) | (7 << 5) | 4, time = (13 << 11) | (45 << 5) | 15;
    // The times are set after the last write, because writing moves a file's last write time.
    EXPECT_EQ(_dos_setftime_(h, date, time), 0u);
    unsigned short d = 0, t = 0;
    EXPECT_EQ(_dos_getftime_(h, &d, &t), 0u);
    EXPECT_EQ(d, date);
    EXPECT_EQ(t, time);
    EXPECT_EQ(_dos_close_(h), 0u);

    // Last write and last access changed, creation left alone. (Checked
    // before anything reads the file, which may move its access time.)
    HANDLE w = CreateFileA(f.c_str(), 0, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME c, a, m, local;
    ASSERT_TRUE(GetFileTime(w, &c, &a, &m));
    CloseHandle(w);
    WORD wd, wt;
    // The file system keeps times in UTC while the DOS pair is local time, so the value is made
    // local before it is packed.
    FileTimeToLocalFileTime(&m, &local);
    FileTimeToDosDateTime(&local, &wd, &wt);
    EXPECT_EQ(wd, date);
    EXPECT_EQ(wt, time);
    FileTimeToLocalFileTime(&a, &local);
    FileTimeToDosDateTime(&local, &wd, &wt);
    // Only the date is compared for last access; FAT, for one, keeps that time to the day.
    EXPECT_EQ(wd, date) << "last access";
    EXPECT_EQ(file_bytes(f.path), std::string("a\nb\x1a" "c", 5)) << "no translation";

    // Raw reads see the bytes as they are, Ctrl-Z included.
    ASSERT_EQ(_dos_open_(f.c_str(), 0, &h), 0u);
    char back[8] = {};
    // Eight bytes are asked for and five come back: a short count at the end of the file is no
    // error. A text mode read would stop at the Ctrl-Z, after three.
    EXPECT_EQ(_dos_read_(h, back, 8, &done), 0u);
    EXPECT_EQ(done, 5u);
    EXPECT_EQ(std::string(back, 5), std::string(text, 5));
    _dos_close_(h);
}

TEST(DosFiles, EachAccessAndShareMode) {
    scratch_file f("dos_modes");
    put_file(f.path, "data");
    // Mode 5 has to read and not write, so taking just the low two bits would fail this row: 5 & 3
    // is 1, which is writing.
    struct { unsigned mode; bool reads, writes; } access[] = {
        {0, true, false}, {1, false, true}, {2, true, true}, {5, true, false},
    };
    for (auto c : access) {
        int h = -1;
        ASSERT_EQ(_dos_open_(f.c_str(), c.mode, &h), 0u) << c.mode;
        char b[4];
        unsigned done;
        // The open succeeds in every row; a missing access right shows up only when the read or
        // the write is tried.
        EXPECT_EQ(_dos_read_(h, b, 4, &done) == 0, c.reads) << c.mode;
        EXPECT_EQ(_dos_write_(h, "x", 1, &done) == 0, c.writes) << c.mode;
        _dos_close_(h);
    }
    // Share modes: a second open for reading and for writing while the
    // first holds the file.
    struct { unsigned share; bool second_read, second_write; } shares[] = {
        {0x10, false, false}, {0x20, true, false}, {0x30, false, true}, {0x40, true, true},
    };
    for (auto c : shares) {
        int h = -1, g = -1;
        // The first handle both reads and writes (2). The opens that follow pass 0x40, which
        // denies nothing; a stricter share mode would clash with the first handle's own access and
        // fail whatever c.share allows.
        ASSERT_EQ(_dos_open_(f.c_str(), c.share | 2, &h), 0u) << c.share;
        bool r = _dos_open_(f.c_str(), 0x40, &g) == 0;
        // The reader is closed before the writer is tried, so each open is judged against the
        // first handle alone.
        if (r) _dos_close_(g);
        bool w = _dos_open_(f.c_str(), 0x40 | 1, &g) == 0;
        if (w) _dos_close_(g);
        EXPECT_EQ(r, c.second_read) << std::hex << c.share;
        EXPECT_EQ(w, c.second_write) << std::hex << c.share;
        _dos_close_(h);
    }
    int h;
    EXPECT_EQ(_dos_open_(f.c_str(), 0x70, &h), static_cast<unsigned>(-1)) << "no such share mode";
    EXPECT_EQ(brt_errno(), B_EINVAL);
}

TEST(DosFiles, CreatNewRefusesAnExistingFileWithTheSystemsCode) {
    scratch_file f("dos_new");
    int h = -1;
    ASSERT_EQ(_dos_creatnew_(f.c_str(), 0, &h), 0u);
    _dos_close_(h);
    // A value no call would store, so that the check below can tell an untouched h from a written
    // one.
    h = -7;
    EXPECT_EQ(_dos_creatnew_(f.c_str(), 0, &h), 80u) << "ERROR_FILE_EXISTS, not -1";
    EXPECT_EQ(brt_doserrno(), 80);
    EXPECT_EQ(h, -7) << "no handle stored";
    // A read-only creation gives a handle that cannot write.
    scratch_file g("dos_ro");
    // Attribute 0x01 counts from the start: even the handle that created the file is refused the
    // write.
    ASSERT_EQ(_dos_creat_(g.c_str(), 0x01, &h), 0u);
    unsigned done;
    EXPECT_NE(_dos_write_(h, "x", 1, &done), 0u);
    _dos_close_(h);
    unsigned attr = 0;
    EXPECT_EQ(_dos_getfileattr_(g.c_str(), &attr), 0u);
    EXPECT_EQ(attr & 0x01, 0x01u);
}

TEST(DosFiles, AttributesSetAndRead) {
    scratch_file f("dos_attr");
    put_file(f.path, "");
    // The read-only, hidden and system bits as set; 0 sets "normal". (The
    // archive bit is the file system's business.)
    struct { unsigned set, want; } cases[] = {
        {0x01, 0x01}, {0x21, 0x01}, {0x02, 0x02}, {0x03, 0x03}, {0, 0},
    };
    for (auto c : cases) {
        EXPECT_EQ(_dos_setfileattr_(f.c_str(), c.set), 0u) << c.set;
        unsigned attr = 0;
        EXPECT_EQ(_dos_getfileattr_(f.c_str(), &attr), 0u);
        // The mask 0x07 drops the archive bit, so 0x21 is expected back as 0x01, and whatever is
        // reported for a file set to 0 must have none of the three low bits.
        EXPECT_EQ(attr & 0x07, c.want) << c.set;
        EXPECT_EQ(attr, GetFileAttributesA(f.c_str())) << "the full attribute word";
    }
    unsigned attr = 12345;
    EXPECT_EQ(_dos_getfileattr_("t_no_such_file.tmp", &attr), static_cast<unsigned>(-1));
    EXPECT_EQ(brt_doserrno(), 2);
    EXPECT_EQ(attr, 12345u);
}

TEST(DosFiles, FullTableGivesEmfile) {
    scratch_file f("dos_full");
    put_file(f.path, "x");
    std::vector<int> open;
    int h;
    unsigned r = 0;
    while (open.size() < 5000 && (r = _dos_open_(f.c_str(), 0x40, &h)) == 0) open.push_back(h);
    // The 5000 bounds the loop if the table never fills. Sharing everything (0x40) lets one file
    // be opened again and again, so the failure comes from the table and not from a share clash.
    EXPECT_EQ(r, static_cast<unsigned>(-1));
    EXPECT_EQ(brt_errno(), B_EMFILE);
    // With no slot free the creation has to fail before it reaches the disk, which the attribute
    // query below confirms.
    EXPECT_EQ(_dos_creat_("t_dos_never.tmp", 0, &h), static_cast<unsigned>(-1));
    EXPECT_EQ(brt_errno(), B_EMFILE);
    EXPECT_EQ(GetFileAttributesA("t_dos_never.tmp"), INVALID_FILE_ATTRIBUTES) << "nothing created";
    ASSERT_FALSE(open.empty());
    _dos_close_(open.back());
    open.pop_back();
    EXPECT_EQ(_dos_open_(f.c_str(), 0x40, &h), 0u) << "a free slot again";
    // The new handle joins the list so that the last loop closes it with the others.
    open.push_back(h);
    for (int x : open) _dos_close_(x);
}

TEST(DosFiles, BadHandlesAndNullPointers) {
    unsigned done = 77;
    char b[4];
    // One negative number and two that this test never opened.
    for (int bad : {-1, 3000, 1500}) {
        EXPECT_EQ(_dos_read_(bad, b, 4, &done), static_cast<unsigned>(-1)) << bad;
        EXPECT_EQ(brt_errno(), B_EBADF) << bad;
        EXPECT_EQ(_dos_write_(bad, b, 4, &done), static_cast<unsigned>(-1)) << bad;
        unsigned short d, t;
        EXPECT_EQ(_dos_getftime_(bad, &d, &t), static_cast<unsigned>(-1)) << bad;
        EXPECT_EQ(_dos_setftime_(bad, 0x21, 0), static_cast<unsigned>(-1)) << bad;
        EXPECT_EQ(_dos_commit_(bad), static_cast<unsigned>(-1)) << bad;
        EXPECT_EQ(_dos_close_(bad), static_cast<unsigned>(-1)) << bad;
    }
    int h;
    EXPECT_EQ(_dos_open_(nullptr, 0, &h), static_cast<unsigned>(-1));
    EXPECT_EQ(_dos_open_("x", 0, nullptr), static_cast<unsigned>(-1));
    EXPECT_EQ(_dos_creat_(nullptr, 0, &h), static_cast<unsigned>(-1));
    // Handle 0 with a null count pointer: here the pointer is what is wrong, so the error is
    // B_EINVAL and not the B_EBADF that the loop above saw.
    EXPECT_EQ(_dos_read_(0, b, 4, nullptr), static_cast<unsigned>(-1));
    EXPECT_EQ(_dos_getfileattr_(nullptr, &done), static_cast<unsigned>(-1));
    EXPECT_EQ(brt_errno(), B_EINVAL);
}

}  // namespace
