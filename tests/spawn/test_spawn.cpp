// Spawning programs: how the program file is found, what the child gets
// as its command line and environment, waiting, the PATH search, system
// and exec.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "brt_env.h"
#include "brt_spawn.h"
#include "spawn_fixture.h"

namespace {

// Starts a probe program through the spawn, exec and system families and checks what reached it.
// The probe is often copied under another name into a scratch folder. In most tests it writes its
// command line, arguments and environment to a report file, which is read once a waiting spawn has
// returned; elsewhere its exit code is the evidence. Old reports are usually deleted before a
// repeat, so that a stale one cannot pass for a new one. PATH and COMSPEC belong to the whole
// process, so the tests that replace them restore them at the end.
const int B_ENOENT = 1, B_EINVAL = 9;

std::string line_of(const std::string &report) { return report_value(report_lines(report), "line"); }

TEST(SpawnFind, TheNameThenComExeAndBatAppendedInThatOrder) {
    scratch_dir d("find");
    std::string out = d / "out.txt";
    // One row per rule. With both.com and both.exe present, "both" starts the .com file. A dot
    // inside the name does not stop the search: "a.x" still finds a.x.exe, and "tool.bat", which
    // does not exist under that name, goes on to tool.bat.exe.
    struct {
        std::vector<std::string> files;  // copies of the probe
        std::string name;                // what is spawned
        std::string started;             // the file that runs
    } cases[] = {
        {{"prog.exe"}, "prog", "prog.exe"},
        {{"both.com", "both.exe"}, "both", "both.com"},
        {{"a.x.exe"}, "a.x", "a.x.exe"},
        {{"tool.bat.exe"}, "tool.bat", "tool.bat.exe"},
        {{"plain.exe"}, "plain.exe", "plain.exe"},
    };
    for (auto &c : cases) {
        for (auto &f : c.files) d.probe_as(f);
        DeleteFileA(out.c_str());
        std::string name = d / c.name;
        *__get_errno_ptr_() = 77;
        EXPECT_EQ(spawnl_(B_P_WAIT, name.c_str(), "prog", "report", out.c_str(), nullptr), 0) << c.name;
        // errno held 77 before the call, so 0 shows that a successful spawn clears it.
        EXPECT_EQ(brt_errno(), 0) << c.name;
        // The command line starts with the path as rebuilt, extension and all.
        EXPECT_EQ(line_of(out), d / c.started + " report " + out) << c.name;
    }
}

TEST(SpawnFind, AMissingProgramIsENOENTWithTheSystemsCode) {
    scratch_dir d("missing");
    std::string name = d / "none";
    EXPECT_EQ(spawnl_(B_P_WAIT, name.c_str(), "none", nullptr), -1);
    EXPECT_EQ(brt_errno(), B_ENOENT);
    EXPECT_EQ(brt_doserrno(), 2);
    // A name that already has its extension fails in the same way, and so does a start that does
    // not wait.
    name = d / "none.exe";
    EXPECT_EQ(spawnl_(B_P_NOWAIT, name.c_str(), "none", nullptr), -1);
    EXPECT_EQ(brt_errno(), B_ENOENT);
    // A folder is no program either, and the search goes on past it.
    CreateDirectoryA((d / "dir.com").c_str(), nullptr);
    d.probe_as("dir.exe");
    std::string out = d / "out.txt";
    // Given without an extension, so dir.com is tried before dir.exe. The folder has to be skipped
    // for the probe to run.
    name = d / "dir";
    EXPECT_EQ(spawnl_(B_P_WAIT, name.c_str(), "dir", "report", out.c_str(), nullptr), 0);
    EXPECT_EQ(line_of(out), d / "dir.exe" + " report " + out);
}

TEST(SpawnBatch, ABatchFileRunsThroughTheInterpreterWithItsArguments) {
    scratch_dir d("batch");
    std::string out = d / "out.txt";
    // The probe sees its own path, "report" and the output file as argv[0] to argv[2], so %1 and
    // %2 arrive as argv[3] and argv[4].
    put_file(d / "tool.bat", "@" + probe_path() + " report " + out + " %1 %2\r\n");
    put_file(d / "code.bat", "@" + probe_path() + " exit 4\r\n");
    // The extension counts in either case, and a name without one reaches tool.bat because the
    // folder has no tool, tool.com or tool.exe.
    for (const std::string &name : {d / "tool.bat", d / "TOOL.BAT", d / "tool"}) {
        DeleteFileA(out.c_str());
        *__get_errno_ptr_() = 77;
        EXPECT_EQ(spawnl_(B_P_WAIT, name.c_str(), "tool", "one", "two", nullptr), 0) << name;
        EXPECT_EQ(brt_errno(), 0) << name;
        auto lines = report_lines(out);
        EXPECT_EQ(report_value(lines, "argv[3]"), "one") << name;
        EXPECT_EQ(report_value(lines, "argv[4]"), "two") << name;
    }
    std::string code = d / "code.bat";
    EXPECT_EQ(spawnl_(B_P_WAIT, code.c_str(), "code", nullptr), 4) << "the interpreter's exit code";
    // The wide form takes the lower-case extension as a batch file.
    DeleteFileA(out.c_str());
    std::wstring wide(d.path.begin(), d.path.end());
    wide += L"\\tool.bat";
    EXPECT_EQ(_wspawnl_(B_P_WAIT, wide.c_str(), L"tool", L"w1", L"w2", nullptr), 0);
    EXPECT_EQ(report_value(report_lines(out), "argv[3]"), "w1");
}

TEST(SpawnBatch, ABatchFileInAFolderWithABlankRuns) {
    scratch_dir d("batch blank");
    std::string out = d / "out.txt";
    // The report path holds the folder's blank, so the batch file quotes it. Split in two, it
    // would push "arg" past argv[3].
    put_file(d / "tool.bat", "@" + probe_path() + " report \"" + out + "\" %1\r\n");
    std::string name = d / "tool.bat";
    EXPECT_EQ(spawnl_(B_P_WAIT, name.c_str(), "tool", "arg", nullptr), 0);
    EXPECT_EQ(report_value(report_lines(out), "argv[3]"), "arg");
}

TEST(SpawnBatch, AnInterpreterThatIsItselfABatchFileIsRefused) {
    scratch_dir d("comspec");
    put_file(d / "tool.bat", "@exit 0\r\n");
    put_file(d / "shell.bat", "@exit 0\r\n");
    // Copied into a string before the variable changes. The test for null comes first because
    // std::string cannot be built from a null pointer.
    std::string saved = getenv_("COMSPEC") ? getenv_("COMSPEC") : "";
    // Static, so the text outlives the test even if the environment keeps the pointer it was given
    // rather than a copy.
    static std::string entry;
    entry = "COMSPEC=" + (d / "shell.bat");
    _putenv_(entry.data());
    std::string name = d / "tool.bat";
    EXPECT_EQ(spawnl_(B_P_WAIT, name.c_str(), "tool", nullptr), -1);
    // tool.bat itself is found, so the error is B_ENOEXEC and not B_ENOENT: what cannot be run is
    // the interpreter.
    EXPECT_EQ(brt_errno(), B_ENOEXEC);
    static std::string back;
    back = "COMSPEC=" + saved;
    _putenv_(back.data());
}

TEST(SpawnCommandLine, PathThenArgumentsJoinedByBlanksWithoutQuoting) {
    scratch_dir d("line");
    std::string prog = d.probe_as("x.exe");
    std::string out = d / "out.txt";
    // No arguments: the path and one blank (the probe reports to noargs.txt).
    DeleteFileA("noargs.txt");
    EXPECT_EQ(spawnl_(B_P_WAIT, prog.c_str(), "x", nullptr), 0);
    EXPECT_EQ(line_of("noargs.txt"), prog + " ");
    DeleteFileA("noargs.txt");
    // An argument holding a blank arrives as two words.
    EXPECT_EQ(spawnl_(B_P_WAIT, prog.c_str(), "x", "report", out.c_str(), "a b", nullptr), 0);
    auto lines = report_lines(out);
    // Five words: the program, "report", the output file, and "a" and "b" from the one argument.
    EXPECT_EQ(report_value(lines, "argc"), "5");
    EXPECT_EQ(report_value(lines, "argv[3]"), "a");
    EXPECT_EQ(report_value(lines, "argv[4]"), "b");
    EXPECT_EQ(report_value(lines, "argv[0]"), prog) << "argv[0] of the caller is not passed";
}

TEST(SpawnCommandLine, AProgramPathWithABlankStartsThatProgramOnly) {
    scratch_dir d("blank");
    // Unquoted, the system would take "...\with" for the program.
    d.probe_as("with.exe");
    // The decoy with.exe lies next to this folder. If it were started instead, argv[0] would not
    // be this path.
    std::string prog = d.probe_as("with blank\\prog.exe");
    std::string out = d / "out.txt";
    EXPECT_EQ(spawnl_(B_P_WAIT, prog.c_str(), "prog", "report", out.c_str(), nullptr), 0);
    auto lines = report_lines(out);
    // Just the program path gets quotes. They are gone again from argv[0] below, because the
    // child's argument parsing strips them.
    EXPECT_EQ(report_value(lines, "line"), "\"" + prog + "\" report " + out);
    EXPECT_EQ(report_value(lines, "argv[0]"), prog);
}

TEST(SpawnWait, ExitCodesStatusWordsAndUsedHandles) {
    std::string p = probe_path();
    EXPECT_EQ(spawnl_(B_P_WAIT, p.c_str(), "p", "exit", "3", nullptr), 3);
    // 300 does not fit in a byte, so this shows that a waiting spawn returns the full code, unlike
    // the status word of cwait_.
    EXPECT_EQ(spawnl_(B_P_WAIT, p.c_str(), "p", "exit", "300", nullptr), 300) << "all bits, unshifted";
    // Without waiting, the result is a process handle, and cwait_ must be called to get the exit
    // code and close it.
    int h = spawnl_(B_P_NOWAIT, p.c_str(), "p", "exit", "3", nullptr);
    ASSERT_NE(h, -1);
    int status = -1;
    EXPECT_EQ(cwait_(&status, h, 0), h);
    // The exit code sits in the high byte of the status word: 3 shifted left by 8 is 0x0300.
    EXPECT_EQ(status, 0x0300);
    EXPECT_EQ(cwait_(&status, h, 0), -1) << "the handle was closed";
    EXPECT_EQ(brt_errno(), B_EINVAL);

    h = spawnl_(B_P_NOWAIT, p.c_str(), "p", "exit", "258", nullptr);
    ASSERT_NE(h, -1);
    // Set back to -1 so that the check after the refused call can tell whether cwait_ wrote to it.
    status = -1;
    EXPECT_EQ(cwait_(&status, h, 1), -1);
    EXPECT_EQ(brt_errno(), B_EINVAL);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(cwait_(&status, h, 0), h) << "a refused action leaves the handle usable";
    // 258 is 0x102. Its low byte, 2, shifted left by 8 gives 0x0200.
    EXPECT_EQ(status, 0x0200) << "only the low byte of the exit code";
    // -1 is the value Windows uses as the pseudo handle of the current process.
    EXPECT_EQ(cwait_(&status, -1, 0), -1) << "the calling process is no child";

    const char *argv[] = {"p", "exit", "9", nullptr};
    EXPECT_EQ(spawnv_(B_P_WAIT, p.c_str(), argv), 9);
    EXPECT_EQ(spawnvp_(B_P_WAIT, p.c_str(), argv), 9);
    int untouched = 42;
    // No child is waited for here: the result is 0 and the status variable keeps its value.
    EXPECT_EQ(wait_(&untouched), 0);
    EXPECT_EQ(untouched, 42);
    EXPECT_EQ(static_cast<DWORD>(getpid_()), GetCurrentProcessId());
}

// Where entry stands in the child's environment; -1 when it is missing.
int position(const std::vector<std::string> &env, const std::string &entry) {
    for (size_t i = 0; i < env.size(); ++i)
        if (env[i] == entry) return static_cast<int>(i);
    return -1;
}

// The system adds variables of its own (under Wine, its WINE... set); the
// vector's entries come in their order, and nothing of the parent's
// environment besides them.
void expect_exactly_in_order(const std::vector<std::string> &env,
                             const std::vector<std::string> &entries) {
    // Starting at -1 lets an entry at index 0 pass. A missing entry also gives -1, which is never
    // greater than last, so one comparison checks both presence and order. Positions 0, 4, 7 pass;
    // 0, 7, 4 fail at the third entry.
    int last = -1;
    for (const std::string &e : entries) {
        int at = position(env, e);
        EXPECT_GT(at, last) << e;
        last = at;
    }
    // 13 is the length of "BRT_PROGRAMS=" with its equals sign, so this compares the start of the
    // entry whatever its value is.
    for (const std::string &e : env) EXPECT_NE(e.compare(0, 13, "BRT_PROGRAMS="), 0) << e;
}

TEST(SpawnEnvironment, TheChildGetsTheVectorInItsOrder) {
    ASSERT_NE(getenv_("BRT_PROGRAMS"), nullptr) << "the parent has a variable the child must not get";
    scratch_dir d("env");
    std::string out = d / "out.txt";
    std::string path = std::string("PATH=") + getenv_("PATH");
    // Deliberately out of alphabetical order, so a sorted environment block would fail the order
    // check.
    const char *envp[] = {"ZED=last", path.c_str(), "ALPHA=1", nullptr};
    const char *argv[] = {"p", "report", out.c_str(), nullptr};
    EXPECT_EQ(spawnve_(B_P_WAIT, probe_path().c_str(), argv, envp), 0);
    expect_exactly_in_order(report_values(report_lines(out), "env"), {"ZED=last", path, "ALPHA=1"});
    DeleteFileA(out.c_str());
    // In the list form the environment vector comes after the null that ends the arguments.
    EXPECT_EQ(spawnle_(B_P_WAIT, probe_path().c_str(), "p", "report", out.c_str(), nullptr, envp), 0);
    expect_exactly_in_order(report_values(report_lines(out), "env"), {"ZED=last", path, "ALPHA=1"});
    // Without a vector, the current environment.
    EXPECT_EQ(spawnv_(B_P_WAIT, probe_path().c_str(), argv), 0);
    EXPECT_NE(position(report_values(report_lines(out), "env"),
                       std::string("BRT_PROGRAMS=") + getenv_("BRT_PROGRAMS")), -1);

    std::wstring wpath(path.begin(), path.end());
    std::wstring wout(out.begin(), out.end()), wprobe;
    for (char c : probe_path()) wprobe += static_cast<wchar_t>(c);
    const wchar_t *wenvp[] = {L"WIDE=yes", wpath.c_str(), nullptr};
    const wchar_t *wargv[] = {L"p", L"report", wout.c_str(), nullptr};
    DeleteFileA(out.c_str());
    EXPECT_EQ(_wspawnve_(B_P_WAIT, wprobe.c_str(), wargv, wenvp), 0);
    expect_exactly_in_order(report_values(report_lines(out), "env"), {"WIDE=yes", path});
    EXPECT_EQ(_wspawnl_(B_P_WAIT, wprobe.c_str(), L"p", L"exit", L"7", nullptr), 7);
}

// Runs fn with brimrt's PATH set to value (in both environment arrays),
// then puts the old one back.
template <class Fn>
void with_path(const std::string &value, Fn fn) {
    // Has to be a copy, since the pointer from getenv_ may not survive the change of PATH.
    std::string saved = getenv_("PATH");
    // Two static buffers, because the environment may go on pointing at the text it was given.
    // While one is being rewritten, PATH was last set from the other, and both outlive the call.
    static std::string entry, back;
    entry = "PATH=" + value;
    putenv_(entry.data());
    // A fatal assertion inside fn returns from fn alone, so the old PATH is still restored. An
    // exception would skip that.
    fn();
    back = "PATH=" + saved;
    putenv_(back.data());
}

TEST(SpawnSearch, ThePForms_SearchPathForNamesWithoutDriveOrLeadingBackslash) {
    scratch_dir d("search");
    d.probe_as("bin\\prog.exe");
    d.probe_as("bin\\sub\\deep.exe");
    std::string out = d / "out.txt";
    // Read before PATH is replaced, then kept at the end of each new value, so the old folders can
    // still be searched.
    std::string library_path = getenv_("PATH");
    // The first element names a folder that does not exist, so the search has to move on to the
    // second to find prog.exe.
    with_path(d / "nothing" + ";" + d / "bin\\" + ";" + library_path, [&] {
        EXPECT_EQ(spawnlp_(B_P_WAIT, "prog", "prog", "report", out.c_str(), nullptr), 0);
        EXPECT_EQ(line_of(out), d / "bin\\prog.exe" + " report " + out)
            << "an element ending in a backslash gets none added";
        // Without this, the report from the first start could satisfy the next check.
        DeleteFileA(out.c_str());
        EXPECT_EQ(spawnlp_(B_P_WAIT, "sub\\deep", "deep", "report", out.c_str(), nullptr), 0)
            << "a relative name with a folder is searched";
        EXPECT_EQ(line_of(out), d / "bin\\sub\\deep.exe" + " report " + out);
        EXPECT_EQ(spawnl_(B_P_WAIT, "prog", "prog", nullptr), -1) << "only the p forms search";
        EXPECT_EQ(brt_errno(), B_ENOENT);
        const wchar_t *wargv[] = {L"prog", L"exit", L"6", nullptr};
        EXPECT_EQ(_wspawnvp_(B_P_WAIT, L"prog", wargv), 6) << "the wide form searches too";
        // prog.exe does lie in a searched folder, yet a leading backslash or a drive keeps the
        // name from being looked up along PATH. The empty name finds nothing either.
        for (const char *name : {"\\prog", "c:prog", ""}) {
            EXPECT_EQ(spawnlp_(B_P_WAIT, name, "prog", nullptr), -1) << name;
            EXPECT_EQ(brt_errno(), B_ENOENT) << name;
        }
    });
    // An element too long for a name of 260 characters stops the search.
    with_path(std::string(270, 'a') + ";" + d / "bin;" + library_path, [&] {
        // d's bin folder comes right after the long element and holds prog.exe, so -1 shows that
        // the search ended there instead of skipping the element.
        EXPECT_EQ(spawnlp_(B_P_WAIT, "prog", "prog", nullptr), -1);
        EXPECT_EQ(brt_errno(), B_E2BIG);
        EXPECT_EQ(brt_doserrno(), 10);
    });
    // A found program that fails to start is not passed over: the
    // search stops at any other error.
    with_path(d / "bin;" + library_path, [&] {
        const char *argv[] = {"prog", "exit", "5", nullptr};
        // A null environment vector is accepted here. This PATH element has no trailing backslash,
        // so one must be added before the name.
        EXPECT_EQ(spawnvpe_(B_P_WAIT, "prog", argv, nullptr), 5);
    });
}

TEST(System, NullAskesForTheInterpreterAndACommandRunsThroughIt) {
    scratch_dir d("system");
    std::string out = d / "out.txt";
    // With null nothing is run; 1 says that an interpreter is there.
    EXPECT_EQ(system_(nullptr), 1);
    EXPECT_EQ(_wsystem_(nullptr), 1);
    std::string command = probe_path() + " exit 5";
    EXPECT_EQ(system_(command.c_str()), 5);
    command = probe_path() + " report " + out + " a b";
    EXPECT_EQ(system_(command.c_str()), 0);
    auto lines = report_lines(out);
    EXPECT_EQ(report_value(lines, "argv[3]"), "a");
    EXPECT_EQ(report_value(lines, "argv[4]"), "b");
    std::wstring wide;
    for (char c : probe_path() + " exit 6") wide += static_cast<wchar_t>(c);
    EXPECT_EQ(_wsystem_(wide.c_str()), 6);

    // Without ComSpec, CMD.EXE is found along the system's search.
    std::string saved = getenv_("ComSpec");
    // A name with nothing after the equals sign removes the variable, as the assertion below
    // confirms. That assertion also relies on the lookup ignoring case. The array is writable and
    // static because _putenv_ takes a plain char pointer and may keep it.
    static char removal[] = "COMSPEC=";
    _putenv_(removal);
    ASSERT_EQ(getenv_("ComSpec"), nullptr);
    command = probe_path() + " exit 7";
    EXPECT_EQ(system_(command.c_str()), 7);
    static std::string back;
    back = "COMSPEC=" + saved;
    _putenv_(back.data());
}

// Waits up to ten seconds for a file that another process writes.
bool appears(const std::string &path) {
    // 200 tries, 50 ms apart, make the ten seconds. Polling is needed because the process that
    // run_program waits for is the caller, which ends while its replacement may still be writing.
    for (int i = 0; i < 200; ++i) {
        if (file_exists(path) && !report_lines(path).empty() &&
            report_value(report_lines(path), "C_FILE_INFO") != "<none>")
            return true;
        Sleep(50);
    }
    return false;
}

TEST(Exec, TheChildRunsOnAndTheCallerEnds) {
    scratch_dir d("exec");
    std::string out = d / "out.txt";
    for (const char *how : {"exec", "overlay"}) {
        // Otherwise the second round could find the report of the first and pass without a new
        // start.
        DeleteFileA(out.c_str());
        program_result r = run_program(probe_path(), "probe " + std::string(how) + " " + out + " " + probe_path());
        EXPECT_EQ(r.out, "") << how << ": the caller printed nothing after the start";
        ASSERT_TRUE(appears(out)) << how;
        EXPECT_EQ(report_value(report_lines(out), "argv[1]"), "report") << how;
    }
    // The program that takes the caller's place gets the inherited-handle
    // entry once, and removes it.
    DeleteFileA(out.c_str());
    std::string file = d / "seven.txt";
    run_program(probe_path(), "probe overlay_fileinfo " + out + " " + probe_path() + " " + file);
    ASSERT_TRUE(appears(out));
    auto lines = report_lines(out);
    EXPECT_EQ(lines[0], "7:open:binary:2");
    // "(none)" shows that the entry is no longer in the new program's environment, although handle
    // 7 was open there, as the first line of the report says.
    EXPECT_EQ(report_value(lines, "C_FILE_INFO"), "(none)");

    program_result r = run_program(probe_path(), "probe exec " + out + " " + (d / "missing"));
    EXPECT_EQ(r.exit_code, 10u);
    // errno 1 is B_ENOENT, the same error a spawn of a missing program gives. Any text at all
    // proves that the caller was still running after the failed call.
    EXPECT_EQ(r.out, "exec returned -1 errno 1\r\n") << "a failed exec returns to its caller";
    r = run_program(probe_path(), "probe overlay " + out + " " + (d / "missing"));
    EXPECT_EQ(r.out, "overlay returned -1 errno 1\r\n");
}

}  // namespace
