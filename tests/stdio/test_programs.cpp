// The standard streams of whole programs: redirected output, start-up
// buffering, the flush at exit, messages on standard error.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "brt_core.h"
#include "run_program.h"
#include "scratch_files.h"

namespace {

program_result probe(const std::string &args, const std::string &input = "") {
    return run_program(program_path("stdio_probe.exe"), "stdio_probe " + args, input);
}

TEST(StandardStreams, ErrorIsUnbufferedAndOutputWaitsForExit) {
    // One file behind both handles shows the order the bytes arrived in.
    scratch_file f("order");
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE file = CreateFileA(f.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                              CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    HANDLE process = start_program(program_path("stdio_probe.exe"), "stdio_probe order", nullptr,
                                   file, file);
    ASSERT_NE(process, nullptr);
    WaitForSingleObject(process, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    CloseHandle(file);
    EXPECT_EQ(code, 3u);
    EXPECT_EQ(file_bytes(f.path), "err1 !out1 out2\r\n");
}

TEST(StandardStreams, RedirectedStreamsGetTheirBuffersOnFirstUse) {
    program_result r = probe("state");
    EXPECT_EQ(r.exit_code, 0u);
    EXPECT_EQ(r.err, "y");
    // Output: writable, own buffer, dirty, 4096 bytes, no buffering bit
    // (full buffering); error: unbuffered on a one-byte buffer.
    EXPECT_EQ(r.out, "x\r\nout 0000100a 00001000\r\nerr 0000040a 00000001\r\n");
}

TEST(StandardStreams, QuickExitStillFlushes) {
    program_result r = probe("quick_exit");
    EXPECT_EQ(r.exit_code, 5u);
    EXPECT_EQ(r.out, "kept");
}

TEST(StandardStreams, MessagesOnStandardError) {
    program_result r = probe("messages");
    EXPECT_EQ(r.exit_code, 0u);
    std::string enoent = strerror_(1);
    std::string expect = "open: " + enoent + "\r\n" + enoent + "\r\n" + "j: " + jstrerror_(4) +
                         "\r\n";
    EXPECT_EQ(r.err, expect);
    // _wperror writes the wide message's characters in the code page, and
    // then standard error takes no byte output.
    r = probe("wide_messages");
    EXPECT_EQ(r.err, "wide: " + enoent + "\r\n");
    EXPECT_EQ(r.out, "refused\r\n");
}

TEST(StandardStreams, LinesFromRedirectedInput) {
    program_result r = probe("echo", "ab\r\ncd\nef\n\x1Aignored\n");
    EXPECT_EQ(r.exit_code, 0u);
    EXPECT_EQ(r.out, "[ab]cd\r\n[ef]");
}

TEST(StandardStreams, TemporaryFilesGoAtExit) {
    char dir[MAX_PATH];
    GetFullPathNameA("st_probe_tmp", sizeof dir, dir, nullptr);
    CreateDirectoryA(dir, nullptr);
    SetEnvironmentVariableA("TMP", dir);
    program_result r = probe("tmpfile");
    SetEnvironmentVariableA("TMP", nullptr);
    EXPECT_EQ(r.out, "made\r\n");
    // The directory is empty again, so it can go.
    EXPECT_TRUE(RemoveDirectoryA(dir));
}

}  // namespace
