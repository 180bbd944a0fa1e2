// Command pipes: reading a command's output and writing its input in text
// and binary mode, exit codes through _pclose, bad modes, and _pipe.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "brt_core.h"
#include "brt_io.h"
#include "brt_spawn.h"
#include "brt_stdio.h"
#include "spawn_fixture.h"

namespace {

// Runs brimrt's command pipes and _pipe against real child processes, most of them a probe program
// whose first argument picks its behaviour. A popen test starts a command, moves data through the
// stream, then calls _pclose_, whose result stands for the command's exit code. Text and binary
// modes are told apart by the carriage returns that survive. The last Popen tests compare free
// table numbers and Win32 handle counts, and show that an ordinary stream is left alone. The
// process's standard output handle and brt::_fileinfo are shared state, so a test that changes one
// puts it back.
std::string read_all(BFILE *fp) {
    std::string s;
    char buf[512];
    size_t n;
    while ((n = fread_(buf, 1, sizeof buf, fp)) > 0) s.append(buf, n);
    return s;
}

// Turns each byte into one wide character without any code page conversion, so it suits plain
// ASCII paths and words.
std::wstring widen(const std::string &s) { return std::wstring(s.begin(), s.end()); }

TEST(Popen, ReadingTheCommandsOutputInEachMode) {
    std::string command = probe_path() + " lines";
    struct {
        const char *mode;
        const char *expected;
    } cases[] = {{"r", "a\nb\n"}, {"rt", "a\nb\n"}, {"rb", "a\r\nb\r\n"}};
    for (auto &c : cases) {
        BFILE *fp = _popen_(command.c_str(), c.mode);
        ASSERT_NE(fp, nullptr) << c.mode;
        EXPECT_EQ(read_all(fp), c.expected) << c.mode;
        EXPECT_EQ(_pclose_(fp), 0) << c.mode;
    }
    BFILE *fp = _wpopen_(widen(command).c_str(), L"r");
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(read_all(fp), "a\nb\n");
    EXPECT_EQ(_pclose_(fp), 0);
}

TEST(Popen, WritingTheCommandsInputInEachMode) {
    scratch_dir d("popen_w");
    std::string file = d / "in.txt";
    std::string command = probe_path() + " filter " + file;
    struct {
        const char *mode;
        const char *expected;
    } cases[] = {{"w", "a\r\nb\r\n"}, {"wt", "a\r\nb\r\n"}, {"wb", "a\nb\n"}};
    for (auto &c : cases) {
        BFILE *fp = _popen_(command.c_str(), c.mode);
        ASSERT_NE(fp, nullptr) << c.mode;
        // Four characters go in. The text modes add a carriage return before each newline, so the
        // file ends up with six bytes, while wb leaves four.
        EXPECT_GE(fputs_("a\nb\n", fp), 0) << c.mode;
        EXPECT_EQ(_pclose_(fp), 0) << c.mode;
        // Read after _pclose_, because by then the command has ended and its file is complete.
        EXPECT_EQ(file_bytes(file), c.expected) << c.mode;
    }
}

TEST(Popen, PcloseGivesTheLowByteOfTheExitCode) {
    // 257 is 0x101, so its low byte is 1. 3 and 0 fit in a byte and come back unchanged.
    for (int code : {3, 257, 0}) {
        std::string command = probe_path() + " exit " + std::to_string(code);
        BFILE *fp = _popen_(command.c_str(), "r");
        ASSERT_NE(fp, nullptr);
        EXPECT_EQ(read_all(fp), "");
        EXPECT_EQ(_pclose_(fp), code & 0xFF) << code;
    }
}

TEST(Popen, TheInterpretersOwnCommandsRunAndTheStandardHandleComesBack) {
    HANDLE before = GetStdHandle(STD_OUTPUT_HANDLE);
    BFILE *fp = _popen_("dir", "r");
    ASSERT_NE(fp, nullptr);
    // Checked while the command's stream is still open: the redirection may last only for the
    // start, not until _pclose_.
    EXPECT_EQ(GetStdHandle(STD_OUTPUT_HANDLE), before);
    std::string listing = read_all(fp);
    EXPECT_NE(listing.find('\n'), std::string::npos);
    EXPECT_EQ(listing.find('\r'), std::string::npos) << "a text stream drops carriage returns";
    EXPECT_EQ(_pclose_(fp), 0);
}

TEST(Popen, WithFileInfoTheCommandStillWritesIntoThePipe) {
    std::string command = probe_path() + " lines";
    brt::_fileinfo = 1;
    BFILE *fp = _popen_(command.c_str(), "r");
    // Reset before the assertion below, which would otherwise leave the flag on for later tests
    // when it fails.
    brt::_fileinfo = 0;
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(read_all(fp), "a\nb\n");
    EXPECT_EQ(_pclose_(fp), 0);
}

// Needs no lock: id is set before the thread starts, good is changed by that one thread, and the
// main thread reads it after the wait.
struct pipe_worker {
    int id = 0;
    int good = 0;
};

// Each thread reads its own word from its own commands: no command may
// write into another thread's pipe while the standard handles are
// redirected for a start.
unsigned __stdcall read_own_commands(void *arg) {
    auto *w = static_cast<pipe_worker *>(arg);
    std::string word = "w" + std::to_string(w->id);
    std::string expected;
    for (int i = 0; i < 50; ++i) expected += word + "\n";
    std::string command = probe_path() + " say " + word;
    for (int round = 0; round < 4; ++round) {
        BFILE *fp = _popen_(command.c_str(), "r");
        // A failed start just costs a round. good then stays below 4 and the main thread reports
        // it.
        if (!fp) continue;
        std::string got = read_all(fp);
        // _pclose_ stands first in the condition so that the stream is closed even when the text
        // is wrong.
        if (_pclose_(fp) == 0 && got == expected) ++w->good;
    }
    return 0;
}

// Plain spawns beside the pipes: their children write to the process's
// standard output, and must never get a pipe's redirection instead.
unsigned __stdcall spawn_plain(void *arg) {
    auto *w = static_cast<pipe_worker *>(arg);
    for (int round = 0; round < 8; ++round)
        if (spawnl_(B_P_WAIT, probe_path().c_str(), "p", "say", "plain", nullptr) == 0) ++w->good;
    return 0;
}

TEST(Popen, CommandsStartedFromSeveralThreadsKeepToTheirOwnPipes) {
    // The plain children's output goes nowhere.
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    // The security attributes make the handle inheritable, so a child can use it as its standard
    // output.
    HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                             OPEN_EXISTING, 0, nullptr);
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    SetStdHandle(STD_OUTPUT_HANDLE, nul);
    pipe_worker workers[5];
    HANDLE threads[5];
    for (int i = 0; i < 5; ++i) {
        workers[i].id = i;
        // Threads 0 to 3 read pipes and thread 4 does the plain spawns, so both kinds of start
        // overlap.
        threads[i] = reinterpret_cast<HANDLE>(_beginthreadex_(
            nullptr, 0, i < 4 ? read_own_commands : spawn_plain, &workers[i], 0, nullptr));
        ASSERT_NE(threads[i], nullptr);
    }
    WaitForMultipleObjects(5, threads, TRUE, INFINITE);
    // Must follow the wait: a plain child started after this would write to the real output.
    SetStdHandle(STD_OUTPUT_HANDLE, out);
    CloseHandle(nul);
    for (int i = 0; i < 5; ++i) {
        CloseHandle(threads[i]);
        EXPECT_EQ(workers[i].good, i < 4 ? 4 : 8) << "thread " << i;
    }
}

