// A whole program built against brimrt prints through its own headers.
#include <gtest/gtest.h>
#include <string>
#include "run_program.h"

namespace {

program_result probe(const std::string &what) {
    return run_program(program_path("printf_probe.exe"), "printf_probe " + what);
}

TEST(PrintfProgramTest, StandardOutputAndError) {
    program_result r = probe("std");
    EXPECT_EQ(r.exit_code, 0u);
    EXPECT_EQ(r.out, "x=5\r\n4 11 010\r\n");
    EXPECT_EQ(r.err, "[ab  |+007]");
}

TEST(PrintfProgramTest, WideOutputClaimsTheStream) {
    program_result r = probe("wide");
    EXPECT_EQ(r.exit_code, 60u) << "six wide characters, then 0 from printf";
    EXPECT_EQ(r.out, "w-b z\r\n");
}

TEST(PrintfProgramTest, CallsTheCompilerSimplifies) {
    program_result r = probe("simple");
    EXPECT_EQ(r.exit_code, 0u);
    EXPECT_EQ(r.out, "plain\r\nline\r\nc-str copy\r\n");
}

TEST(PrintfProgramTest, BoundedForm) {
    program_result r = probe("bounded");
    EXPECT_EQ(r.exit_code, 0u);
    EXPECT_EQ(r.out, "trun 4\r\n");
}

// A program built with today's compiler passes long long and intmax_t with
// the C99 modifiers and the <inttypes.h> macros; a value after a 64-bit
// argument is read from its own place.
TEST(PrintfProgramTest, SixtyFourBitArgumentsAndInttypes) {
    program_result r = probe("int64");
    EXPECT_EQ(r.exit_code, 0u);
    EXPECT_EQ(r.out,
              "-9223372036854775808 after 7 18446744073709551615 c8\r\n"
              "53\r\n"
              "5 -9223372036854775807 w 18446744073709551614 -7 127\r\n"
              "-123456789012345678 x 18446744073709551615 -3 -1 9223372036854775807\r\n"
              "96|-3|-128|1099511627776|-42\r\n");
}

}  // namespace
