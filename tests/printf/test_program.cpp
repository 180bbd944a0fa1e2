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

}  // namespace
