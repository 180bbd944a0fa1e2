// What a program built for brimrt finds at start-up.
#include <gtest/gtest.h>
#include "run_program.h"

TEST(CoprocessorStartUp, ProgramSeesTheClassAndTheControlWord) {
    program_result r = run_program(program_path("fpu_probe.exe"), "fpu_probe");
    EXPECT_EQ(r.exit_code, 0u);
    EXPECT_EQ(r.out, "8087=3 real87=3 chipbug=0 cw=127f\r\n");
}
