// Moving data through streams: when bytes reach the handle, text-mode
// translation, push-back, positions, the status bits, wide characters,
// and one stream shared by threads.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "brt_core.h"
#include "brt_io.h"
#include "brt_nls.h"
#include "brt_stdio.h"
#include "scratch_files.h"

namespace {

int err() { return *__get_errno_ptr_(); }

// Opened so that the test can read the file while the stream is open.
BFILE *open_shared(const scratch_file &f, const char *mode) {
    return _fsopen_(f.c_str(), mode, B_SH_DENYNO);
}

// Each row writes its text one character at a time and looks at the file before closing. In the
// "full" row the translated bytes "abc\r\ndef" fill the 8-byte buffer and go out, while "gh"
// waits. In "line, long" no line feed comes, but the full 4-byte buffer still sends "abcd".
TEST(Buffering, OutputReachesTheFileWhenTheModeSaysSo) {
    struct Case {
        const char *name;
        int mode;     // 0: the default buffer
        size_t size;  // buffer size given to setvbuf
        const char *mode_string;
        std::string text;
        std::string in_file;  // before any flush
    } cases[] = {
        {"default", 0, 0, "w", "ab\ncd", ""},
        {"full", S_IOFBF, 8, "w", "abc\ndefgh", "abc\r\ndef"},
        {"line", S_IOLBF, 0, "w", "ab\ncd", "ab\r\n"},
        {"line, long", S_IOLBF, 4, "wb", "abcdef", "abcd"},
        {"none", S_IONBF, 0, "w", "x\ny", "x\r\ny"},
        {"none, binary", S_IONBF, 0, "wb", "x\ny", "x\ny"},
    };
    scratch_file f("buffering");
    for (const Case &c : cases) {
        BFILE *fp = open_shared(f, c.mode_string);
        ASSERT_NE(fp, nullptr);
        // Mode 0 is not passed to setvbuf_, which would refuse it; that row tests the buffer a
        // stream gets when nobody asks for one.
        if (c.mode) ASSERT_EQ(setvbuf_(fp, nullptr, c.mode, c.size), 0);
        for (char ch : c.text) fputc_(ch, fp);
        EXPECT_EQ(file_bytes(f.path), c.in_file) << c.name;
        EXPECT_EQ(fclose_(fp), 0);
        std::string all = c.text;
        // The search goes on at + 2 because the insertion moves the '\n' one place along. Starting
        // at + 1 would find the same '\n' again without end.
        if (c.mode_string[1] != 'b')
            for (size_t at = all.find('\n'); at != std::string::npos; at = all.find('\n', at + 2))
                all.insert(at, "\r");
        EXPECT_EQ(file_bytes(f.path), all) << c.name;
    }
}

TEST(Buffering, LargeBinaryBlocksBypassTheBuffer) {
    scratch_file f("blocks");
    std::string data(102400 + 100, 0);
    // i * 31 alone repeats after 256 bytes, so 512-byte blocks would look alike. Adding the block
    // number makes a misplaced or repeated block show up in the comparison.
    for (size_t i = 0; i < data.size(); ++i) data[i] = char(i * 31 + (i >> 9));
    BFILE *fp = open_shared(f, "wb+");
    ASSERT_NE(fp, nullptr);
    // 100 KB + 100: the whole 512-byte multiple goes out at once, the
    // rest waits in the buffer.
    EXPECT_EQ(fwrite_(data.data(), 1, data.size(), fp), data.size());
    EXPECT_EQ(file_bytes(f.path).size(), 102400u);
    EXPECT_EQ(fp->count, 100);
    // The position counts the 102400 bytes already written plus the 100 still in the buffer.
    EXPECT_EQ(ftell_(fp), (long)data.size());
    rewind_(fp);
    std::string back(data.size(), '?');
    // Asks for one item more than the 25625 that exist, so the call must return the short count
    // and meet the end of the file.
    EXPECT_EQ(fread_(&back[0], 4, data.size() / 4 + 1, fp), data.size() / 4);
    EXPECT_TRUE(back == data);
    EXPECT_NE(feof_(fp), 0);
    fclose_(fp);
}

// A product cut to 32 bits can look like a small, valid request: 2 * 0x80000001 wraps to 2, which
// would fit in buf. The calls must refuse it, set the error bit and leave both the buffer and the
// file alone.
TEST(Buffering, ItemCountsThatOverflowMoveNothing) {
    scratch_file f("overflow");
    put_file(f.path, "0123456789");
    BFILE *fp = open_shared(f, "rb+");
    ASSERT_NE(fp, nullptr);
    char buf[16] = "untouched";
    // 0x10000 * 0x10001 wraps to 0x10000; 0x80000000 * 2 wraps to 0.
    struct { size_t size, count; } cases[] = {{0x10000, 0x10001}, {0x80000000u, 2}, {2, 0x80000001u}};
    for (auto c : cases) {
        // Without this the error bit from the previous call would satisfy the next ferror_ check.
        clearerr_(fp);
        EXPECT_EQ(fread_(buf, c.size, c.count, fp), 0u) << c.size << " x " << c.count;
        EXPECT_NE(ferror_(fp), 0);
        EXPECT_STREQ(buf, "untouched");
        clearerr_(fp);
        EXPECT_EQ(fwrite_(buf, c.size, c.count, fp), 0u) << c.size << " x " << c.count;
        EXPECT_NE(ferror_(fp), 0);
    }
    clearerr_(fp);
    EXPECT_EQ(ftell_(fp), 0L) << "nothing was read or written";
    EXPECT_EQ(fclose_(fp), 0);
    EXPECT_EQ(file_bytes(f.path), "0123456789");
}

TEST(Buffering, ReadsTakeWhatTheBufferHolds) {
    scratch_file f("readahead");
    put_file(f.path, std::string(10000, 'r'));
    // The handle's position shows how much a single fgetc_ fetched, while ftell_ takes off what is
    // still unread. With the default buffer the handle stands at 4096 and 4095 bytes are unread,
    // so ftell_ gives 1.
    struct Case {
        int mode;
        size_t size;
        long handle_position;  // after one fgetc
    } cases[] = {{0, 0, 4096}, {S_IOFBF, 16, 16}, {S_IONBF, 0, 1}, {S_IOLBF, 0, 134}};
    for (const Case &c : cases) {
        BFILE *fp = fopen_(f.c_str(), "rb");
        ASSERT_NE(fp, nullptr);
        if (c.mode) setvbuf_(fp, nullptr, c.mode, c.size);
        EXPECT_EQ(fgetc_(fp), 'r');
        EXPECT_EQ(tell_(fp->handle), c.handle_position) << c.mode;
        EXPECT_EQ(ftell_(fp), 1);
        fclose_(fp);
    }
    // setbuf with no buffer: unbuffered, and a 4096-byte buffer at once.
    BFILE *fp = fopen_(f.c_str(), "rb");
    setbuf_(fp, nullptr);
    EXPECT_EQ(fp->flags & (S_IOFBF | S_IOLBF | S_IONBF | S_OWNBUF), S_IONBF | S_OWNBUF);
    EXPECT_EQ(fp->buffer_size, 4096u);
    fclose_(fp);
}

// In text mode only a '\r' directly before '\n' is dropped, so "\r\r\nz" keeps its first one; a
// lone '\r' at the end of the file disappears as well. Ctrl-Z reads as an end of file, but the
// bytes after it can still be reached. Binary mode passes everything through.
TEST(TextMode, CarriageReturnsAndCtrlZOnTheWayIn) {
    struct Case {
        std::string bytes;
        const char *mode;
        std::vector<int> chars;  // fgetc results up to the first EOF
        std::string after_eof;   // fgetc results after it, until the next
        size_t fread_count;      // fread of 10 bytes from the start
    } cases[] = {
        {"a\r\n", "r", {'a', '\n'}, "", 2},
        {"x\x1Ay", "r", {'x'}, "y", 1},
        {"\r\r\nz", "r", {'\r', '\n', 'z'}, "", 3},
        {"a\r", "r", {'a'}, "", 1},
        {"a\r\n", "rb", {'a', '\r', '\n'}, "", 3},
        {"x\x1Ay", "rb", {'x', 0x1A, 'y'}, "", 3},
    };
    scratch_file f("textin");
    for (const Case &c : cases) {
        put_file(f.path, c.bytes);
        BFILE *fp = fopen_(f.c_str(), c.mode);
        ASSERT_NE(fp, nullptr);
        std::vector<int> got;
        for (int ch; (ch = fgetc_(fp)) != -1;) got.push_back(ch);
        EXPECT_EQ(got, c.chars) << c.bytes;
        // feof_ returns the flag bit itself and not 1, so callers should only test it for zero.
        EXPECT_EQ(feof_(fp), 16) << c.bytes;
        std::string rest;
        // Reading goes on after the first end of file: the end bit does not block later calls, so
        // the 'y' behind Ctrl-Z is delivered.
        for (int ch; (ch = fgetc_(fp)) != -1;) rest += char(ch);
        EXPECT_EQ(rest, c.after_eof);
        // Going back to the start also clears the end bit, so fread_ sees the same bytes from the
        // beginning and stops at the Ctrl-Z too.
        rewind_(fp);
        EXPECT_EQ(feof_(fp), 0);
        char buf[10];
        EXPECT_EQ(fread_(buf, 1, 10, fp), c.fread_count) << c.bytes;
        fclose_(fp);
    }
}

TEST(TextMode, LineFeedsBecomeCrLfOnTheWayOut) {
    scratch_file f("textout");
    BFILE *fp = open_shared(f, "w");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(fputc_('\n', fp), '\n');
    // One character written, two bytes pending: count measures the translated output, while fputc_
    // returns the character it was given.
    EXPECT_EQ(fp->count, 2);
    EXPECT_EQ(std::string((char *)fp->cur - 2, 2), "\r\n");
    EXPECT_EQ(fwrite_("a\nb", 1, 3, fp), 3u);
    EXPECT_EQ(fputs_("c\n\n", fp), 3);
    // The position is in file bytes: 2 for the first line end, 4 for "a\r\nb" and 5 for
    // "c\r\n\r\n".
    EXPECT_EQ(ftell_(fp), 11);
    // Only the low byte is written. It comes back as 255, not sign-extended to -1, which would
    // look like a failure.
    EXPECT_EQ(fputc_(0x1FF, fp), 0xFF);
    fclose_(fp);
    EXPECT_EQ(file_bytes(f.path), "\r\na\r\nbc\r\n\r\n\xFF");
}

TEST(Lines, FgetsStopsAtTheLimitAndTheLineEnd) {
    scratch_file f("lines");
    put_file(f.path, "abcdefg\r\nxy");
    BFILE *fp = fopen_(f.c_str(), "r");
    ASSERT_NE(fp, nullptr);
    char buf[16];
    // A limit of 5 leaves room for four characters and the terminator; the rest of the line stays
    // for the next call.
    EXPECT_EQ(fgets_(buf, 5, fp), buf);
    EXPECT_STREQ(buf, "abcd");
    EXPECT_EQ(fgets_(buf, 16, fp), buf);
    EXPECT_STREQ(buf, "efg\n");
    // A limit of 1 has room for the terminator alone, so the call succeeds without reading. A
    // limit of 0 has no room even for that and returns null.
    EXPECT_EQ(fgets_(buf, 1, fp), buf);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(fgets_(buf, 0, fp), nullptr);
    EXPECT_EQ(fgets_(buf, 16, fp), buf);
    EXPECT_STREQ(buf, "xy");
    // The last line has no line feed, so the call had to meet the end of the file but still
    // returns what it read. Only the next call, which finds nothing, returns null and leaves the
    // buffer as it was.
    EXPECT_NE(feof_(fp), 0);
    strcpy(buf, "untouched");
    EXPECT_EQ(fgets_(buf, 16, fp), nullptr);
    EXPECT_STREQ(buf, "untouched");
    fclose_(fp);
}

// fgets as a loop of fgetc calls, the way the C standard describes it.
bool fgets_by_chars(std::string *out, int n, BFILE *fp) {
    out->clear();
    // Starts at 0 so that a limit of 1, where the loop never reads, counts as success with an
    // empty line.
    int c = 0;
    while ((int)out->size() < n - 1 && (c = fgetc_(fp)) != -1) {
        *out += char(c);
        if (c == '\n') break;
    }
    // Failure means the end came before any character was read; a partial line is still a result.
    return !(c == -1 && out->empty());
}

TEST(Lines, WholeLineCallsMatchCharacterCalls) {
    // Line feeds, carriage returns and Ctrl-Z at every kind of place,
    // including buffer ends.
    std::string data;
    // A fixed seed gives the same bytes on each run, so a reported call number can be reproduced.
    unsigned seed = 7;
    for (int i = 0; i < 6000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // Takes the high half of the seed because the low bits of this kind of generator repeat
        // after short periods. Values of 31 and up become bytes from 0x80 on, so the data also
        // covers characters that are negative as signed char.
        unsigned r = (seed >> 16) % 40;
        data += r == 0 ? '\n' : r == 1 ? '\r' : r == 2 ? '\x1A' : r == 3 ? '\t' : char('a' + r);
        if (r == 4) data += "\r\n";
    }
    scratch_file f("bulk");
    put_file(f.path, data);
    struct Case {
        const char *mode;
        size_t buffer;
        int n;
    } cases[] = {{"r", 0, 200}, {"r", 7, 200}, {"r", 1, 5}, {"r", 64, 3},
                 {"rb", 0, 200}, {"rb", 5, 9}};
    for (const Case &c : cases) {
        BFILE *a = fopen_(f.c_str(), c.mode);
        BFILE *b = fopen_(f.c_str(), c.mode);
        ASSERT_TRUE(a && b);
        // Very small buffers make a "\r\n" pair fall across two refills; with a size of 1 it
        // always does. A size of 0 keeps the default buffer.
        if (c.buffer) {
            setvbuf_(a, nullptr, S_IOFBF, c.buffer);
            setvbuf_(b, nullptr, S_IOFBF, c.buffer);
        }
        char buf[256];
        std::string want;
        int calls = 0;
        for (;;) {
            // Stops a loop that makes no progress.
            ASSERT_LT(calls, 20000);
            ++calls;
            bool got = fgets_(buf, c.n, a) != nullptr;
            bool expect = fgets_by_chars(&want, c.n, b);
            ASSERT_EQ(got, expect) << c.mode << c.buffer << " call " << calls;
            if (got) ASSERT_EQ(std::string(buf), want) << c.mode << c.buffer << " call " << calls;
            // Each Ctrl-Z in text mode gives an end of file in the middle of the data, so a null
            // result is not enough to stop. The loop ends only when the character reader also
            // stands at the real end.
            if (!got && ftell_(b) == (long)data.size()) break;
        }
        EXPECT_EQ(ftell_(a), (long)data.size());
        fclose_(a);
        fclose_(b);
    }
}

TEST(Lines, FputsTranslatesAndFlushesLikeCharacters) {
    std::string text;
    // The line feeds fall at 0, 17, 34 and so on, so the text begins with one and has 177 in its
    // 3000 characters.
    for (int i = 0; i < 3000; ++i) text += i % 17 == 0 ? '\n' : char('A' + i % 23);
    scratch_file f("fputs");
    struct Case {
        const char *mode;
        int buffering;
        size_t size;
    } cases[] = {{"w", 0, 0}, {"w", S_IOFBF, 7}, {"w", S_IONBF, 0}, {"w", S_IOLBF, 0},
                 {"wb", S_IOLBF, 3}, {"wb", 0, 0}};
    for (const Case &c : cases) {
        BFILE *fp = open_shared(f, c.mode);
        ASSERT_NE(fp, nullptr);
        if (c.buffering) setvbuf_(fp, nullptr, c.buffering, c.size);
        // The result counts the characters given, without the carriage returns added on the way
        // out.
        EXPECT_EQ(fputs_(text.c_str(), fp), (int)text.size());
        std::string expect = text;
        if (c.mode[1] != 'b')
            for (size_t at = expect.find('\n'); at != std::string::npos; at = expect.find('\n', at + 2))
                expect.insert(at, "\r");
        std::string now = file_bytes(f.path);
        if (c.buffering == S_IONBF) EXPECT_EQ(now, expect);
        // Everything up to the last line feed, at index 2992, must be in the file while the 7
        // characters after it wait. The row with the 3-byte buffer is left out because a full
        // buffer is written wherever the line stands.
        if (c.buffering == S_IOLBF && c.size == 0)
            EXPECT_TRUE(now == expect.substr(0, expect.rfind('\n') + 1)) << c.mode;
        // For the text rows this is 3000 + 177 = 3177, whatever part of it is still buffered.
        EXPECT_EQ(ftell_(fp), (long)expect.size());
        fclose_(fp);
        EXPECT_EQ(file_bytes(f.path), expect) << c.mode << c.buffering;
    }
}

// Each write to a message-mode pipe arrives as one message, so the reader
// sees how many writes a call made. An unbuffered stream (standard error's
// kind) writes one fputs, text fwrite or fprintf call at once: the text of
// a call, with its line feeds translated, reaches the pipe in one write,
// not a write per character; fputs, being line-buffered for the call,
// writes line by line.
TEST(Buffering, AnUnbufferedStreamWritesACallAtOnce) {
    HANDLE server = CreateNamedPipeA("\\\\.\\pipe\\brt_unbuffered_call", PIPE_ACCESS_INBOUND,
                                     PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, 4096, 4096, 0,
                                     nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    HANDLE client = CreateFileA("\\\\.\\pipe\\brt_unbuffered_call", GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(client, INVALID_HANDLE_VALUE);
    // The descriptor takes over the client handle, so fclose_ closes it at the end and the test
    // closes only the server side.
    int h = _open_osfhandle_((long)client, B_WRONLY);
    ASSERT_GE(h, 0);
    BFILE *fp = _fdopen_(h, "w");
    ASSERT_NE(fp, nullptr);
    ASSERT_EQ(setvbuf_(fp, nullptr, S_IONBF, 0), 0);
    // ReadFile waits until a message arrives, so this may be called only after the write that
    // supplies it. The buffer is far larger than any message sent here, so one read takes a whole
    // message.
    auto next_message = [&] {
        char buf[4096];
        DWORD got = 0;
        if (!ReadFile(server, buf, sizeof buf, &got, nullptr)) return std::string("(read failed)");
        return std::string(buf, got);
    };
    std::string long_text(1500, 'x');
    EXPECT_EQ(fputs_("one call\n", fp), 9);
    EXPECT_EQ(next_message(), "one call\r\n");
    EXPECT_EQ(fputs_("two\nlines", fp), 9);
    EXPECT_EQ(next_message(), "two\r\n");
    EXPECT_EQ(next_message(), "lines");
    // Unlike fputs_, fwrite_ does not split at the line feed: the translated block arrives as one
    // message.
    EXPECT_EQ(fwrite_("a\nb", 1, 3, fp), 3u);
    EXPECT_EQ(next_message(), "a\r\nb");
    // The result is 5, the length of "n=42\n" before translation, although 6 bytes reach the pipe.
    EXPECT_EQ(fprintf_(fp, "%s=%d\n", "n", 42), 5);
    EXPECT_EQ(next_message(), "n=42\r\n");
    // A call longer than the stand-in buffer takes a write per buffer-full.
    EXPECT_EQ(fputs_(long_text.c_str(), fp), 1500);
    std::string joined;
    int writes = 0;
    // The second condition ends the loop if the messages turn out much smaller than expected.
    while (joined.size() < 1500 && writes < 10) {
        joined += next_message();
        ++writes;
    }
    EXPECT_EQ(joined, long_text);
    // 1500 bytes are 512 + 512 + 476.
    EXPECT_EQ(writes, 3) << "a write per 512-byte buffer-full";
    fclose_(fp);
    CloseHandle(server);
}

TEST(PushBack, UngetcRules) {
    scratch_file f("unget");
    put_file(f.path, "abcdefgh");
    BFILE *fp = fopen_(f.c_str(), "rb");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(fgetc_(fp), 'a');
    // The byte equals the one just read, so the stream only has to step back over it.
    EXPECT_EQ(ungetc_('a', fp), 'a');
    EXPECT_EQ(fp->flags & S_UNGET, 0u);  // the buffer still mirrors the file
    EXPECT_EQ(ungetc_('z', fp), -1);     // nothing before the buffer's start
    EXPECT_EQ(fgetc_(fp), 'a');
    EXPECT_EQ(fgetc_(fp), 'b');
    // Only the low byte 0x79 is kept. It differs from the 'b' it replaces, so S_UNGET records that
    // the buffer no longer matches the file.
    EXPECT_EQ(ungetc_(0x179, fp), 0x79);
    EXPECT_NE(fp->flags & S_UNGET, 0u);
    EXPECT_EQ(ftell_(fp), 1);
    // -1 is the end-of-file value and not a character, so it is refused and the byte pushed back
    // before it stays in place.
    EXPECT_EQ(ungetc_(-1, fp), -1);
    EXPECT_EQ(fgetc_(fp), 0x79);
    EXPECT_EQ(fgetc_(fp), 'c');
    // Seeking drops what was pushed back; the file is unchanged.
    EXPECT_EQ(ungetc_('Q', fp), 'Q');
    EXPECT_EQ(fseek_(fp, 0, 1), 0);
    EXPECT_EQ(fgetc_(fp), 'c');
    // At the end: the pushed byte is read, then the end comes again.
    EXPECT_EQ(fseek_(fp, 0, 2), 0);
    EXPECT_EQ(fgetc_(fp), -1);
    EXPECT_EQ(ungetc_('E', fp), 'E');
    // A successful push-back clears the end bit, since there is a byte to read again. The position
    // drops from 8 to 7.
    EXPECT_EQ(feof_(fp), 0);
    EXPECT_EQ(ftell_(fp), 7);
    EXPECT_EQ(fgetc_(fp), 'E');
    EXPECT_EQ(fgetc_(fp), -1);
    fclose_(fp);

    BFILE *w = fopen_(f.c_str(), "wb+");
    fputc_('x', w);
    EXPECT_EQ(ungetc_('x', w), -1);  // pending output
    fclose_(w);
}

TEST(Positions, ReadStreamsMoveInsideTheBuffer) {
    scratch_file f("seekread");
    std::string data;
    for (int i = 0; i < 9000; ++i) data += char('a' + i % 26);
    put_file(f.path, data);
    BFILE *fp = fopen_(f.c_str(), "rb");
    ASSERT_NE(fp, nullptr);
    for (int i = 0; i < 3; ++i) fgetc_(fp);
    EXPECT_EQ(ftell_(fp), 3);
    // The rows build on each other, because the fgetc_ after each seek moves the stream one on.
    // After the row for 100 it stands at 101, so 3994 from there is 4095, the last byte of the
    // first buffer. 5000 lies outside and needs a new read.
    struct Case {
        long offset;
        int whence;
        long position;
        long handle_position;  // 4096: no system call moved the handle
    } cases[] = {
        {-2, 1, 1, 4096}, {100, 0, 100, 4096}, {3994, 1, 4095, 4096}, {5000, 0, 5000, 5001},
        {-1, 2, 8999, 9000}, {10, 0, 10, 4096 + 10 + 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(fseek_(fp, c.offset, c.whence), 0) << c.offset;
        EXPECT_EQ(ftell_(fp), c.position) << c.offset;
        EXPECT_EQ(fgetc_(fp), data[c.position]) << c.offset;
        // The handle is compared only for the rows that stay inside the first buffer, where it
        // must still stand at the 4096 bytes first fetched.
        if (c.handle_position == 4096) EXPECT_EQ(tell_(fp->handle), c.handle_position) << c.offset;
    }
    EXPECT_EQ(fseek_(fp, 0, 3), -1);
    EXPECT_EQ(err(), B_EINVAL);
    // A value that no position can have, so the check below shows that fgetpos_ stored one. The
    // last row read the byte at 10, which leaves 11.
    long pos = -5;
    EXPECT_EQ(fgetpos_(fp, &pos), 0);
    EXPECT_EQ(pos, 11);
    fgetc_(fp);
    EXPECT_EQ(fsetpos_(fp, &pos), 0);
    EXPECT_EQ(fgetc_(fp), data[11]);
    fclose_(fp);
}

// Reading a whole buffer, not to the end of the file, leaves cur at the
// buffer's end with nothing left in it: writing then must start at the
// buffer's start and land at the reading position.
TEST(Positions, WritingAfterReadingExactlyOneBuffer) {
    scratch_file f("wholebuffer");
    std::string data(6000, 'r');
    put_file(f.path, data);
    BFILE *fp = open_shared(f, "rb+");
    ASSERT_NE(fp, nullptr);
    // Takes exactly one default buffer out of a 6000-byte file, so nothing is left unread and the
    // end of the file has not been met.
    for (int i = 0; i < 4096; ++i) ASSERT_EQ(fgetc_(fp), 'r') << i;
    for (int i = 0; i < 10; ++i) ASSERT_EQ(fputc_('w', fp), 'w');
    EXPECT_EQ(ftell_(fp), 4106);
    EXPECT_EQ(fclose_(fp), 0);
    data.replace(4096, 10, std::string(10, 'w'));
    EXPECT_EQ(file_bytes(f.path), data);
}

// Records that were never opened are refused, not followed.
TEST(Positions, UnopenedRecordsAreRefused) {
    BFILE *never = &brt::__iob[19];
    // The calls below mean something only on a record that has never been used, so that is checked
    // first.
    ASSERT_EQ(never->flags, 0u);
    EXPECT_EQ(fflush_(never), -1);
    EXPECT_EQ(fseek_(never, 0, 0), -1);
    EXPECT_EQ(ftell_(never), -1);
    EXPECT_EQ(setvbuf_(never, nullptr, S_IOFBF, 512), -1);
}

TEST(Positions, WriteAndUpdateStreams) {
    scratch_file f("seekwrite");
    BFILE *fp = open_shared(f, "w+");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(fputs_("hello", fp), 5);
    EXPECT_EQ(ftell_(fp), 5);
    // The five bytes are still in the buffer; it is the seek that follows which writes them out.
    EXPECT_EQ(file_bytes(f.path), "");
    EXPECT_EQ(fseek_(fp, 0, 0), 0);
    EXPECT_EQ(file_bytes(f.path), "hello");
    EXPECT_EQ(fputc_('J', fp), 'J');
    // Reading right after writing starts where the writing stopped.
    EXPECT_EQ(fgetc_(fp), 'e');
    // Writing right after reading goes where the reading stopped.
    EXPECT_EQ(fputc_('X', fp), 'X');
    EXPECT_EQ(ftell_(fp), 3);
    fclose_(fp);
    EXPECT_EQ(file_bytes(f.path), "JeXlo");

    // An append stream's pending output makes its position the new end.
    BFILE *a = open_shared(f, "a");
    EXPECT_EQ(fputs_("!!", a), 2);
    EXPECT_EQ(ftell_(a), 7);
    // No flush was asked for: ftell_ itself sends an append stream's pending bytes, since their
    // place is only known once they are written. That gives 5 + 2 = 7.
    EXPECT_EQ(file_bytes(f.path), "JeXlo!!");
    fclose_(a);
}

TEST(Errors, AFailedFlushSetsTheErrorBit) {
    scratch_file f("errors");
    BFILE *fp = open_shared(f, "wb");
    ASSERT_NE(fp, nullptr);
    fputs_("pending", fp);
    int h = fp->handle;
    // The handle goes away under the stream: the flush cannot write.
    ASSERT_EQ(close_(h), 0);
    // The seek has to write "pending" first, which fails on the closed descriptor and leaves the
    // error bit set.
    EXPECT_EQ(fseek_(fp, -1, 0), -1);
    EXPECT_EQ(err(), B_EINVAL);
    EXPECT_EQ(ferror_(fp), 32);
    // This succeeds although the descriptor is gone, because four characters only go into the
    // buffer. The failure appears at the flush.
    EXPECT_EQ(fputs_("more", fp), 4);
    EXPECT_EQ(fflush_(fp), -1);
    clearerr_(fp);
    EXPECT_EQ(ferror_(fp), 0);
    // A block of this size does not simply wait in the buffer, so the write fails within the call
    // and no item is counted.
    EXPECT_EQ(fwrite_(std::string(8192, 'x').data(), 1, 8192, fp), 0u);
    EXPECT_NE(ferror_(fp), 0);
    EXPECT_EQ(fclose_(fp), -1);
    EXPECT_EQ(file_bytes(f.path), "");
}

TEST(Wide, UnitsInBinaryAndCodePageBytesInText) {
    scratch_file f("wide");
    BFILE *fp = open_shared(f, "wb+");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(fputwc_(0x20AC, fp), 0x20AC);
    EXPECT_EQ(fputws_(L"A\n", fp), 2);
    // The first wide call fixed the stream's orientation, and byte calls are refused from then on.
    EXPECT_EQ(fputc_('x', fp), -1);  // wide-oriented now
    fflush_(fp);
    // Binary mode stores each unit as two bytes, low byte first, and leaves the line feed alone.
    // The length is given because the text contains zero bytes, and the literal is split so that
    // 'A' is not read as part of the hex escape.
    EXPECT_EQ(file_bytes(f.path), std::string("\xAC\x20" "A\0\n\0", 6));
    rewind_(fp);
    EXPECT_EQ(fgetwc_(fp), 0x20AC);
    EXPECT_EQ(ungetwc_(0x1234, fp), 0x1234);
    EXPECT_EQ(fgetwc_(fp), 0x1234);
    wchar_t line[8];
    EXPECT_EQ(fgetws_(line, 8, fp), line);
    EXPECT_STREQ(line, L"A\n");
    EXPECT_EQ(fgetwc_(fp), 0xFFFF);
    EXPECT_EQ(fgetc_(fp), -1);
    fclose_(fp);

    BFILE *t = open_shared(f, "w+");
    EXPECT_EQ(fputws_(L"ab\n", t), 3);
    fflush_(t);
    EXPECT_EQ(file_bytes(f.path), "ab\r\n");
    rewind_(t);
    EXPECT_EQ(fgetwc_(t), L'a');
    EXPECT_EQ(fgetwc_(t), L'b');
    EXPECT_EQ(fgetwc_(t), L'\n');
    EXPECT_EQ(fgetwc_(t), 0xFFFF);
    fclose_(t);

    // A byte-oriented stream refuses wide calls and keeps its state.
    BFILE *b = open_shared(f, "r");
    EXPECT_EQ(fgetc_(b), 'a');
    EXPECT_EQ(fgetwc_(b), 0xFFFF);
    EXPECT_EQ(fputwc_(L'z', b), 0xFFFF);
    // A refused wide call must leave no trace: neither status bit is set, and the next byte read
    // is still 'b'.
    EXPECT_EQ(feof_(b) | ferror_(b), 0);
    EXPECT_EQ(fgetc_(b), 'b');
    fclose_(b);
}

TEST(Wide, DoubleByteCharactersInText) {
    code_page_scope cp(932);
    ASSERT_TRUE(cp.ok);
    scratch_file f("wide932");
    BFILE *w = open_shared(f, "w");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(fputwc_(0x3042, w), 0x3042);
    EXPECT_EQ(fputws_(L"a\n", w), 2);
    fclose_(w);
    EXPECT_EQ(file_bytes(f.path), "\x82\xA0" "a\r\n");
    // Adds a lead byte followed by a space, which cannot complete a character in code page 932.
    put_file(f.path, file_bytes(f.path) + "\x81\x20");
    BFILE *r = fopen_(f.c_str(), "r");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(fgetwc_(r), 0x3042);
    EXPECT_EQ(fgetwc_(r), L'a');
    EXPECT_EQ(ungetwc_(0x3042, r), 0x3042);  // two bytes go back
    // Three bytes had been read, two for the first character and one for 'a'. Pushing back a
    // double-byte character returns two of them, which leaves 1.
    EXPECT_EQ(ftell_(r), 1);
    EXPECT_EQ(fgetwc_(r), 0x3042);
    EXPECT_EQ(fgetwc_(r), L'\n');
    __set_errno_(0);
    EXPECT_EQ(fgetwc_(r), 0xFFFF);  // a lead byte without a valid trail byte
    EXPECT_EQ(err(), 40);
    fclose_(r);
}

// What one thread is given. The stream is shared, and the record must stay alive until its thread
// has ended.
struct writer_job {
    BFILE *fp;
    int id;
};

unsigned __stdcall write_lines(void *arg) {
    auto *job = static_cast<writer_job *>(arg);
    char line[64];
    for (int i = 0; i < 400; ++i) {
        // The fixed part is 18 characters long and the filler at most 36, so a line with its '\n'
        // and terminator needs 56 of the 64 bytes.
        snprintf(line, sizeof line, "thread %d line %03d %s\n", job->id, i,
                 std::string(i % 37, 'a' + job->id).c_str());
        // Both calls are mixed on the same stream, because each must keep its whole line together
        // against the other as well as against itself.
        if (i % 3 == 0)
            fwrite_(line, 1, strlen(line), job->fp);
        else
            fputs_(line, job->fp);
    }
    return 0;
}

TEST(Threads, LinesFromManyThreadsStayWhole) {
    scratch_file f("threads");
    BFILE *fp = open_shared(f, "w");
    ASSERT_NE(fp, nullptr);
    // With line buffering the stream writes out again and again while the threads compete for it,
    // not just when a large buffer fills.
    setvbuf_(fp, nullptr, S_IOLBF, 0);
    writer_job jobs[4];
    HANDLE threads[4];
    for (int t = 0; t < 4; ++t) {
        jobs[t] = {fp, t};
        threads[t] = reinterpret_cast<HANDLE>(
            _beginthreadex_(nullptr, 0, write_lines, &jobs[t], 0, nullptr));
        ASSERT_NE(threads[t], nullptr);
    }
    // The stream and the jobs array are in use until the last thread ends, so closing the stream
    // has to wait for all four.
    WaitForMultipleObjects(4, threads, TRUE, INFINITE);
    for (HANDLE h : threads) CloseHandle(h);
    EXPECT_EQ(fclose_(fp), 0);
    std::string all = file_bytes(f.path);
    // The line number expected next from each thread. Threads may interleave in any way, but each
    // one's own lines must come in order with none lost or repeated.
    int next[4] = {};
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        std::string line = all.substr(start, end - start);
        int id, n;
        ASSERT_EQ(sscanf(line.c_str(), "thread %d line %d", &id, &n), 2) << line;
        ASSERT_TRUE(id >= 0 && id < 4);
        EXPECT_EQ(n, next[id]) << line;
        EXPECT_EQ(line.size(), 18 + size_t(n % 37));
        next[id] = n + 1;
        start = end + 2;
    }
    for (int n : next) EXPECT_EQ(n, 400);
}

}  // namespace
