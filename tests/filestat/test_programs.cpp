// The public headers' view of file status, from a whole program.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "run_program.h"
#include "scratch_files.h"

namespace {

TEST(StatProgram, LayoutStandardInputAndNames) {
    scratch_file f("probe");
    put_file(f.path, "abc");
    char full[MAX_PATH];
    GetFullPathNameA(f.c_str(), sizeof full, full, nullptr);
    // Standard input is an empty pipe: a character device to fstat.
    program_result r = run_program(program_path("stat_probe.exe"),
                                   std::string("stat_probe ") + full);
    EXPECT_EQ(r.exit_code, 0u);
    EXPECT_EQ(r.out,
              "size 70\nwide 83\nname_at 57\nstdin_mode 8484\nstdin_size 0\n"
              "utime 0\nmode 33206\nmtime 1000000000\naccess 0\nremove 0\ngone -1\n");
}

}  // namespace
