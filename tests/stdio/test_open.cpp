// Opening and closing streams: mode strings, the stream table, adopting
// and reopening, buffer control and temporary files.
#include <gtest/gtest.h>
#include <windows.h>
#include <set>
#include <string>
#include <vector>
#include "brt_core.h"
#include "brt_io.h"
#include "brt_env.h"
#include "brt_stdio.h"
#include "scratch_files.h"

namespace {

int err() { return *__get_errno_ptr_(); }

// The flag bits that a mode string decides. Masking with them lets a test compare access,
// translation and append while ignoring the bits that describe the buffer.
constexpr unsigned MODE_BITS = S_READ | S_WRITE | S_BINARY | S_APPEND;

// The first character, in either case, picks the access; the next two may add '+' and 'b' or 't'
// in either order. An unknown character ends the scan: "r+x" keeps its '+', but "rx+" opens for
// reading only. Without 'b' or 't' the translation comes from brt_fmode, which is why "r" appears
// with both defaults.
TEST(ModeStrings, BitsFollowTheFirstThreeCharacters) {
    struct Case {
        const char *mode;
        int fmode;
        unsigned bits;  // 0: refused with EINVAL
    } cases[] = {
        {"r", B_TEXT, S_READ},
        {"R", B_TEXT, S_READ},
        {"rb", B_TEXT, S_READ | S_BINARY},
        {"rt", B_BINARY, S_READ},
        {"r", B_BINARY, S_READ | S_BINARY},
        {"rb+", B_TEXT, S_READ | S_WRITE | S_BINARY},
        {"r+b", B_TEXT, S_READ | S_WRITE | S_BINARY},
        {"rt+", B_BINARY, S_READ | S_WRITE},
        {"r+t", B_BINARY, S_READ | S_WRITE},
        {"r+x", B_TEXT, S_READ | S_WRITE},
        {"r+x", B_BINARY, S_READ | S_WRITE | S_BINARY},
        {"rx+", B_TEXT, S_READ},
        {"w", B_TEXT, S_WRITE},
        {"W+", B_TEXT, S_READ | S_WRITE},
        {"wb", B_TEXT, S_WRITE | S_BINARY},
        {"a", B_TEXT, S_WRITE | S_APPEND},
        {"a+", B_TEXT, S_READ | S_WRITE | S_APPEND},
        {"ab+", B_TEXT, S_READ | S_WRITE | S_APPEND | S_BINARY},
        {"x", B_TEXT, 0},
        {"", B_TEXT, 0},
        {"+r", B_TEXT, 0},
    };
    scratch_file f("modes");
    int saved = brt_fmode;
    for (const Case &c : cases) {
        // The contents are put back for each row, because a "w" row leaves the file empty.
        put_file(f.path, "data");
        brt_fmode = c.fmode;
        __set_errno_(0);
        BFILE *fp = fopen_(f.c_str(), c.mode);
        // The default goes back before anything is checked. A failing ASSERT returns from the test
        // at once and would otherwise leave the changed mode to later tests.
        brt_fmode = saved;
        if (!c.bits) {
            EXPECT_EQ(fp, nullptr) << c.mode;
            EXPECT_EQ(err(), B_EINVAL) << c.mode;
            continue;
        }
        ASSERT_NE(fp, nullptr) << c.mode;
        EXPECT_EQ(fp->flags & MODE_BITS, c.bits) << c.mode;
        // Opening alone allocates no buffer, so S_OWNBUF is still clear here.
        EXPECT_EQ(fp->flags & (S_EOF | S_ERR | S_DIRTY | S_OWNBUF), 0u) << c.mode;
        EXPECT_EQ(fclose_(fp), 0);
        // "w" truncates; "r" and "a" keep what was there.
        EXPECT_EQ(file_bytes(f.path), (c.mode[0] | 0x20) == 'w' ? "" : "data") << c.mode;
    }
    EXPECT_EQ(fopen_(f.c_str(), nullptr), nullptr);
    EXPECT_EQ(err(), B_EINVAL);
}

TEST(Open, AccessOfTheHandleMatchesTheMode) {
    scratch_file f("access");
    put_file(f.path, "abc");
    BFILE *r = fopen_(f.c_str(), "r");
    ASSERT_NE(r, nullptr);
    // This goes straight to the handle, so its failure shows that the file itself was opened
    // read-only, not just that the stream's flags forbid writing.
    EXPECT_EQ(write_(r->handle, "x", 1), -1);
    EXPECT_EQ(fputc_('x', r), -1);
    EXPECT_EQ(err(), B_EBADF);
    EXPECT_NE(ferror_(r), 0);
    fclose_(r);

    BFILE *w = fopen_(f.c_str(), "wb");
    ASSERT_NE(w, nullptr);
    char c;
    EXPECT_EQ(read_(w->handle, &c, 1), -1);
    EXPECT_EQ(fgetc_(w), -1);
    EXPECT_EQ(err(), B_EBADF);
    EXPECT_EQ(ferror_(w), (int)S_ERR);
    fclose_(w);

    // "a+" starts at the end and writes there even after a seek back.
    put_file(f.path, "12345");
    BFILE *a = fopen_(f.c_str(), "ab+");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(ftell_(a), 5);
    EXPECT_EQ(fseek_(a, 0, 0), 0);
    EXPECT_EQ(fgetc_(a), '1');
    // An update stream needs a positioning call between reading and writing. This one stays at
    // position 1, so the "xy" that lands after the 5 shows that appending ignores the position.
    EXPECT_EQ(fseek_(a, 0, 1), 0);
    EXPECT_EQ(fputs_("xy", a), 2);
    EXPECT_EQ(ftell_(a), 7);  // the pending output went to the end first
    fclose_(a);
    EXPECT_EQ(file_bytes(f.path), "12345xy");
}

TEST(Open, FailuresReportTheirErrorAndGiveTheRecordBack) {
    scratch_file f("missing");
    // Notes which record a plain open takes, so that the end of the test can tell whether the
    // failed opens in between kept one.
    BFILE *first = fopen_(f.c_str(), "w");
    ASSERT_NE(first, nullptr);
    fclose_(first);
    f.remove();
    EXPECT_EQ(fopen_(f.c_str(), "r"), nullptr);
    EXPECT_EQ(err(), B_ENOENT);
    EXPECT_EQ(fopen_(nullptr, "r"), nullptr);
    EXPECT_EQ(err(), B_EINVAL);
    EXPECT_EQ(_fsopen_(f.c_str(), "w", 0x70), nullptr);
    EXPECT_EQ(err(), B_EINVAL);
    // The record given back by the failures is the one taken next.
    BFILE *again = fopen_(f.c_str(), "w");
    EXPECT_EQ(again, first);
    EXPECT_EQ(fclose_(again), 0);
    // The record can still be examined after its close, so a second close is detected and returns
    // -1.
    EXPECT_EQ(fclose_(again), -1);
    EXPECT_EQ(fclose_(nullptr), -1);
}

TEST(Open, WideNamesAndModes) {
    scratch_file f("wide");
    // Widening character by character is enough because the scratch name is plain ASCII.
    std::wstring name(f.path.begin(), f.path.end());
    BFILE *fp = _wfopen_(name.c_str(), L"wb");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(fp->flags & MODE_BITS, S_WRITE | S_BINARY);
    EXPECT_EQ(fwrite_("hi\n", 1, 3, fp), 3u);
    // The reopen also changes the translation: "hi\n" went out in binary as 3 bytes, while the
    // "t\n" that follows is text and becomes "t\r\n".
    EXPECT_EQ(_wfreopen_(name.c_str(), L"a", fp), fp);
    EXPECT_EQ(fputs_("t\n", fp), 2);
    fclose_(fp);
    EXPECT_EQ(file_bytes(f.path), "hi\nt\r\n");
    EXPECT_EQ(_ufopen_(name.c_str(), L"q"), nullptr);
    EXPECT_EQ(err(), B_EINVAL);
}

TEST(Open, SetmodeChangesTheStreamOnTheHandle) {
    scratch_file f("setmode");
    put_file(f.path, "a\r\n");
    BFILE *fp = fopen_(f.c_str(), "r");
    ASSERT_NE(fp, nullptr);
    // setmode_ returns the previous mode and also updates S_BINARY in the stream that uses the
    // handle. The '\r' read below would have been dropped in text mode.
    EXPECT_EQ(setmode_(fp->handle, B_BINARY), B_TEXT);
    EXPECT_NE(fp->flags & S_BINARY, 0u);
    EXPECT_EQ(fgetc_(fp), 'a');
    EXPECT_EQ(fgetc_(fp), '\r');
    EXPECT_EQ(setmode_(fp->handle, B_TEXT), B_BINARY);
    EXPECT_EQ(fp->flags & S_BINARY, 0u);
    fclose_(fp);
}

TEST(StreamTable, ClosedRecordsComeBackFirstAndTheTableGrowsFromTheHeap) {
    scratch_file f("many");
    // Forty streams need forty handles besides the standard ones, so the handle limit is raised
    // first; otherwise the opens could fail before the stream table had to grow.
    ASSERT_GE(_grow_handles_(64), 64);
    std::vector<BFILE *> open;
    for (int i = 0; i < 40; ++i) {
        // All the streams share one file. Denying nothing lets the opens coexist, and append mode
        // puts each stream's byte at the end instead of over another's.
        BFILE *fp = _fsopen_(f.c_str(), "ab", B_SH_DENYNO);
        ASSERT_NE(fp, nullptr) << i;
        open.push_back(fp);
    }
    std::set<BFILE *> distinct(open.begin(), open.end());
    EXPECT_EQ(distinct.size(), open.size());
    int in_table = 0;
    for (BFILE *fp : open) {
        // The fixed table has 20 records and the first 3 are the standard streams, so 17 of the 40
        // opens fit there. The other 23 must carry S_DYNAMIC.
        bool is_static = fp >= brt::__iob && fp < brt::__iob + 20;
        in_table += is_static;
        EXPECT_EQ((fp->flags & S_DYNAMIC) != 0, !is_static);
        if (is_static) EXPECT_GE(fp - brt::__iob, 3);
    }
    EXPECT_EQ(in_table, 17);  // every entry after the standard streams
    for (size_t i = 0; i < open.size(); ++i) {
        char c = char('A' + i);
        EXPECT_EQ(fwrite_(&c, 1, 1, open[i]), 1u);
    }
    // fcloseall closes what is open beyond the standard streams.
    EXPECT_EQ(fcloseall_(), 40);
    // Closed records keep their access bits; an open one keeps its handle.
    EXPECT_NE(_os_handle_(brt::__iob[1].handle), -1) << "standard output stays open";
    // Each stream held a single buffered byte, so 40 bytes in the file show that fcloseall_
    // flushed as well as closed.
    EXPECT_EQ(file_bytes(f.path).size(), 40u);
    // Closing reuses: most recently closed first.
    BFILE *a = fopen_(f.c_str(), "r");
    ASSERT_NE(a, nullptr);
    fclose_(a);
    EXPECT_EQ(fopen_(f.c_str(), "r"), a);
    fclose_(a);
    EXPECT_EQ(__get_std_stream_(1), &brt::__iob[1]);
    EXPECT_EQ(__get_std_stream_(3), &brt::__iob[3]);
    EXPECT_EQ(__get_std_stream_(4), nullptr);
}

TEST(Adopt, TheModeMustMatchTheHandle) {
    scratch_file f("adopt");
    put_file(f.path, "xyz");
    // Adopting a handle cannot widen what it allows. The access must be covered by the handle, 'b'
    // or text must agree with its translation, and 'a' must agree with B_APPEND in both
    // directions. A string that is no mode at all gives EINVAL instead of EACCES.
    struct Case {
        int oflag;
        const char *mode;
        int error;  // 0: adopted
    } cases[] = {
        {B_RDWR | B_TEXT, "wb", B_EACCES},
        {B_RDWR | B_TEXT, "r", 0},
        {B_RDWR | B_TEXT, "r+", 0},
        {B_RDWR | B_BINARY, "rb", 0},
        {B_RDWR | B_BINARY, "r", B_EACCES},
        {B_WRONLY | B_TEXT, "r", B_EACCES},
        {B_RDONLY | B_TEXT, "w", B_EACCES},
        {B_RDWR | B_TEXT | B_APPEND, "w", B_EACCES},
        {B_RDWR | B_TEXT | B_APPEND, "a+", 0},
        {B_RDWR | B_TEXT, "a", B_EACCES},
        {B_RDWR | B_TEXT, "z", B_EINVAL},
    };
    for (const Case &c : cases) {
        int h = sopen_(f.c_str(), c.oflag, B_SH_DENYNO);
        ASSERT_GE(h, 0);
        __set_errno_(0);
        BFILE *fp = fdopen_(h, c.mode);
        if (c.error) {
            EXPECT_EQ(fp, nullptr) << c.mode;
            EXPECT_EQ(err(), c.error) << c.mode;
            // A refused fdopen_ leaves the handle with the caller, who must close it. After a
            // successful one, fclose_ closes the handle too.
            close_(h);
            continue;
        }
        ASSERT_NE(fp, nullptr) << c.mode;
        EXPECT_EQ(fp->handle, h);
        // An append stream starts at the end of the file, so its first read finds nothing; the
        // others begin at the 'x'.
        EXPECT_EQ(fgetc_(fp), c.mode[0] == 'a' ? -1 : 'x') << c.mode;
        fclose_(fp);
    }
    // "r" over a read-write handle leaves the handle read-only.
    int h = sopen_(f.c_str(), B_RDWR | B_TEXT, B_SH_DENYNO);
    BFILE *fp = _fdopen_(h, "r");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(write_(h, "q", 1), -1);
    EXPECT_EQ(err(), B_EACCES);
    fclose_(fp);
    EXPECT_EQ(file_bytes(f.path), "xyz");
    EXPECT_EQ(fdopen_(-1, "r"), nullptr);
    EXPECT_EQ(err(), B_EBADF);
    EXPECT_EQ(fdopen_(h, "r"), nullptr);  // closed by fclose
    EXPECT_EQ(err(), B_EBADF);
    EXPECT_EQ(_wfdopen_(-1, L"r"), nullptr);
}

TEST(Reopen, TheRecordMovesToTheNewFile) {
    scratch_file one("reopen1"), two("reopen2");
    BFILE *fp = fopen_(one.c_str(), "w");
    ASSERT_NE(fp, nullptr);
    fputs_("first", fp);
    EXPECT_EQ(freopen_(two.c_str(), "w", fp), fp);
    EXPECT_EQ(file_bytes(one.path), "first");  // flushed and closed
    // The library's handle would block this deletion if it were still open. The deletion also sets
    // up the later reopen of the same name that must fail with ENOENT.
    EXPECT_TRUE(DeleteFileA(one.c_str()));
    fputs_("second\n", fp);
    fclose_(fp);
    EXPECT_EQ(file_bytes(two.path), "second\r\n");
    // A closed record can be reopened; a failed reopen closes it.
    EXPECT_EQ(freopen_(two.c_str(), "rb", fp), fp);
    EXPECT_EQ(fgetc_(fp), 's');
    EXPECT_EQ(freopen_(one.c_str(), "r", fp), nullptr);
    EXPECT_EQ(err(), B_ENOENT);
    EXPECT_EQ(fclose_(fp), -1);
    // The failed reopen released the record, so the next open is expected to pick up the same one.
    EXPECT_EQ(fopen_(two.c_str(), "r"), fp);
    fclose_(fp);
    // The flags make this look like an open stream, but the record lies outside the library's
    // table, so reopening it is refused with EBADF.
    brt::FILE stray{};
    stray.flags = S_READ;
    EXPECT_EQ(freopen_(two.c_str(), "r", &stray), nullptr);
    EXPECT_EQ(err(), B_EBADF);
    EXPECT_EQ(freopen_(two.c_str(), "k", fp), nullptr);
    EXPECT_EQ(err(), B_EINVAL);
}

TEST(SetVBuf, BadArgumentsAreRefused) {
    scratch_file f("setvbuf");
    BFILE *fp = _fsopen_(f.c_str(), "wb", B_SH_DENYNO);
    ASSERT_NE(fp, nullptr);
    char buf[64];
    // The first four rows are refused for an unknown mode, a zero size, a size above the signed
    // range, and mode 0. They run on the same stream as the last row, which must still succeed
    // after them.
    struct Case {
        char *buf;
        int mode;
        size_t size;
        int result;
    } cases[] = {
        {nullptr, 0x300, 100, -1}, {buf, S_IOFBF, 0, -1}, {nullptr, S_IOFBF, 0x80000000u, -1},
        {nullptr, 0, 10, -1},      {buf, S_IOFBF, sizeof buf, 0},
    };
    for (const Case &c : cases) EXPECT_EQ(setvbuf_(fp, c.buf, c.mode, c.size), c.result);
    // S_OWNBUF stays clear because the 64-byte array belongs to the caller. It has to outlive its
    // use by the stream.
    EXPECT_EQ(fp->flags & (S_IOFBF | S_IOLBF | S_IONBF | S_OWNBUF), S_IOFBF);
    EXPECT_EQ(fp->buffer_size, sizeof buf);
    std::string data(100, 'z');
    EXPECT_EQ(fwrite_(data.data(), 1, 10, fp), 10u);
    EXPECT_EQ(std::string(buf, 10), data.substr(0, 10));
    EXPECT_EQ(file_bytes(f.path), "");
    // Replacing the buffer later keeps what it held.
    EXPECT_EQ(setvbuf_(fp, nullptr, S_IOLBF, 0), 0);
    // The ten bytes were written out before the old buffer was given up. With a null pointer the
    // library allocates its own buffer, hence S_OWNBUF in the next check.
    EXPECT_EQ(file_bytes(f.path), data.substr(0, 10));
    EXPECT_EQ(fp->flags & (S_IOFBF | S_IOLBF | S_IONBF | S_OWNBUF), S_IOLBF | S_OWNBUF);
    EXPECT_EQ(fclose_(fp), 0);
}

TEST(TempFiles, EachHasItsOwnNameAndGoesAwayAtClose) {
    char dir[MAX_PATH];
    // TMP gets a full path, so the temporary files do not depend on the current directory.
    GetFullPathNameA("st_tempdir", sizeof dir, dir, nullptr);
    CreateDirectoryA(dir, nullptr);
    // putenv keeps the string itself.
    static std::string tmp_entry = std::string("TMP=") + dir;
    ASSERT_EQ(putenv_(tmp_entry.data()), 0);
    auto names = [&] {
        std::set<std::string> out;
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA((std::string(dir) + "\\*.tmp").c_str(), &fd);
        if (h == INVALID_HANDLE_VALUE) return out;
        do out.insert(fd.cFileName);
        while (FindNextFileA(h, &fd));
        FindClose(h);
        return out;
    };
    BFILE *a = tmpfile_();
    BFILE *b = tmpfile_();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->flags & (MODE_BITS | S_TMPFILE), S_READ | S_WRITE | S_BINARY | S_TMPFILE);
    std::set<std::string> both = names();
    ASSERT_EQ(both.size(), 2u);
    char expect[16];
    DWORD pid = GetCurrentProcessId();
    // The name starts with 't', four hex digits made by folding the process id, and '_'. An id of
    // 0x00021234 folds to 0x1234 | 0x0002 = 0x1236 and gives "t1236_". With two more characters
    // and ".tmp" that makes the 12 checked below.
    snprintf(expect, sizeof expect, "t%04lx_", (pid | pid >> 16) & 0xFFFF);
    for (const std::string &n : both) {
        EXPECT_EQ(n.substr(0, 6), expect);
        EXPECT_EQ(n.size(), 12u);
    }
    EXPECT_EQ(fputs_("one", a), 3);
    EXPECT_EQ(fseek_(a, 0, 0), 0);
    char buf[8] = {};
    EXPECT_EQ(fread_(buf, 1, 8, a), 3u);
    EXPECT_STREQ(buf, "one");
    EXPECT_EQ(fclose_(a), 0);
    EXPECT_EQ(names().size(), 1u);
    EXPECT_EQ(fclose_(b), 0);
    EXPECT_TRUE(names().empty());
    RemoveDirectoryA(dir);
}

}  // namespace
