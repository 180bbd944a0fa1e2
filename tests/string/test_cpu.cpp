// The choice of kernels: SSE2 where the processor has it, the 386 kernels
// when BRIMRT_CPU=386 is set, and the switch that tests use.
#include <cstdio>
#include "string_test.h"

namespace {

// A fault (a read past a terminator's page, say) ends the run at once with
// a message, instead of waiting for a debugger.
LONG WINAPI report_fault(EXCEPTION_POINTERS *e) {
    fprintf(stderr, "fatal: exception %08lx at %p, address %p\n", e->ExceptionRecord->ExceptionCode,
            e->ExceptionRecord->ExceptionAddress,
            e->ExceptionRecord->NumberParameters > 1 ? reinterpret_cast<void *>(e->ExceptionRecord->ExceptionInformation[1])
                                                     : nullptr);
    fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}
const auto fault_filter = SetUnhandledExceptionFilter(report_fault);

// The path chosen before any test switched it.
const int initial_path = __brt_string_cpu_(0);

TEST(CpuPath, StartsOnThePathTheEnvironmentAndProcessorAllow) {
    char value[16] = "";
    GetEnvironmentVariableA("BRIMRT_CPU", value, sizeof value);
    int expected = strcmp(value, "386") == 0 ? 1 : has_sse2() ? 2 : 1;
    EXPECT_EQ(initial_path, expected) << "BRIMRT_CPU=" << value;
}

TEST(CpuPath, SwitchInstallsAndReports) {
    int before = __brt_string_cpu_(0);
    EXPECT_EQ(__brt_string_cpu_(1), 1);
    EXPECT_EQ(__brt_string_cpu_(0), 1);
    char buf[8];
    EXPECT_EQ(strlen_(strcpy_(buf, "abc")), 3u);
    EXPECT_EQ(__brt_string_cpu_(2), has_sse2() ? 2 : 1);
    EXPECT_EQ(strlen_(strcpy_(buf, "abcd")), 4u);
    EXPECT_EQ(__brt_string_cpu_(7), __brt_string_cpu_(0)) << "other requests only report";
    __brt_string_cpu_(before);
}

}  // namespace
