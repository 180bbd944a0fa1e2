// Duplicating, adopting and looking up handles, and the handle layer's
// answers to bad input: clear errors, and nothing leaked.
#include <gtest/gtest.h>
#include <windows.h>
#include <functional>
#include <string>
#include <vector>
#include "brt_core.h"
#include "brt_io.h"
#include "brt_stdio.h"
#include "scratch_files.h"

namespace {

// Checks how handle numbers are copied, adopted, looked up and freed, and that calls given bad
// input fail without side effects. A test opens scratch files through the layer, makes the call,
// and judges it by the return value, the error cells, the bytes on disk and what the process still
// holds open. For the last of these, table_view() or process_handle_count() is read before the
// call and again after it, so nothing else may open or close a handle in between.
const int RW = B_PERM_READ | B_PERM_WRITE;

// Gives -1 when the call fails, so a closed or out-of-range number can be compared like a flag
// word. A failing lookup also sets brt_errno(), so call this before clearing that cell or after
// checking it.
int mode_word(int h) {
    int m = -1;
    return __plusplus_fstat_(h, &m) == 0 ? m : -1;
}

// What a test can see of the handle table: each slot's Win32 handle and
// the flags the stream-library view reports.
std::vector<long> table_view() {
    std::vector<long> v;
    int size = _grow_handles_(0);
    v.push_back(size);
    // Goes four numbers past the end so that lookups outside the table are compared too. A table
    // of 20 slots gives 1 + 24 * 2 = 49 entries, and any change of size, Win32 handle or flags
    // makes two views unequal.
    for (int h = 0; h < size + 4; ++h) {
        v.push_back(_os_handle_(h));
        v.push_back(mode_word(h));
    }
    return v;
}

TEST(Dup, TheCopySharesThePositionAndTheFlags) {
    scratch_file f("dup");
    int h = sopen_(f.c_str(), B_RDWR | B_CREAT | B_TEXT | B_APPEND, B_SH_DENYNO, RW);
    int d = dup_(h);
    int d2 = _dup_(h);
    ASSERT_GE(d, 0);
    EXPECT_NE(d, h);
    EXPECT_NE(d2, d);
    EXPECT_NE(_os_handle_(d), _os_handle_(h));
    EXPECT_EQ(mode_word(d), mode_word(h));
    EXPECT_EQ(write_(d, "a\n", 2), 2);  // text and append, as h
    // The write counts the caller's 2 bytes, but text mode puts "a\r\n" on disk. Duplicated Win32
    // handles share one file pointer, so h stands at 3 although the write went through d.
    EXPECT_EQ(tell_(h), 3);
    EXPECT_EQ(close_(h), 0);
    EXPECT_EQ(write_(d2, "b", 1), 1) << "the copies outlive the original";
    close_(d);
    close_(d2);
    EXPECT_EQ(file_bytes(f.path), "a\r\nb");
}

TEST(Dup2, OntoItselfOntoAnOpenHandleAndOntoAFreeNumber) {
    scratch_file a("dup2_a"), b("dup2_b");
    int ha = sopen_(a.c_str(), B_RDWR | B_CREAT | B_BINARY, B_SH_DENYNO, RW);
    int hb = sopen_(b.c_str(), B_RDWR | B_CREAT | B_BINARY, B_SH_DENYNO, RW);
    // Copying a handle onto itself gives back its number, while a copy onto another number gives
    // 0.
    EXPECT_EQ(dup2_(ha, ha), ha);
    // dup2 adds one Win32 duplicate and closes the one that hb held, so the count must come out
    // even: +1 - 1 = 0.
    DWORD before = process_handle_count();
    EXPECT_EQ(dup2_(ha, hb), 0);
    EXPECT_EQ(process_handle_count(), before) << "the old hb was closed";
    EXPECT_EQ(write_(hb, "1", 1), 1);
    EXPECT_EQ(file_bytes(a.path), "1");
    EXPECT_EQ(file_bytes(b.path), "");
    // A number beyond every slot in use.
    int high = _grow_handles_(0) - 1;
    EXPECT_EQ(dup2_(ha, high), 0);
    // The "1" written through hb moved the pointer that all three copies share. This byte
    // therefore lands at offset 1 without append mode, and the file becomes "12".
    EXPECT_EQ(write_(high, "2", 1), 1);
    EXPECT_EQ(file_bytes(a.path), "12");
    for (int h : {ha, hb, high}) EXPECT_EQ(close_(h), 0);
}

TEST(Adopt, OpenOsfhandleUnderThreeNamesAndTheLookups) {
    scratch_file f("adopt");
    HANDLE os = CreateFileA(f.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                            CREATE_ALWAYS, 0, nullptr);
    // From here the number owns the Win32 handle: close_(h) closes os as well, so the test must
    // not call CloseHandle on it.
    int h = _open_osfhandle_((long)os, B_RDWR | B_BINARY | B_APPEND);
    ASSERT_GE(h, 0);
    EXPECT_EQ(_get_osfhandle_(h), (long)os);
    EXPECT_EQ(_os_handle_(h), (long)os);
    // Read and write give 0x03, append 0x08 and binary 0x100, together 0x10B.
    EXPECT_EQ(mode_word(h), 0x03 | 0x08 | 0x100);
    EXPECT_EQ(close_(h), 0);
    brt_errno() = 0;
    EXPECT_EQ(_get_osfhandle_(h), -1) << "a closed handle";
    EXPECT_EQ(brt_errno(), B_EBADF);

    // The three functions have one signature, so a single loop covers them. The flags come from
    // the mode argument and not from the Win32 handle: the second row is marked write-only
    // although its handle was opened with GENERIC_READ. Without a binary flag the text bit 0x80 is
    // set.
    struct Case { int (*fn)(long, int); int mode, word; } cases[] = {
        {_open_osfhandle_, B_RDONLY, 0x01 | 0x80},
        {_hdopen_, B_WRONLY, 0x02 | 0x80},
        {_dopen_, 3, 0x80},  // neither readable nor writable
    };
    for (const Case &c : cases) {
        HANDLE o = CreateFileA(f.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        int k = c.fn((long)o, c.mode);
        EXPECT_EQ(mode_word(k), c.word);
        EXPECT_EQ(close_(k), 0);
    }
    brt_errno() = 0;
    EXPECT_EQ(_open_osfhandle_(-1, B_RDONLY), -1);
    EXPECT_EQ(brt_errno(), 0) << "an invalid Win32 handle sets no errno";
    EXPECT_EQ(_os_handle_(-1), -1);
    // A number past the table gives 0, the same answer as a closed slot, while -1 gives -1.
    EXPECT_EQ(_os_handle_(100000), 0);
}

TEST(Fileno, ReadsTheHandleFieldOfTheStreamRecord) {
    unsigned char record[26] = {};
    // The other bytes stay zero, so the little-endian field starting at offset 16 reads as 7.
    record[16] = 7;  // cur, count, link, flags, then the handle
    EXPECT_EQ(fileno_(reinterpret_cast<BFILE *>(record)), 7);
}

TEST(Isatty, FilesAndPipesAreNoTerminalsNorAreClosedHandles) {
    scratch_file f("tty");
    int h = open_(f.c_str(), B_RDWR | B_CREAT, RW);
    EXPECT_EQ(isatty_(h), 0);
    close_(h);
    EXPECT_EQ(isatty_(h), 0);
    EXPECT_EQ(isatty_(-1), 0);
    HANDLE r, w;
    CreatePipe(&r, &w, nullptr, 0);
    // Only the read end is adopted, so close_(p) closes r, while w still needs its own
    // CloseHandle.
    int p = _open_osfhandle_((long)r, B_RDONLY);
    EXPECT_EQ(isatty_(p), 0);
    close_(p);
    CloseHandle(w);
}

// Every call that takes a handle number fails with EBADF for closed,
// negative and huge numbers, and changes nothing.
TEST(BadInput, HandleNumbersThatNameNoOpenHandle) {
    scratch_file f("bad");
    int closed = open_(f.c_str(), B_RDWR | B_CREAT, RW);
    ASSERT_GE(closed, 0);
    ASSERT_EQ(close_(closed), 0);
    char buf[4] = {};
    int m;
    // Apart from the handle number, the arguments are usable, so EBADF can only come from the
    // number. "write 0" shows that the handle is checked even when there is nothing to write, and
    // "dup2 from" aims at 19, which lies inside a table of at least 20 slots.
    const std::pair<const char *, std::function<long(int)>> calls[] = {
        {"read", [&](int h) { return read_(h, buf, 4); }},
        {"write", [&](int h) { return write_(h, "x", 1); }},
        {"write 0", [&](int h) { return write_(h, "", 0); }},
        {"close", [](int h) { return close_(h); }},
        {"dup", [](int h) { return dup_(h); }},
        {"dup2 from", [](int h) { return dup2_(h, 19); }},
        {"lseek", [](int h) { return lseek_(h, 1, SEEK_SET); }},
        {"tell", [](int h) { return tell_(h); }},
        {"filelength", [](int h) { return filelength_(h); }},
        {"eof", [](int h) { return eof_(h); }},
        {"chsize", [](int h) { return chsize_(h, 10); }},
        {"lock", [](int h) { return lock_(h, 0, 1); }},
        {"unlock", [](int h) { return unlock_(h, 0, 1); }},
        {"locking", [](int h) { return locking_(h, B_LK_NBLCK, 1); }},
        {"setmode", [](int h) { return setmode_(h, B_BINARY); }},
        {"_get_osfhandle", [](int h) { return _get_osfhandle_(h); }},
        {"__plusplus_fstat", [&](int h) { return __plusplus_fstat_(h, &m); }},
    };
    for (int h : {closed, -1, -7, 1 << 20, 0x7FFFFFFF}) {
        for (const auto &[name, call] : calls) {
            // The order matters: table_view() looks up closed slots and so leaves EBADF in
            // brt_errno() itself. The cell is cleared after this snapshot and checked before the
            // next one, otherwise a call that set no error would still pass.
            std::vector<long> table = table_view();
            DWORD handles = process_handle_count();
            brt_errno() = 0;
            EXPECT_EQ(call(h), -1) << name << " of " << h;
            EXPECT_EQ(brt_errno(), B_EBADF) << name << " of " << h;
            EXPECT_EQ(table_view(), table) << name << " of " << h;
            EXPECT_EQ(process_handle_count(), handles) << name << " of " << h;
        }
    }
    // dup2 onto a number outside the table.
    int h = open_(f.c_str(), B_RDWR, RW);
    // The source is open here, so only the target is at fault. _grow_handles_(0) is a count and
    // numbers start at 0, which makes it the first number past the last slot.
    for (int target : {-1, _grow_handles_(0), 1 << 20}) {
        DWORD handles = process_handle_count();
        EXPECT_EQ(dup2_(h, target), -1);
        EXPECT_EQ(brt_errno(), B_EBADF);
        EXPECT_EQ(process_handle_count(), handles);
    }
    close_(h);
}

TEST(BadInput, BadModesAndMissingFilesLeakNothing) {
    scratch_file f("bad_modes");
    put_file(f.path, "abc");
    int h = sopen_(f.c_str(), B_RDWR | B_BINARY, B_SH_DENYNO);
    ASSERT_GE(h, 0);
    int ht = sopen_(f.c_str(), B_RDWR | B_TEXT, B_SH_DENYNO);
    int pp_mode = 0;
    // Each row holds a name, the call, the expected errno and the expected doserrno. An errno of
    // -2 and a doserrno of 0 mean that the cell is not checked. Text mode has its own null write,
    // made through ht, because it translates the buffer first.
    const std::tuple<const char *, std::function<long()>, int, int> calls[] = {
        {"setmode 0x300", [&] { return setmode_(h, 0x300); }, B_EINVAL, 0},
        {"setmode 0", [&] { return setmode_(h, 0); }, B_EINVAL, 0},
        {"lseek whence 3", [&] { return lseek_(h, 0, 3); }, B_EINVAL, 0},
        {"lseek whence -1", [&] { return lseek_(h, 5, -1); }, B_EINVAL, 0},
        {"chsize -5", [&] { return chsize_(h, -5); }, B_EINVAL, 0},
        {"read into null", [&] { return read_(h, nullptr, 10); }, B_EINVAL, 0},
        {"write from null", [&] { return write_(h, nullptr, 10); }, B_EINVAL, 0},
        {"text write from null", [&] { return write_(ht, nullptr, 10); }, B_EINVAL, 0},
        {"share 0x50", [&] { return sopen_(f.c_str(), B_RDONLY, 0x50); }, B_EINVAL, 0},
        {"null path", [&] { return open_(nullptr, B_RDONLY); }, B_EINVAL, 0},
        {"null wide path", [&] { return _wopen_(nullptr, B_RDONLY); }, B_EINVAL, 0},
        {"plusplus mode 0", [&] { return __plusplus_open_(f.c_str(), &pp_mode, 0); }, B_EINVAL, 0},
        {"missing file", [&] { return open_("io_missing.tmp", B_RDONLY); }, B_ENOENT, 2},
        {"missing for creat in missing dir", [&] { return creat_("io_nodir\\x.tmp", RW); }, B_ENOENT, 3},
        {"excl on existing", [&] { return open_(f.c_str(), B_RDWR | B_CREAT | B_EXCL, RW); }, -2, 80},
        {"share denied", [&] { return sopen_(f.c_str(), B_RDONLY, B_SH_DENYRW); }, -2, 0},
    };
    // The last case meets h's sharing: h allows everything, so it opens;
    // open a denying handle first to make it fail.
    int deny = sopen_(f.c_str(), B_RDONLY, B_SH_DENYNO);
    for (const auto &[name, call, err, doserr] : calls) {
        // The view includes the flags, so a refused setmode_ that had still switched between text
        // and binary would show up here.
        std::vector<long> table = table_view();
        DWORD handles = process_handle_count();
        brt_errno() = 0;
        brt_doserrno() = 0;
        long r = call();
        if (std::string(name) == "share denied") {
            // Denying reads to others fails while h and deny are open.
            EXPECT_EQ(r, -1);
            EXPECT_EQ(brt_doserrno(), ERROR_SHARING_VIOLATION);
        } else {
            EXPECT_EQ(r, -1) << name;
            if (err != -2) EXPECT_EQ(brt_errno(), err) << name;
            if (doserr) EXPECT_EQ(brt_doserrno(), doserr) << name;
        }
        EXPECT_EQ(table_view(), table) << name;
        EXPECT_EQ(process_handle_count(), handles) << name;
    }
    close_(deny);
    close_(ht);
    close_(h);
    EXPECT_EQ(file_bytes(f.path), "abc");
}

TEST(Close, TheNumberIsFreedAndReusedButTheWin32HandleIsGone) {
    scratch_file f("close");
    DWORD handles = process_handle_count();
    int h = open_(f.c_str(), B_RDWR | B_CREAT, RW);
    EXPECT_EQ(process_handle_count(), handles + 1);
    EXPECT_EQ(close_(h), 0);
    EXPECT_EQ(process_handle_count(), handles);
    EXPECT_EQ(_os_handle_(h), 0);
    int again = open_(f.c_str(), B_RDWR);
    EXPECT_EQ(again, h) << "the lowest free number";
    close_(again);
}

// Two threads copying each of two handles onto the other: each dup2
// holds both handles' locks, and a fixed order keeps them from waiting on
// each other for ever.
struct crossed_copies {
    // Each thread gets its own struct, so failures needs no lock. The test reads the counters only
    // after both threads have ended.
    int from, onto, rounds, failures;
};

unsigned __stdcall copy_rounds(void *arg) {
    auto *c = static_cast<crossed_copies *>(arg);
    for (int i = 0; i < c->rounds; ++i)
        if (dup2_(c->from, c->onto) != 0) ++c->failures;
    return 0;
}

TEST(Dup2, CrossedCopiesOnTwoThreadsDoNotDeadlock) {
    scratch_file a("dup2_x"), b("dup2_y");
    int ha = sopen_(a.c_str(), B_RDWR | B_CREAT, B_SH_DENYNO, RW);
    int hb = sopen_(b.c_str(), B_RDWR | B_CREAT, B_SH_DENYNO, RW);
    ASSERT_GE(ha, 0);
    ASSERT_GE(hb, 0);
    // The low four bits pick the lock: 3 and 4 use different ones, but 3 and 19 both give 3. With
    // a single lock, the order of taking two would not be tested.
    ASSERT_NE(ha & 15, hb & 15) << "the two numbers must use different locks";
    crossed_copies one{ha, hb, 3000, 0}, two{hb, ha, 3000, 0};
    HANDLE threads[2];
    threads[0] = reinterpret_cast<HANDLE>(_beginthreadex_(nullptr, 0, copy_rounds, &one, 0, nullptr));
    threads[1] = reinterpret_cast<HANDLE>(_beginthreadex_(nullptr, 0, copy_rounds, &two, 0, nullptr));
    ASSERT_TRUE(threads[0] && threads[1]);
    // The threads point at one and two in this stack frame, so the test cannot simply return while
    // they run. After 60 seconds it records the failure and ends the whole process.
    if (WaitForMultipleObjects(2, threads, TRUE, 60000) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the two threads are stuck in dup2";
        TerminateProcess(GetCurrentProcess(), 3);
    }
    CloseHandle(threads[0]);
    CloseHandle(threads[1]);
    EXPECT_EQ(one.failures + two.failures, 0);
    EXPECT_GE(_os_handle_(ha), 0);
    EXPECT_GE(_os_handle_(hb), 0);
    close_(ha);
    close_(hb);
}

}  // namespace
