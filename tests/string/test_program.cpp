// A whole C program on brimrt's string and far-pointer headers.
#include <gtest/gtest.h>
#include "run_program.h"

TEST(StringProgram, HeadersWorkFromC) {
    program_result r = run_program(program_path("string_program.exe"), "string_program");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.exit_code, 0u);
}
