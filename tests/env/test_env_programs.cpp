// Start-up of the environment and the command-line text, seen by a child
// program started with an environment block and command line of our own.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "run_program.h"

namespace {

// Runs env_probe with exactly `command_line` and the entries given (plus
// the PATH that finds brimrt.dll, placed first); returns its output.
std::string probe(const std::string &command_line, const std::string &entries) {
    char path[4096];
    DWORD n = GetEnvironmentVariableA("PATH", path, sizeof path);
    std::string block = "PATH=" + std::string(path, n < sizeof path ? n : 0);
    block.push_back('\0');
    block += entries;
    block.append(2, '\0');

    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE out_r, out_w;
    if (!CreatePipe(&out_r, &out_w, &sa, 0)) return "no pipe";
    SetHandleInformation(out_r, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = out_w;
    si.hStdError = out_w;
    PROCESS_INFORMATION pi{};
    std::string cmd = command_line;
    std::string exe = program_path("env_probe.exe");
    BOOL started = CreateProcessA(exe.c_str(), cmd.data(), nullptr, nullptr, TRUE, 0,
                                  block.data(), nullptr, &si, &pi);
    CloseHandle(out_w);
    std::string text;
    if (started) {
        char buf[4096];
        DWORD got;
        while (ReadFile(out_r, buf, sizeof buf, &got, nullptr) && got) text.append(buf, got);
        WaitForSingleObject(pi.hProcess, INFINITE);
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
    } else {
        text = "CreateProcess failed";
    }
    CloseHandle(out_r);
    return text;
}

// The probe's lines after its environment listing: getenv("first"),
// getenv("=c:") and the command-line results.
std::vector<std::string> results(const std::string &text) {
    std::vector<std::string> lines;
    size_t at = text.find("--\n");
    if (at == std::string::npos) return lines;
    for (at += 3; at < text.size();) {
        size_t nl = text.find('\n', at);
        if (nl == std::string::npos) nl = text.size();
        lines.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    return lines;
}

TEST(EnvironmentStartupTest, EntriesInBlockOrderAndFoundByGetenv) {
    std::string entries = std::string("zeta=last one") + '\0' + "=C:=C:\\work" + '\0' +
                          "FIRST=1st" + '\0' + "Empty=" + '\0';
    std::string text = probe("env_probe", entries);
    size_t sep = text.find("--\n");
    ASSERT_NE(sep, std::string::npos) << text;
    std::string listed = text.substr(0, sep);
    // PATH first, then the given entries exactly in the block's order.
    ASSERT_EQ(listed.compare(0, 5, "PATH="), 0) << listed;
    std::string rest = listed.substr(listed.find('\n') + 1);
    // Wine appends variables of its own after the given ones.
    std::string given = "zeta=last one\n=C:=C:\\work\nFIRST=1st\nEmpty=\n";
    EXPECT_EQ(rest.substr(0, given.size()), given);
    std::vector<std::string> r = results(text);
    ASSERT_EQ(r.size(), 3u) << text;
    EXPECT_EQ(r[0], "1st") << "lookup ignores case";
    EXPECT_EQ(r[1], "C:\\work") << "a name may begin with =";
}

TEST(CommandLineTest, ArgumentTextAfterTheProgramName) {
    struct {
        const char *command_line;
        const char *tail;
    } cases[] = {
        {"prog.exe  -a b", "-a b"},
        {"\"C:\\Program Files\\p q\\prog.exe\"   x \"y z\"", "x \"y z\""},
        {"\"quoted\"right after", "right after"},
        {"prog\t\t z ", "z "},
        {"prog", ""},
        {"\"open ended -x", ""},
    };
    for (auto &c : cases) {
        std::vector<std::string> r = results(probe(c.command_line, ""));
        ASSERT_EQ(r.size(), 3u) << c.command_line;
        std::string tail = c.tail;
        std::string cut = tail.substr(0, 3);
        std::string expected = std::to_string(tail.size()) + "|" + std::to_string(tail.size()) + "|" +
                               cut + "|" + tail + "|";
        EXPECT_EQ(r[2], expected) << c.command_line;
    }
}

}  // namespace
