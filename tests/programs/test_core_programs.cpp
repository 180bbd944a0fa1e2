// Start-up and shutdown as whole programs see them.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "run_program.h"

namespace {

// The arguments are appended unquoted, so each test decides on the exact blanks, quotes and
// backslashes the program sees.
program_result probe(const std::string &args) {
    std::string exe = program_path("core_probe.exe");
    return run_program(exe, "core_probe " + args);
}

TEST(StartupTest, QuotedProgramPathAndTheArgumentRules) {
    // The program is started as if from a folder with a blank in its name.
    std::string exe = program_path("core_probe.exe");
    // The quoted path names a place other than the real module. The expected argv[0] is still exe,
    // so the name must come from the module and not from the command line.
    program_result r = run_program(exe, "\"C:\\Program Files\\x y\\core_probe.exe\" a \"b c\" d\\\"e");
    EXPECT_EQ(r.exit_code, 0u);
    std::string expected = "4\n" + exe + "\na\nb c\nd\"e\n(null)\nsame\ntwins\na \"b c\" d\\\"e\n";
    EXPECT_EQ(r.out, expected);
}

TEST(StartupTest, SplittingRules) {
    // In the expected results a closing quote ends an argument even without a blank, a quote
    // inside a word is an ordinary character, and a backslash is dropped only before a quote.
    struct { const char *tail; const char *args; } cases[] = {
        {"", ""},
        {"   \t ", ""},
        {"\"ab\"cd", "ab\ncd\n"},
        {"\"\" x", "\nx\n"},
        {"a\\b c\\\\d", "a\\b\nc\\\\d\n"},
        {"x\"y z\"", "x\"y\nz\"\n"},
        {"\"open ended", "open ended\n"},
        {"\\\"q\\\"", "\"q\"\n"},
    };
    for (auto &c : cases) {
        program_result r = probe(std::string(c.tail));
        // First line: _argc; then argv[0] (the module), the arguments, "(null)".
        size_t nl = r.out.find('\n');
        // Skips two lines, the count and the module path. For the tail "" x the rest up to
        // "(null)" is an empty line and then x.
        size_t after_name = r.out.find('\n', nl + 1);
        size_t null_pos = r.out.find("(null)\n");
        ASSERT_NE(null_pos, std::string::npos) << c.tail;
        std::string args = r.out.substr(after_name + 1, null_pos - after_name - 1);
        EXPECT_EQ(args, c.args) << "tail: " << c.tail;
    }
}

TEST(StartupTest, ProgramNameOnly) {
    program_result r = run_program(program_path("core_probe.exe"), "core_probe");
    EXPECT_EQ(r.out.substr(0, 2), "1\n");
    EXPECT_NE(r.out.find("\n(null)\n"), std::string::npos);
}

TEST(ExitTest, ExitCodes) {
    EXPECT_EQ(probe("exit7").exit_code, 7u);
    EXPECT_EQ(probe("return9").exit_code, 9u);
}

TEST(ExitTest, OnexitRunsInReverseOnceAndRefusesThe33rd) {
    program_result r = probe("onexit");
    std::string expected = "32nd taken\n33rd refused\nagain ";
    // exit_again was registered last, so "again " comes first; its nested exit must go on with 30
    // down to 0 without starting over.
    for (int i = 30; i >= 0; --i) expected += std::to_string(i) + " ";
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.exit_code, 3u) << "the inner exit's status wins";
}

TEST(ExitTest, AbortWritesItsMessageAndStillRunsExitRoutinesAtDetach) {
    program_result r = probe("abort");
    EXPECT_EQ(r.err, "ABNORMAL TERMINATION\r\n");
    EXPECT_EQ(r.exit_code, 255u);
    // late was registered before abort, and its output shows that the routine still ran.
    EXPECT_EQ(r.out, "late ");
}

TEST(ExitTest, UnderscoreExitLeavesTheRoutinesToDetach) {
    program_result r = probe("_exit");
    EXPECT_EQ(r.exit_code, 4u);
    EXPECT_EQ(r.out, "late ");
}

TEST(StackTest, HugeCheckIsAStackOverflow) {
    program_result r = probe("stack");
    EXPECT_EQ(r.err, "Stack Overflow!\r\n");
    EXPECT_EQ(r.exit_code, 1u);
    // The text would appear only if the stack check had returned to its caller.
    EXPECT_EQ(r.out.find("survived"), std::string::npos);
}

TEST(StackTest, SmallChecksPassAndStackavailIsPlausible) {
    // Only the start is compared, because the probe prints its argument listing after this line.
    EXPECT_EQ(probe("chk").out.substr(0, 7), "chk ok\n");
    EXPECT_EQ(probe("stackavail").out.substr(0, 14), "stackavail ok\n");
}

TEST(AssertTest, BoxShowsTheCutTextThenAborts) {
    program_result r = probe("assert");
    // "%hs, file %hs, line %d\n" cut to 51 characters.
    std::string full = "a_rather_long_expression_that_does_not_fit, file probe.c, line 123\n";
    // The expression has 42 characters and ", file " 7 more, so the cut at 51 leaves just "pr" of
    // the file name and no newline before the bar.
    EXPECT_EQ(r.out, "true passes\ncaption=Assertion Failed!\ntext=" + full.substr(0, 51) + "|\n");
    EXPECT_EQ(r.err, "ABNORMAL TERMINATION\r\n");
    EXPECT_EQ(r.exit_code, 255u);
}

TEST(AssertTest, WideBox) {
    program_result r = probe("wassert");
    // This text has 25 characters and is not cut, so its newline survives and puts the bar on a
    // line of its own.
    EXPECT_EQ(r.out, "caption=Assertion Failed!\ntext=x > 0, file w.c, line 77\n|\n");
    EXPECT_EQ(r.exit_code, 255u);
}

}  // namespace
