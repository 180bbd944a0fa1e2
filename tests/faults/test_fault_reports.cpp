// Fault reports under stress: a stack overflow leaves almost no stack for
// the report, and a message box cannot always be shown. The report must
// reach the user in a box or on standard error, and the program must end
// with the exception's code.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include "process_windows.h"
#include "run_program.h"

namespace {

struct report_run {
    unsigned long exit_code = 0xFFFFFFFF;
    std::string err;
    bool box_found = false;
    std::string box_text;
};

void drain(HANDLE pipe, std::string *into) {
    char buf[4096];
    DWORD n;
    while (ReadFile(pipe, buf, sizeof buf, &n, nullptr) && n) into->append(buf, n);
}

// Runs the probe with standard error on a pipe, dismissing (and recording)
// the message box it shows.
report_run run_probe(const std::string &mode) {
    report_run run;
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE err_r, err_w;
    CreatePipe(&err_r, &err_w, &sa, 0);
    SetHandleInformation(err_r, HANDLE_FLAG_INHERIT, 0);
    HANDLE nul = CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, 3, &sa, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = nul;
    si.hStdOutput = nul;
    si.hStdError = err_w;
    PROCESS_INFORMATION pi{};
    std::string cmd = "fault_probe " + mode;
    BOOL started = CreateProcessA(program_path("fault_probe.exe").c_str(), cmd.data(), nullptr,
                                  nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    CloseHandle(err_w);
    CloseHandle(nul);
    if (!started) {
        CloseHandle(err_r);
        return run;
    }
    CloseHandle(pi.hThread);
    std::thread reader(drain, err_r, &run.err);
    seen_box box = answer_boxes(pi.hProcess, pi.dwProcessId, 600);
    run.box_found = box.found;
    run.box_text = box.text;
    if (WaitForSingleObject(pi.hProcess, 5000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 99);
    GetExitCodeProcess(pi.hProcess, &run.exit_code);
    CloseHandle(pi.hProcess);
    reader.join();
    CloseHandle(err_r);
    return run;
}

// The report with its address replaced by the digits found in `text`.
::testing::AssertionResult is_report(const std::string &text, const std::string &pattern) {
    size_t p = pattern.find("%08lx");
    if (text.size() < p + 8) return ::testing::AssertionFailure() << "too short: " << text;
    std::string expected = pattern;
    expected.replace(p, 5, text.substr(p, 8));
    if (text != expected || text.substr(p, 8).find_first_not_of("0123456789abcdef") != std::string::npos)
        return ::testing::AssertionFailure() << "got: " << text;
    return ::testing::AssertionSuccess();
}

const std::string overflow_report = "A stack overflow was encountered at address 0x%08lx";
const std::string segv_report =
    "The instruction at 0x%08lx referenced memory at 0x00000000.\nThe memory could not be "
    "written.";
const std::string box_tail = "\n\nClick on OK to terminate the application";

// Standard error is a pipe, so the report goes to a box, which needs far
// more stack than the overflow left.
TEST(FaultReports, StackOverflowShowsTheBox) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
    for (const char *mode : {"overflow-thread", "overflow-main"}) {
        report_run r = run_probe(mode);
        ASSERT_TRUE(r.box_found) << mode;
        EXPECT_TRUE(is_report(r.box_text, overflow_report + box_tail)) << mode;
        EXPECT_EQ(r.err, "") << mode;
        EXPECT_EQ(r.exit_code, 0xC00000FDul) << mode;
    }
}

// Without a display the box fails; the report is written to standard
// error instead of being lost. The display is a property of the Unix
// process that Wine passes on to its children, so ctest runs this test
// with DISPLAY unset (and BRT_WITHOUT_DISPLAY set, to make sure of it).
TEST(FaultReports, FailedBoxFallsBackToStandardError) {
    if (std::getenv("DISPLAY")) {
        if (std::getenv("BRT_WITHOUT_DISPLAY")) FAIL() << "DISPLAY is still set";
        GTEST_SKIP() << "needs a process without DISPLAY";
    }
    struct { const char *mode; const std::string &report; unsigned long code; } cases[] = {
        {"segv", segv_report, 0xC0000005},
        {"overflow-thread", overflow_report, 0xC00000FD},
        {"overflow-main", overflow_report, 0xC00000FD},
    };
    // Under Wine a process without a display now and then still gets a
    // working box (through a desktop it shares); the report must then be
    // in the box. Either way it is never lost, and most runs take the
    // standard-error path.
    int fell_back = 0;
    for (auto &c : cases) {
        report_run r = run_probe(c.mode);
        if (r.box_found) {
            EXPECT_TRUE(is_report(r.box_text, c.report + box_tail)) << c.mode;
        } else {
            EXPECT_TRUE(is_report(r.err, c.report)) << c.mode;
            ++fell_back;
        }
        EXPECT_EQ(r.exit_code, c.code) << c.mode;
    }
    if (!fell_back) GTEST_SKIP() << "every box could be shown: the fallback was not exercised";
}

}  // namespace
