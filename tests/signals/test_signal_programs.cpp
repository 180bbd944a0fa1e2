// Signals in whole programs: default actions that end the program, faults
// turned into signals and the report of a fault that nobody handles.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "process_windows.h"
#include "run_program.h"

namespace {

program_result probe(const std::string &args) {
    return run_program(program_path("signal_probe.exe"), "signal_probe " + args);
}

TEST(SignalProgramTest, DefaultActions) {
    struct { const char *args; unsigned long code; const char *out; const char *err; } cases[] = {
        {"raise 1", 255, "", "ABNORMAL TERMINATION\r\n"},
        {"abort", 255, "", "ABNORMAL TERMINATION\r\n"},
        {"abort-after-signal", 255, "", "ABNORMAL TERMINATION\r\n"},
        // abort raises SIGABRT once signal has been called; the handler returns.
        {"abort-handler", 255, "handler 1\n", "ABNORMAL TERMINATION\r\n"},
        // Every other signal's default action is none.
        {"raise 3", 0, "returned 0\nend\n", ""},
        {"raise 4", 0, "returned 0\nend\n", ""},
        {"raise 5", 0, "returned 0\nend\n", ""},
        {"raise 6", 0, "returned 0\nend\n", ""},
        {"raise 7", 0, "returned 0\nend\n", ""},
        {"raise 11", 0, "returned 0\nend\n", ""},
        {"raise 13", 0, "returned -1\nend\n", ""},
    };
    for (auto &c : cases) {
        program_result r = probe(c.args);
        EXPECT_EQ(r.exit_code, c.code) << c.args;
        EXPECT_EQ(r.out, c.out) << c.args;
        EXPECT_EQ(r.err, c.err) << c.args;
    }
}

TEST(SignalProgramTest, FaultsReachTheirHandlers) {
    struct { const char *args; unsigned long code; const char *out; } cases[] = {
        {"segv", 45, "handler 5\n"},
        {"idiv", 51, "handler 11\n"},
        // The coprocessor's exception: the handler returns and the program goes on.
        {"fdiv", 0, "fpe 2 131\ncontinued\nend\n"},
        {"fsqrt", 0, "fpe 2 136\ncontinued\nend\n"},
        {"fist", 0, "fpe 2 141\ncontinued\nend\n"},
        // The program's last-chance filter is consulted first; when it lets
        // the search go on, the signal handler still gets the fault.
        {"filter-exits", 7, "filter\n"},
        {"filter-passes", 45, "filter\nhandler 5\n"},
    };
    for (auto &c : cases) {
        program_result r = probe(c.args);
        EXPECT_EQ(r.exit_code, c.code) << c.args;
        EXPECT_EQ(r.out, c.out) << c.args;
    }
}

// Runs the probe, dismissing and recording the message box it shows.
struct boxed_run {
    unsigned long exit_code = 0;
    bool found = false;
    std::string caption, text;
};

boxed_run run_with_box(const std::string &args) {
    boxed_run run;
    SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
    HANDLE nul = CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, 3, &sa, OPEN_EXISTING, 0, nullptr);
    HANDLE proc = start_program(program_path("signal_probe.exe"), "signal_probe " + args, nul,
                                nul, nul);
    if (!proc) return run;
    DWORD pid = GetProcessId(proc);
    seen_box box = answer_boxes(proc, pid, 400);
    run.found = box.found;
    run.caption = box.caption;
    run.text = box.text;
    if (WaitForSingleObject(proc, 5000) != WAIT_OBJECT_0) TerminateProcess(proc, 99);
    GetExitCodeProcess(proc, &run.exit_code);
    CloseHandle(proc);
    CloseHandle(nul);
    return run;
}

TEST(SignalProgramTest, UnhandledFaultsAreReported) {
    std::string tail = "\n\nClick on OK to terminate the application";
    struct { const char *args; unsigned long code; std::string pattern; } cases[] = {
        {"segv-report", 0xC0000005,
         "The instruction at 0x%08lx referenced memory at 0x00000000.\n"
         "The memory could not be written." + tail},
        {"read-report", 0xC0000005,
         "The instruction at 0x%08lx referenced memory at 0x00000010.\n"
         "The memory could not be read from." + tail},
        {"idiv-report", 0xC0000094,
         "An integer divide by zero was encountered at address 0x%08lx." + tail},
        {"fdiv-report", 0xC000008E,
         "The instruction at 0x%08lx caused a division by zero floating point\nexception.\n" +
             tail},
    };
    for (auto &c : cases) {
        boxed_run r = run_with_box(c.args);
        ASSERT_TRUE(r.found) << c.args;
        EXPECT_EQ(r.caption, "Application Error: " + program_path("signal_probe.exe")) << c.args;
        // The faulting address lies in the program's code, near its load address.
        unsigned long at = 0;
        size_t p = c.pattern.find("%08lx");
        ASSERT_EQ(sscanf(r.text.c_str() + p, "%8lx", &at), 1) << r.text;
        EXPECT_GE(at, 0x400000ul) << c.args;
        EXPECT_LT(at, 0x500000ul) << c.args;
        char hex[9];
        snprintf(hex, sizeof hex, "%08lx", at);
        std::string expected = c.pattern;
        expected.replace(p, 5, hex);
        // The box shows line feeds as they were given.
        EXPECT_EQ(r.text, expected) << c.args;
        EXPECT_EQ(r.exit_code, c.code) << c.args;
    }
}

}  // namespace
