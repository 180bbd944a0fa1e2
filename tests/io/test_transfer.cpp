// read and write with text-mode translation, positioning, and pipes.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <thread>
#include "brt_core.h"
#include "brt_io.h"
#include "scratch_files.h"

namespace {

// Opened so that the test can look at the file while the handle is open.
int open_existing(const scratch_file &f, int oflag) { return sopen_(f.c_str(), oflag, B_SH_DENYNO); }
// B_TRUNC empties the file on each call, so loops that reuse one scratch_file start every case
// from zero bytes. The caller adds B_TEXT or B_BINARY.
int open_new(const scratch_file &f, int oflag) {
    return sopen_(f.c_str(), oflag | B_CREAT | B_TRUNC, B_SH_DENYNO, B_PERM_READ | B_PERM_WRITE);
}

// Makes exactly one read_ call, so tests can tell what a single read delivers. A failure gives
// "<error>", which keeps it apart from the empty string of an end of file.
std::string read_once(int h, unsigned len) {
    std::string buf(len, '?');
    int n = read_(h, buf.data(), len);
    return n < 0 ? "<error>" : buf.substr(0, n);
}

// The bytes a text-mode write of s puts into the file.
std::string crlf(const std::string &s) {
    std::string out;
    // Each line feed gets its own carriage return, even after an existing one: "\r\n" becomes
    // "\r\r\n".
    for (char c : s) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

TEST(TextWrite, LineFeedsBecomeCrLfAndTheCallersCountComesBack) {
    // Line feeds where a translation buffer (512 or 8192 bytes) ends.
    std::string edge = std::string(511, 'a') + "\n" + std::string(600, 'b') + "\n\n";
    // In the file, 8191 letters and the inserted CR make exactly 8192 bytes, so the LF starts the
    // next block. That LF, 8190 letters and the next CR fill another 8192, which splits a second
    // pair the same way.
    std::string large_edge = std::string(8191, 'a') + "\n" + std::string(8190, 'b') + "\n\n";
    std::string mixed;
    // 7919 leaves remainder 2 modulo 13, so the product is divisible by 13 just when i is: a line
    // feed at 0, 13, 26 and so on, 385 in all. The file then holds 5385 bytes.
    for (int i = 0; i < 5000; ++i) mixed += (i * 7919) % 13 == 0 ? '\n' : char('a' + i % 26);
    const std::string cases[] = {"x\n", "\r\n", "no line end", "\n", "\n\n\n", edge, large_edge,
                                 mixed, std::string(9000, '\n'), "\r\r\n\r"};
    scratch_file f("text_write");
    for (const std::string &data : cases) {
        int h = open_(f.c_str(), B_WRONLY | B_CREAT | B_TRUNC | B_TEXT, B_PERM_READ | B_PERM_WRITE);
        ASSERT_GE(h, 0);
        // The result counts the caller's bytes, not the inserted ones: "x\n" returns 2 although
        // three bytes reach the file.
        EXPECT_EQ(write_(h, data.data(), (unsigned)data.size()), (int)data.size());
        EXPECT_EQ(write_(h, "", 0), 0);
        EXPECT_EQ(close_(h), 0);
        EXPECT_EQ(file_bytes(f.path), crlf(data)) << data.size() << " bytes";
    }
}

TEST(TextRead, CarriageReturnsGoWhereverTheyStand) {
    std::string longer, longer_kept;
    for (int i = 0; i < 5000; ++i) {
        // The carriage return test comes first, so at i = 38, where both remainders match, the
        // byte is '\r' and is dropped. 714 of the 5000 bytes go this way and 4286 stay, which is
        // why a read of 3000 needs more than 3000 raw bytes.
        char c = i % 7 == 3 ? '\r' : i % 11 == 5 ? '\n' : char('a' + i % 26);
        longer += c;
        if (c != '\r') longer_kept += c;
    }
    struct Case {
        std::string file;
        unsigned len;
        std::string first;  // the first read's result
    } cases[] = {
        {"a\r\nb", 3, "a\nb"},          // the second transfer supplies "b"
        {"ab\rc", 10, "abc"},           // a lone carriage return is dropped
        {"ab\r\ncd", 3, "ab\n"},        // CR ends one transfer, LF starts the next
        {"\r\r\r\r\nx", 2, "\nx"},
        {"\r", 10, ""},                 // nothing but a dropped byte: end of file
        {"", 10, ""},
        {longer, 10000, longer_kept},
        {longer + "\x1a" + "tail", 10000, longer_kept},
        {longer, 3000, longer_kept.substr(0, 3000)},  // transfers again for the dropped ones
    };
    scratch_file f("text_read");
    for (const Case &c : cases) {
        put_file(f.path, c.file);
        int h = open_existing(f, B_RDONLY | B_TEXT);
        ASSERT_GE(h, 0);
        EXPECT_EQ(read_once(h, c.len), c.first) << "file " << testing::PrintToString(c.file);
        close_(h);
    }
}

TEST(TextRead, ByteByByteAndAcrossReads) {
    scratch_file f("text_bytes");
    put_file(f.path, "a\r\nb\r\n\r\nc");
    int h = open_existing(f, B_RDONLY | B_TEXT);
    std::string got;
    // With room for one byte, a transfer may bring only a carriage return. The read must then
    // fetch another byte, because returning 0 would end the loop after "a".
    char c;
    int n;
    while ((n = read_(h, &c, 1)) == 1) got += c;
    EXPECT_EQ(n, 0);
    EXPECT_EQ(got, "a\nb\n\nc");
    close_(h);
}

TEST(TextRead, CtrlZEndsTheDataAndTheNextReadGoesOnAfterIt) {
    scratch_file f("ctrl_z");
    // The literal is split because a hex escape takes in every hex digit that follows, and "cd"
    // would become part of it. The file is 8 bytes long, with Ctrl-Z at offsets 2 and 7.
    put_file(f.path, "ab\x1a" "cd\r\n\x1a");
    int h = open_existing(f, B_RDONLY | B_TEXT);
    EXPECT_EQ(read_once(h, 100), "ab");
    EXPECT_EQ(tell_(h), 3);
    EXPECT_EQ(read_once(h, 100), "cd\n");
    EXPECT_EQ(tell_(h), 8) << "just after the second Ctrl-Z";
    // The position 8 is also the file's length, so this empty result comes from the real end of
    // the data.
    EXPECT_EQ(read_once(h, 100), "");
    close_(h);
}

TEST(BinaryMode, BytesPassUntouched) {
    scratch_file f("binary");
    const std::string data("a\r\n\x1a\nb\r", 7);
    int h = open_new(f, B_RDWR | B_BINARY);
    EXPECT_EQ(write_(h, data.data(), 7), 7);
    // The bytes are checked while the handle is still open, which the B_SH_DENYNO sharing in
    // open_new permits.
    EXPECT_EQ(file_bytes(f.path), data);
    EXPECT_EQ(lseek_(h, 0, SEEK_SET), 0);
    EXPECT_EQ(read_once(h, 100), data);
    EXPECT_EQ(read_once(h, 100), "");
    close_(h);
}

TEST(Seek, WriteAfterSeekingPastTheEndFillsTheGapWithZeros) {
    struct Case { int mode; long target; } cases[] = {
        {B_BINARY, 100}, {B_TEXT, 100}, {B_BINARY, 1500},  // more than one 512-byte piece
    };
    scratch_file f("gap");
    for (const Case &c : cases) {
        int h = open_new(f, B_RDWR | c.mode);
        ASSERT_GE(h, 0);
        // The seek succeeds past the end of an empty file; only the write that follows makes the
        // file longer. For target 1500 the zeros take more than two full 512-byte pieces: 512 +
        // 512 + 476.
        EXPECT_EQ(lseek_(h, c.target, SEEK_SET), c.target);
        EXPECT_EQ(filelength_(h), 0) << "seeking alone does not grow the file";
        EXPECT_EQ(write_(h, "z", 1), 1);
        EXPECT_EQ(tell_(h), c.target + 1);
        close_(h);
        EXPECT_EQ(file_bytes(f.path), std::string(c.target, '\0') + "z");
    }
}

TEST(Seek, OriginsAndAForwardSeekInsideTheFile) {
    scratch_file f("origins");
    put_file(f.path, "0123456789");
    int h = open_existing(f, B_RDWR | B_BINARY);
    EXPECT_EQ(lseek_(h, 4, SEEK_SET), 4);
    EXPECT_EQ(_lseek_(h, 2, SEEK_CUR), 6);
    EXPECT_EQ(lseek_(h, -3, SEEK_END), 7);
    EXPECT_EQ(write_(h, "X", 1), 1);  // inside the file: nothing is filled
    EXPECT_EQ(file_bytes(f.path), "0123456X89");
    // A target before the start is refused and leaves the position alone: it is still 8, one past
    // the "X" written at 7.
    EXPECT_EQ(lseek_(h, -20, SEEK_SET), -1);
    EXPECT_EQ(tell_(h), 8);
    close_(h);
}

TEST(Append, EveryWriteGoesToTheEnd) {
    scratch_file f("append");
    put_file(f.path, "start");
    int h = open_existing(f, B_RDWR | B_APPEND | B_BINARY);
    // Moving to the start must not matter: the next write lands at offset 5, behind "start", not
    // over it.
    EXPECT_EQ(lseek_(h, 0, SEEK_SET), 0);
    EXPECT_EQ(write_(h, "+1", 2), 2);
    // A forward seek on an append handle marks no gap: no zeros appear.
    EXPECT_EQ(lseek_(h, 100, SEEK_SET), 100);
    EXPECT_EQ(write_(h, "+2", 2), 2);
    EXPECT_EQ(file_bytes(f.path), "start+1+2");
    // The write moved the position from 100 to the real end: 5 + 2 + 2 = 9.
    EXPECT_EQ(tell_(h), 9);
    close_(h);
}

TEST(Chsize, ShrinksGrowsAndKeepsThePosition) {
    scratch_file f("chsize");
    put_file(f.path, "hello world");
    int h = open_existing(f, B_RDWR | B_BINARY);
    EXPECT_EQ(lseek_(h, 3, SEEK_SET), 3);
    EXPECT_EQ(chsize_(h, 5), 0);
    EXPECT_EQ(file_bytes(f.path), "hello");
    EXPECT_EQ(tell_(h), 3);
    // Growing from 5 to 8 bytes is checked by length and by the first five bytes; the content of
    // the three new ones is not compared.
    EXPECT_EQ(chsize_(h, 8), 0);
    EXPECT_EQ(filelength_(h), 8);
    EXPECT_EQ(file_bytes(f.path).substr(0, 5), "hello");
    EXPECT_EQ(tell_(h), 3);
    // The position now lies beyond a shrunk end: the next write fills up
    // to it with zeros.
    EXPECT_EQ(lseek_(h, 6, SEEK_SET), 6);
    EXPECT_EQ(chsize_(h, 2), 0);
    EXPECT_EQ(write_(h, "!", 1), 1);
    // The explicit length 7 keeps the embedded zeros, which would otherwise end the string after
    // "he". Offsets 2 to 5 are the filled gap and "!" stands at 6.
    EXPECT_EQ(file_bytes(f.path), std::string("he\0\0\0\0!", 7));
    EXPECT_EQ(chsize_(h, -1), -1);
    EXPECT_EQ(brt_errno(), B_EINVAL);
    close_(h);
}

TEST(Eof, EmptyMiddleAndEnd) {
    scratch_file f("eof");
    put_file(f.path, "");
    int h = open_existing(f, B_RDWR | B_BINARY);
    // Position 0 equals length 0, so an empty file is at its end before any read.
    EXPECT_EQ(eof_(h), 1);
    EXPECT_EQ(write_(h, "abc", 3), 3);
    EXPECT_EQ(eof_(h), 1);
    EXPECT_EQ(lseek_(h, 1, SEEK_SET), 1);
    EXPECT_EQ(eof_(h), 0);
    EXPECT_EQ(filelength_(h), 3);
    EXPECT_EQ(tell_(h), 1) << "filelength returns to where it was";
    close_(h);
    // A closed handle gives -1 with B_EBADF, which callers must not mistake for the 1 of a true
    // end.
    EXPECT_EQ(eof_(h), -1);
    EXPECT_EQ(brt_errno(), B_EBADF);
}

// Owns both ends of an anonymous pipe as library handles. The value -1 marks an end that is
// already closed, so the destructor skips it and tests may close either end early.
struct pipe_pair {
    int r = -1, w = -1;
    pipe_pair(int read_mode, int write_mode) {
        HANDLE hr, hw;
        CreatePipe(&hr, &hw, nullptr, 0);
        r = _open_osfhandle_((long)hr, B_RDONLY | read_mode);
        w = _open_osfhandle_((long)hw, B_WRONLY | write_mode);
    }
    ~pipe_pair() {
        if (r >= 0) close_(r);
        if (w >= 0) close_(w);
    }
    // Resetting w keeps the destructor from closing the same number again, which by then could
    // belong to another open file.
    void close_writer() { close_(w), w = -1; }
    void close_reader() { close_(r), r = -1; }
};

TEST(Pipes, ABrokenPipeReadsAsEndOfFile) {
    for (int mode : {B_BINARY, B_TEXT}) {
        pipe_pair p(mode, B_BINARY);
        EXPECT_EQ(write_(p.w, "a\r\nb", 4), 4);
        // Data already in the pipe outlives the writer: the first read still gets it, and only the
        // second finds the end.
        p.close_writer();
        EXPECT_EQ(read_once(p.r, 100), mode == B_TEXT ? "a\nb" : "a\r\nb");
        // Cleared first, so the check below shows that the read at the broken pipe set no error.
        brt_errno() = 0;
        EXPECT_EQ(read_once(p.r, 100), "");
        EXPECT_EQ(brt_errno(), 0);
    }
}

TEST(Pipes, ATextReadReturnsWhatThePipeHasWithoutWaitingForMore) {
    pipe_pair p(B_TEXT, B_BINARY);
    EXPECT_EQ(write_(p.w, "ab\r\n", 4), 4);
    int w = p.w;
    // The four raw bytes shrink to three, far below the 100 asked for. A read that tried to fill
    // up would block until this thread writes and then return "zz" as well.
    std::thread late([w] {
        Sleep(1500);
        write_(w, "zz", 2);
    });
    EXPECT_EQ(read_once(p.r, 100), "ab\n");
    late.join();
    EXPECT_EQ(read_once(p.r, 100), "zz");
}

TEST(Pipes, AForwardSeekThatFailsLeavesNoGapToFill) {
    pipe_pair p(B_BINARY, B_BINARY);
    // If the failed seek were remembered as a gap, the next write would try to fill it and "ok"
    // would not arrive alone.
    EXPECT_EQ(lseek_(p.w, 5, 1 /* SEEK_CUR */), -1) << "a pipe cannot seek";
    EXPECT_EQ(write_(p.w, "ok", 2), 2) << "and later writes still work";
    EXPECT_EQ(read_once(p.r, 100), "ok");
}

TEST(Pipes, WritingToAPipeWithoutReaderFails) {
    pipe_pair p(B_BINARY, B_BINARY);
    p.close_reader();
    // Cleared so that a code left by an earlier call cannot satisfy the check below.
    brt_doserrno() = 0;
    EXPECT_EQ(write_(p.w, "x", 1), -1);
    EXPECT_TRUE(brt_doserrno() == ERROR_NO_DATA || brt_doserrno() == ERROR_BROKEN_PIPE)
        << brt_doserrno();
    EXPECT_EQ(write_(p.w, "x\n", 2), -1) << "text mode too";
    // Switches the open handle to text mode, so the same failure is also met on the translating
    // path.
    setmode_(p.w, B_TEXT);
    EXPECT_EQ(write_(p.w, "x\n", 2), -1);
}

}  // namespace
