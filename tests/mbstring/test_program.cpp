// A whole C program on brimrt's multibyte string and generic-text headers.
#include <gtest/gtest.h>
#include "run_program.h"

TEST(MbstringProgram, HeadersWorkFromC) {
    program_result r = run_program(program_path("mbstring_program.exe"), "mbstring_program");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.exit_code, 0u);
}
