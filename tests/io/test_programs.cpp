// The handle layer as whole programs see it: start-up handles, redirection
// of standard output, and region locks held by another process.
#include <gtest/gtest.h>
#include <windows.h>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include "brt_core.h"
#include "brt_io.h"
#include "scratch_files.h"
#include "run_program.h"

namespace {

// Runs io_probe and wc as separate processes and judges them by exit code, output and the files
// they leave behind. probe() waits for the program and returns its captured output,
// run_with_handles() lets a test choose or leave out the standard handles, and running_child keeps
// a program alive while the test works beside it. The first two look at results after the program
// has ended; the third needs the lines the child prints to know how far it has got. Scratch names
// are made absolute before io_probe gets them, so they do not depend on its current directory.
std::string full_path(const scratch_file &f) {
    char buf[MAX_PATH];
    GetFullPathNameA(f.c_str(), sizeof buf, buf, nullptr);
    return buf;
}

// The command line starts with the program's name, which becomes argv[0]. The arguments follow
// unquoted, so a path with a space would be split in two.
program_result probe(const std::string &args) {
    return run_program(program_path("io_probe.exe"), "io_probe " + args);
}

TEST(Startup, TheFirstOpenIsThreeAndHandleZeroNeverComesBack) {
    scratch_file f("first");
    program_result r = probe("first " + full_path(f));
    EXPECT_EQ(r.exit_code, 0u);
    // Closing 3 makes it the next number given out. Closing 0 does not: 3 and 4 are in use, so the
    // last open gets 5.
    EXPECT_EQ(r.out, "first 3\nsecond 4\nreused 3\nafter closing 0 5\n");
}

// Starts io_probe with the given standard handles (null for none) and
// waits for it.
DWORD run_with_handles(const std::string &args, HANDLE in, HANDLE out, HANDLE err) {
    HANDLE process = start_program(program_path("io_probe.exe"), "io_probe " + args, in, out, err);
    // A program that could not be started gives 0xFFFFFFFF, which cannot pass for the exit code 0
    // that callers expect.
    if (!process) return 0xFFFFFFFF;
    WaitForSingleObject(process, INFINITE);
    DWORD code;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    return code;
}

// A child can use the handle as standard output only if it inherits it, hence the TRUE in the
// attributes. The caller owns the handle and closes its own copy once the child is done.
HANDLE inheritable_file(const scratch_file &f) {
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    return CreateFileA(f.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
}

TEST(Startup, EachStandardHandleKeepsItsNumberWhenOneIsMissing) {
    scratch_file out("std_out"), err("std_err"), file("std_file");
    HANDLE o = inheritable_file(out), e = inheritable_file(err);
    EXPECT_EQ(run_with_handles("std " + full_path(file), nullptr, o, e), 0u);
    CloseHandle(o);
    CloseHandle(e);
    // "out" went through handle 1 in text mode and got a carriage return, while "first 0" went
    // straight to WriteFile and did not.
    EXPECT_EQ(file_bytes(out.path), "out\r\nfirst 0\n") << "the free slot 0 is given out first";
    EXPECT_EQ(file_bytes(err.path), "err\r\n");
}

TEST(Startup, WithoutAnyStandardHandleTheFirstOpenIsZero) {
    scratch_file file("std_none");
    // The child has nowhere to print its handle number, so only its exit code and the file it
    // created can be checked.
    EXPECT_EQ(run_with_handles("std " + full_path(file), nullptr, nullptr, nullptr), 0u);
    EXPECT_TRUE(file_exists(file.path));
}

TEST(Dup2, OntoOneRedirectsTheProcesssStandardOutput) {
    scratch_file f("redirect");
    program_result r = probe("dup2 " + full_path(f));
    EXPECT_EQ(r.exit_code, 0u);
    EXPECT_EQ(r.out, "") << "nothing reaches the old standard output";
    EXPECT_EQ(r.err, "dup2 gave 0\r\n");
    // Both lines reach one file through the same Win32 handle. Only the first passes the layer's
    // text translation, so only it ends in "\r\n".
    EXPECT_EQ(file_bytes(f.path), "via handle 1\r\nvia the standard handle\n");
}

TEST(TextWrite, ShortStackTakesTheSmallBufferThenEndsInAStackOverflow) {
    scratch_file f("stack");
    program_result r = probe("stack " + full_path(f));
    // The probe itself would return 2 or 3 from this command, so 1 shows that the library ended
    // the program.
    EXPECT_EQ(r.exit_code, 1u);
    EXPECT_EQ(r.err, "Stack Overflow!\r\n");
    // Every write before the last one was whole and translated.
    unsigned writes = 0, small_buffer = 0;
    long last = -1;
    // Each "room " line announces one write. stol stops at the end of the line, and adding 5 moves
    // the search past the label just found.
    for (size_t pos = 0; (pos = r.out.find("room ", pos)) != std::string::npos; ++writes) {
        last = std::stol(r.out.substr(pos + 5));
        // The library keeps 1024 bytes for the system call and takes the
        // small buffer below 560 more, whatever its own calls took.
        if (last < 1024 + 560) ++small_buffer;
        pos += 5;
    }
    ASSERT_GT(writes, 1u);
    std::string expected;
    // Starts at 1 because the last announced write ended in the overflow: five "room" lines mean
    // four whole writes in the file.
    for (unsigned i = 1; i < writes; ++i) expected += "a\r\nb\r\n";
    EXPECT_EQ(file_bytes(f.path), expected);
    // The write that overflowed is counted here as well, so more than one means that at least one
    // write below 1584 bytes of room was completed.
    EXPECT_GT(small_buffer, 1u) << "writes went on with the small buffer";
    EXPECT_LT(last, 1024 + 560) << "the overflow came only near the end of the stack";
}

// A child that keeps running while the test works, with a pipe to its
// standard input (closing it ends the child) and one from its output.
struct running_child {
    HANDLE process = nullptr, to_child = nullptr, from_child = nullptr;
    explicit running_child(const std::string &args) {
        SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
        HANDLE in_r, out_w;
        CreatePipe(&in_r, &to_child, &sa, 0);
        CreatePipe(&from_child, &out_w, &sa, 0);
        // The parent's ends must not be inherited. If the child held a copy of to_child, closing
        // it here would never end the child's standard input, and finish() would wait for ever.
        SetHandleInformation(to_child, HANDLE_FLAG_INHERIT, 0);
        SetHandleInformation(from_child, HANDLE_FLAG_INHERIT, 0);
        process = start_program(program_path("io_probe.exe"), "io_probe " + args, in_r, out_w, out_w);
        // The child has its own copies. Keeping out_w open here would leave line() blocked after
        // the child has ended, instead of seeing the pipe close.
        CloseHandle(in_r);
        CloseHandle(out_w);
    }
    // Blocks until a newline or the end of the pipe. It reads one byte at a time, so a later line
    // stays in the pipe for the next call. The newline is not returned.
    std::string line() {
        std::string s;
        char c;
        DWORD n;
        while (ReadFile(from_child, &c, 1, &n, nullptr) && n && c != '\n') s += c;
        return s;
    }
    // The input is closed before the wait because the child runs until its standard input ends.
    // Setting to_child to null keeps the destructor from doing this twice; the process handle
    // stays open for it.
    DWORD finish() {
        CloseHandle(to_child);
        to_child = nullptr;
        DWORD code = 0xFFFFFFFF;
        if (process) {
            WaitForSingleObject(process, INFINITE);
            GetExitCodeProcess(process, &code);
        }
        return code;
    }
    // Ends the child even when a failed assertion leaves the test early.
    ~running_child() {
        if (to_child) finish();
        if (process) CloseHandle(process);
        CloseHandle(from_child);
    }
};

double seconds_of(const std::function<void()> &f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

TEST(Locking, ARegionAnotherProcessHolds) {
    scratch_file f("locking");
    put_file(f.path, std::string(100, 'x'));
    {
        running_child holder("hold " + full_path(f) + " 0");
        // Waiting for this line makes sure that the child has the lock before the test tries for
        // it. The delay of 0 means it keeps bytes 0 to 9 until finish().
        ASSERT_EQ(holder.line(), "locked");
        int h = sopen_(f.c_str(), B_RDWR, B_SH_DENYNO);
        ASSERT_GE(h, 0);
        int r = 0;
        // One attempt only: no waiting.
        for (int mode : {B_LK_NBLCK, B_LK_NBRLCK}) {
            double t = seconds_of([&] { r = locking_(h, mode, 10); });
            EXPECT_EQ(r, -1);
            EXPECT_EQ(brt_doserrno(), ERROR_LOCK_VIOLATION);
            // A pause between attempts lasts a second, so less than 0.9 seconds shows that there
            // was none.
            EXPECT_LT(t, 0.9) << "mode " << mode << " sleeps after no attempt";
        }
        // The region starts at the current position: bytes 10 to 19 are free.
        EXPECT_EQ(lseek_(h, 10, SEEK_SET), 10);
        EXPECT_EQ(_locking_(h, B_LK_NBLCK, 10), 0);
        // Locking does not move the position, so this releases the same bytes 10 to 19 without
        // another seek.
        EXPECT_EQ(locking_(h, B_LK_UNLCK, 10), 0);
        EXPECT_EQ(lseek_(h, 0, SEEK_SET), 0);
        // Ten attempts a second apart, then EDEADLK.
        double t = seconds_of([&] { r = locking_(h, B_LK_LOCK, 10); });
        EXPECT_EQ(r, -1);
        EXPECT_EQ(brt_errno(), B_EDEADLK);
        EXPECT_EQ(brt_doserrno(), ERROR_LOCK_VIOLATION) << "the last attempt's error";
        // Nine pauses between ten attempts would take only 9 seconds, so this bound also needs the
        // pause after the last attempt, with half a second to spare.
        EXPECT_GE(t, 9.5);
        EXPECT_EQ(holder.finish(), 0u);
        // The holder has ended and its lock with it.
        EXPECT_EQ(locking_(h, B_LK_NBLCK, 10), 0);
        EXPECT_EQ(locking_(h, B_LK_UNLCK, 10), 0);
        close_(h);
    }
    {
        // A waiting lock succeeds once the holder lets go.
        running_child holder("hold " + full_path(f) + " 2500");
        ASSERT_EQ(holder.line(), "locked");
        int h = sopen_(f.c_str(), B_RDWR, B_SH_DENYNO);
        int r = -1;
        double t = seconds_of([&] { r = locking_(h, B_LK_RLCK, 10); });
        EXPECT_EQ(r, 0);
        // The child lets go after 2.5 seconds, but its clock started before this call, so the
        // bound is loose. It only shows that at least one pause was needed.
        EXPECT_GE(t, 1.0);
        EXPECT_EQ(holder.line(), "released");
        // unlock_ takes an offset, while locking_ used the position, which was 0 after the open.
        // Both name bytes 0 to 9.
        EXPECT_EQ(unlock_(h, 0, 10), 0);
        EXPECT_EQ(lock_(h, 50, 5), 0);
        EXPECT_EQ(unlock_(h, 50, 5), 0);
        EXPECT_EQ(unlock_(h, 50, 5), -1) << "nothing left to unlock";
        close_(h);
        EXPECT_EQ(holder.finish(), 0u);
    }
}

// The sample program of the README: examples/wc.exe.
std::string example_path(const std::string &name) {
    const char *dir = std::getenv("BRT_BUILD_DIR");
    // Without the variable the current directory is used. A value of "/b" gives
    // "Z:\b\examples\wc.exe" once the slashes are turned.
    std::string path = std::string("Z:") + (dir ? dir : ".") + "/examples/" + name;
    for (char &c : path)
        if (c == '/') c = '\\';
    return path;
}

TEST(Example, WcCountsLinesWordsAndBytesInTextMode) {
    scratch_file a("wc_a"), b("wc_b");
    put_file(a.path, "one two\r\nthree\r\n\r\nfour  five six\n");
    put_file(b.path, "x\x1ay z\n");  // a text stream ends at the Ctrl-Z
    program_result r = run_program(example_path("wc.exe"),
                                   "wc " + a.path + " io_missing.tmp " + b.path);
    // Text mode drops the carriage returns, so a counts 8 + 6 + 1 + 15 = 30 bytes. The last figure
    // is words per line, 6 / 4 = 1.50, and 0.00 when there are no lines. The missing file adds
    // nothing to the total but makes the exit code 1.
    EXPECT_EQ(r.out, "      4       6      30   1.50 " + a.path + "\r\n"
                     "      0       1       1   0.00 " + b.path + "\r\n"
                     "      4       7      31   1.75 total\r\n");
    EXPECT_EQ(r.err, "wc: io_missing.tmp: cannot open: No such file or directory\r\n");
    EXPECT_EQ(r.exit_code, 1u);
    r = run_program(example_path("wc.exe"), "wc", "a b\r\nc");
    // The input is read as "a b\nc", which is 5 bytes. The last word counts without a newline, but
    // its line does not.
    EXPECT_EQ(r.out, "      1       3       5   3.00 \r\n") << "standard input, without a total; " << r.err;
    EXPECT_EQ(r.exit_code, 0u);
}

}  // namespace
