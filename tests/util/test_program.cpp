// The utilities from a program built against the library's headers alone.
#include <gtest/gtest.h>
#include "run_program.h"

TEST(UtilProgram, HeadersBindEveryName) {
    program_result r = run_program(program_path("util_program.exe"), "util_program");
    EXPECT_EQ(r.exit_code, 0u) << "first failed check";
}
