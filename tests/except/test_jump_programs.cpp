// longjmp in whole programs: out of signal handlers, and the jumps to
// frames that have returned, which end the program with a message.
#include <gtest/gtest.h>
#include <string>
#include "run_program.h"

namespace {

program_result probe(const std::string &args) {
    return run_program(program_path("jump_probe.exe"), "jump_probe " + args);
}

TEST(JumpPrograms, OutOfSignalHandlersAfterFaults) {
    program_result r = probe("faults");
    EXPECT_EQ(r.out, "caught 5 chain ok\ncaught 11 chain ok\ncaught 5 chain ok\nend\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, 0u);
}

TEST(JumpPrograms, ToFramesThatHaveReturned) {
    for (const char *mode : {"dead-record", "dead-frame"}) {
        program_result r = probe(mode);
        EXPECT_EQ(r.out, "") << mode;
        EXPECT_EQ(r.err, "longjmp to a frame that has returned\r\n") << mode;
        EXPECT_EQ(r.exit_code, 1u) << mode;
    }
}

}  // namespace
