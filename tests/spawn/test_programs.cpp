// Whole programs: data piped through two children, and many starts and
// pipes leaving no Win32 handle and no handle-table slot behind.
#include <gtest/gtest.h>
#include <string>
#include "spawn_fixture.h"

namespace {

TEST(WholeProgram, DataPipedThroughTwoChildrenComesBackByteForByte) {
    scratch_dir d("pipeline");
    program_result r = run_program(parent_path(), "parent pipeline " + probe_path() + " " + d.path);
    EXPECT_EQ(r.exit_code, 0u) << r.out;
    EXPECT_EQ(r.out, "filter 0\r\ncat 0\r\nbytes 300000\r\nsame\r\n");
}

TEST(WholeProgram, ManySpawnsAndPipesLeaveNoHandleBehind) {
    scratch_dir d("leaks");
    program_result r = run_program(parent_path(), "parent leaks " + probe_path() + " " + d.path);
    EXPECT_EQ(r.exit_code, 0u) << r.out;
    EXPECT_EQ(r.out, "win32 same\r\nnumbers 3 3\r\n");
}

}  // namespace
