// The public character and conversion headers as a C program uses them.
#include <gtest/gtest.h>
#include "run_program.h"

TEST(Headers, ClassMacrosAgreeWithTheFunctions) {
    program_result r = run_program(program_path("chars_headers.exe"), "chars_headers");
    EXPECT_EQ(r.out, "ok\n");
    EXPECT_EQ(r.exit_code, 0u);
}
