// The debugger hook: with __BD_Present set, a fatal error is handed to the
// debugger through a breakpoint followed by a jump over the "BRIDBG"
// marker, and the call returns instead of ending the process.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include <string>
#include "brt_api.h"

namespace {

std::string handed_over;
bool marker_seen;

// Plays the debugger: reads the message pushed before the breakpoint,
// checks the marker behind the short jump, and resumes after the trap.
LONG CALLBACK play_debugger(EXCEPTION_POINTERS *info) {
    if (info->ExceptionRecord->ExceptionCode != EXCEPTION_BREAKPOINT) return EXCEPTION_CONTINUE_SEARCH;
    CONTEXT *c = info->ContextRecord;
    auto *trap = reinterpret_cast<unsigned char *>(info->ExceptionRecord->ExceptionAddress);
    marker_seen = trap[0] == 0xCC && trap[1] == 0xEB && trap[2] == 6 &&
                  std::memcmp(trap + 3, "BRIDBG", 6) == 0;
    // The message address lies above the pushed data segment.
    handed_over = *reinterpret_cast<const char **>(c->Esp + 4);
    c->Eip = reinterpret_cast<DWORD>(trap) + 1;
    return EXCEPTION_CONTINUE_EXECUTION;
}

TEST(DebuggerTest, NoDebuggerMeansNothingToHandOver) {
    brt::__BD_Present = 0;
    EXPECT_EQ(__EnterBRIDBG_("ignored"), 0);
}

TEST(DebuggerTest, FatalErrorGoesToTheDebuggerAndReturns) {
    PVOID handler = AddVectoredExceptionHandler(1, play_debugger);
    brt::__BD_Present = 1;
    EXPECT_EQ(__EnterBRIDBG_("hello debugger\r\n"), 1);
    EXPECT_TRUE(marker_seen);
    EXPECT_EQ(handed_over, "hello debugger\r\n");
    __fatal_runtime_error_("Not enough memory\r\n", 1);
    EXPECT_EQ(handed_over, "Not enough memory\r\n") << "and the process is still here";
    brt::__BD_Present = 0;
    RemoveVectoredExceptionHandler(handler);
}

}  // namespace
