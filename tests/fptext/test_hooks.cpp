// The default floating-point text hooks end the process with the fixed
// message; a routine a program installs replaces them.
#include <gtest/gtest.h>
#include <string>
#include "run_program.h"

namespace {

program_result probe(const std::string &what) {
    return run_program(program_path("fptext_probe.exe"), "fptext_probe " + what);
}

TEST(FloatHooksTest, DefaultsEndTheProcessWithTheMessage) {
    for (const char *hook : {"print", "scan"}) {
        program_result r = probe(hook);
        EXPECT_EQ(r.err, "Floating-point support not loaded\r\n") << hook;
        EXPECT_EQ(r.exit_code, 1u) << hook;
        EXPECT_EQ(r.out, "before\n") << hook << ": nothing runs after the hook";
    }
}

TEST(FloatHooksTest, BothStartAtOneRoutineAndAProgramCanReplaceThem) {
    EXPECT_EQ(probe("same").out, "same\n");
    program_result r = probe("installed");
    EXPECT_EQ(r.out, "called\n");
    EXPECT_EQ(r.exit_code, 0u);
    EXPECT_EQ(r.err, "");
}

TEST(FloatHooksTest, NarrowAndWideRecordsAreToldApart) {
    EXPECT_EQ(probe("forms").out, "narrow wide\n");
}

}  // namespace