// The number the next open gets: the lowest free slot of the table.
int next_number() {
    scratch_file f("next");
    int h = open_(f.c_str(), B_RDWR | B_CREAT, B_PERM_READ | B_PERM_WRITE);
    close_(h);
    return h;
}

TEST(Popen, BadModesGiveNullAndLeaveNothingOpen) {
    std::string command = probe_path() + " lines";
    // Taken before the failing calls. A table slot left open by one of them would make the later
    // number higher.
    int number = next_number();
    DWORD handles = process_handle_count();
    for (const char *mode : {"R", "x", "", "+r", "W"}) {
        *__get_errno_ptr_() = 0;
        EXPECT_EQ(_popen_(command.c_str(), mode), nullptr) << mode;
        // errno was cleared just before, so 0 means that a refused mode does not set it.
        EXPECT_EQ(brt_errno(), 0) << mode;
    }
    EXPECT_EQ(_popen_(nullptr, "r"), nullptr);
    EXPECT_EQ(_wpopen_(L"dir", L"R"), nullptr);
    // A mode that fdopen refuses for the pipe's one direction.
    EXPECT_EQ(_popen_(command.c_str(), "r+"), nullptr);
    EXPECT_EQ(next_number(), number);
    EXPECT_EQ(process_handle_count(), handles);
}

TEST(Popen, PcloseOfAnOrdinaryStreamIsMinusOne) {
    scratch_file f("ordinary");
    BFILE *fp = fopen_(f.c_str(), "w");
    ASSERT_NE(fp, nullptr);
    // The -1 must come without closing the stream, or the fclose_ below would fail.
    EXPECT_EQ(_pclose_(fp), -1);
    EXPECT_EQ(fclose_(fp), 0) << "the stream is still open";
    EXPECT_EQ(_pclose_(nullptr), -1);
}

TEST(Pipe, BothEndsAsHandlesInTheModeAsked) {
    int fds[2] = {-1, -1};
    EXPECT_EQ(_pipe_(fds, 0, 0x300), -1);
    EXPECT_EQ(_pipe_(fds, 0, 0x1234), -1);
    ASSERT_EQ(_pipe_(fds, 256, B_TEXT), 0);
    // The same thread writes and then reads, which works because three characters fit the pipe's
    // buffer. A write larger than the buffer would wait for a reader for ever.
    EXPECT_EQ(write_(fds[1], "a\nb", 3), 3);
    char buf[16];
    EXPECT_EQ(read_(fds[0], buf, sizeof buf), 3) << "the carriage return went in and came out";
    EXPECT_EQ(std::string(buf, 3), "a\nb");
    EXPECT_EQ(write_(fds[0], "x", 1), -1) << "the read end is not writable";
    close_(fds[0]);
    close_(fds[1]);
    ASSERT_EQ(_pipe_(fds, 0, B_BINARY), 0);
    EXPECT_EQ(write_(fds[1], "a\nb", 3), 3);
    EXPECT_EQ(read_(fds[0], buf, sizeof buf), 3);
    EXPECT_EQ(std::string(buf, 3), "a\nb");
    DWORD flags = 0;
    EXPECT_TRUE(GetHandleInformation(reinterpret_cast<HANDLE>(_os_handle_(fds[0])), &flags));
    EXPECT_TRUE(flags & HANDLE_FLAG_INHERIT) << "children can take the ends";
    close_(fds[0]);
    close_(fds[1]);
}

}  // namespace
