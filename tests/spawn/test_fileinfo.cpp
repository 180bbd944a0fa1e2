// The inherited-handle entry: how the parent writes its handle table, how
// a child takes it (and passes over what it cannot take), and _fileinfo.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdio>
#include <string>
#include "brt_env.h"
#include "brt_io.h"
#include "brt_spawn.h"
#include "spawn_fixture.h"

namespace {

std::string hex(unsigned long v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%lx", v);
    return buf;
}

std::string record(int h) {
    return hex(h) + ":" + hex(static_cast<unsigned long>(_os_handle_(h))) + ":";
}

TEST(FormEntry, OneRecordPerOpenHandleInLowerCaseHex) {
    scratch_file f("form");
    int h = open_(f.c_str(), B_WRONLY | B_CREAT | B_TRUNC | B_BINARY | B_APPEND, B_PERM_READ | B_PERM_WRITE);
    ASSERT_GE(h, 3);
    char *entry = __FormPosixHandleStr_();
    ASSERT_NE(entry, nullptr);
    std::string text = entry;
    free_(entry);
    EXPECT_EQ(text.compare(0, 12, "C_FILE_INFO="), 0);
    // Write-only, binary and appending, and in use.
    EXPECT_NE(text.find(record(h) + "40c2*"), std::string::npos) << text;
    wchar_t *wide = __wFormPosixHandleStr_();
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::wstring(wide), std::wstring(text.begin(), text.end()));
    free_(wide);
    close_(h);
    entry = __FormPosixHandleStr_();
    EXPECT_EQ(std::string(entry).find(record(h) + "40c2*"), std::string::npos)
        << "a closed handle is not listed";
    free_(entry);
}

TEST(ParseEntry, RecordsArePutIntoTheirNumbersAndTheEntryIsRemoved) {
    scratch_file f("parse");
    HANDLE os = CreateFileA(f.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(os, INVALID_HANDLE_VALUE);
    std::string osx = hex(reinterpret_cast<unsigned long>(os));
    static std::string entry;
    // 0x2a is beyond the twenty numbers the table starts with; the record
    // for 0x2b names a handle this process does not hold, 0x2c's Win32
    // field has nine digits, and the last record is cut short.
    entry = "C_FILE_INFO=zz:1*2a:" + osx + ":4041*2b:7ffff0:4041*2c:1" + osx + ":4041*2d:" + osx;
    putenv_(entry.data());
    EXPECT_EQ(__ParsePosixHandleStr_(), 0);
    EXPECT_EQ(getenv_("C_FILE_INFO"), nullptr);
    EXPECT_EQ(_os_handle_(0x2a), reinterpret_cast<long>(os));
    EXPECT_EQ(setmode_(0x2a, B_TEXT), B_BINARY);
    for (int h : {0x2b, 0x2c, 0x2d}) EXPECT_EQ(_get_osfhandle_(h), -1) << h;
    close_(0x2a);

    // The invalid handle value comes back as itself, not as a clipped number.
    entry = "C_FILE_INFO=2a:ffffffff:4041*";
    putenv_(entry.data());
    EXPECT_EQ(__ParsePosixHandleStr_(), 0);
    EXPECT_EQ(_os_handle_(0x2a), -1L);
    EXPECT_NE(isatty_(0x2a), 1);
    close_(0x2a);

    // The prefix alone changes nothing and is removed as well.
    char *before = __FormPosixHandleStr_();
    entry = "C_FILE_INFO=";
    putenv_(entry.data());
    EXPECT_EQ(__ParsePosixHandleStr_(), 0);
    EXPECT_EQ(getenv_("C_FILE_INFO"), nullptr);
    char *after = __FormPosixHandleStr_();
    EXPECT_STREQ(before, after);
    free_(before);
    free_(after);
    EXPECT_EQ(__ParsePosixHandleStr_(), 0) << "no entry at all";
}

// Handles made for a child: each opened, written to, positioned and then
// duplicated onto number h (duplicates are inheritable; the handles open
// makes are not).
struct inherited_file {
    scratch_file file;
    int h;
    inherited_file(const std::string &name, int number, int mode, const char *first)
        : file(name), h(number) {
        int opened = open_(file.c_str(), B_WRONLY | B_CREAT | B_TRUNC | mode, B_PERM_READ | B_PERM_WRITE);
        write_(opened, first, static_cast<unsigned>(strlen(first)));
        lseek_(opened, 0, 0);
        dup2_(opened, h);
        close_(opened);
    }
    // The file's bytes, once the handle is closed (it shares no writing).
    std::string bytes() {
        close_(h);
        return file_bytes(file.path);
    }
};

TEST(FileInfo, WhenSetChildrenGetTheHandlesWithTheirModes) {
    scratch_dir d("fileinfo");
    std::string out = d / "out.txt";
    inherited_file text("fi_text", 7, B_TEXT, ""), binary("fi_binary", 8, B_BINARY, ""),
        append("fi_append", 9, B_TEXT | B_APPEND, "AAAA");
    std::string t = std::to_string(text.h), b = std::to_string(binary.h), a = std::to_string(append.h);
    std::string probe = probe_path();

    EXPECT_EQ(spawnl_(B_P_WAIT, probe.c_str(), "p", "handles", out.c_str(), t.c_str(), b.c_str(),
                      a.c_str(), nullptr), 0);
    auto lines = report_lines(out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], t + ":closed:-:-2") << "_fileinfo is 0: nothing passed";
    EXPECT_EQ(lines[3], "C_FILE_INFO=(none)");

    brt::_fileinfo = 1;
    int result = spawnl_(B_P_WAIT, probe.c_str(), "p", "handles", out.c_str(), t.c_str(), b.c_str(),
                         a.c_str(), nullptr);
    brt::_fileinfo = 0;
    EXPECT_EQ(result, 0);
    lines = report_lines(out);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], t + ":open:text:2");
    EXPECT_EQ(lines[1], b + ":open:binary:2");
    EXPECT_EQ(lines[2], a + ":open:text:2");
    EXPECT_EQ(lines[3], "C_FILE_INFO=(none)") << "the child removed the entry at start-up";
    EXPECT_EQ(text.bytes(), "x\r\n");
    EXPECT_EQ(binary.bytes(), "x\n");
    EXPECT_EQ(append.bytes(), "AAAAx\r\n") << "the append flag reached the child";
}

TEST(FileInfo, TheChildsEnvironmentCarriesTheEntry) {
    scratch_dir d("fileinfo_env");
    std::string out = d / "set.txt";
    // No blank before the ">": the interpreter would take it for part of
    // the name.
    std::string redirect = "C_FILE_INFO>" + out;
    const char *comspec = getenv_("COMSPEC");
    ASSERT_NE(comspec, nullptr);
    brt::_fileinfo = 1;
    char *expected = __FormPosixHandleStr_();
    EXPECT_EQ(spawnl_(B_P_WAIT, comspec, "cmd", "/c", "set", redirect.c_str(), nullptr), 0);
    brt::_fileinfo = 0;
    EXPECT_EQ(report_value(report_lines(out), "C_FILE_INFO"), std::string(expected + 12));
    free_(expected);
    // An interpreter started with _fileinfo 0 sees no entry.
    EXPECT_EQ(spawnl_(B_P_WAIT, comspec, "cmd", "/c", "set", redirect.c_str(), nullptr), 1);
}

// Starts the probe with "handles OUT 5 40 1" and an environment of PATH
// and the given entry; returns the report's lines.
std::vector<std::string> child_with_entry(const scratch_dir &d, const std::string &entry,
                                          DWORD *exit_code) {
    std::string out = d / "out.txt";
    DeleteFileA(out.c_str());
    char path[8192];
    DWORD n = GetEnvironmentVariableA("PATH", path, sizeof path);
    std::string block = "PATH=" + std::string(path, n < sizeof path ? n : 0);
    block.push_back('\0');
    block += "C_FILE_INFO=" + entry;
    block.append(2, '\0');
    // Standard output goes nowhere: the probe writes to handle 1 too.
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &sa,
                             OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = si.hStdError = nul;
    PROCESS_INFORMATION pi{};
    std::string cmd = "probe handles " + out + " 5 40 1";
    *exit_code = 0xFFFFFFFF;
    BOOL started = CreateProcessA(probe_path().c_str(), cmd.data(), nullptr, nullptr, TRUE, 0,
                                  block.data(), nullptr, &si, &pi);
    CloseHandle(nul);
    if (!started) return {};
    WaitForSingleObject(pi.hProcess, INFINITE);
    GetExitCodeProcess(pi.hProcess, exit_code);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return report_lines(out);
}

TEST(FileInfo, AChildPassesOverRecordsItCannotTake) {
    scratch_dir d("bad_entries");
    scratch_file target("entry_target");
    SECURITY_ATTRIBUTES sa{sizeof sa, nullptr, TRUE};
    HANDLE os = CreateFileA(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(os, INVALID_HANDLE_VALUE);
    std::string h = hex(reinterpret_cast<unsigned long>(os));
    const std::string closed5 = "5:closed:-:-2", closed40 = "40:closed:-:-2";
    struct {
        std::string entry, handle5, handle40;
    } cases[] = {
        {"5:7ffff0:4042*", closed5, closed40},             // not a handle the child holds
        {"junk*5:" + h + ":4042*", "5:open:binary:2", closed40},  // bad record, then a good one
        {"5:" + h + ":4042", closed5, closed40},           // cut short before the "*"
        {"5:" + h + ":123456789*", closed5, closed40},     // a field of nine digits
        {"5:" + h + ":4042*6:", "5:open:binary:2", closed40},
        {"28:" + h + ":4042*", closed5, "40:open:binary:2"},  // beyond the table: it grows
        {"7fffffff:" + h + ":4042*", closed5, closed40},   // an absurd handle number
        {"5:" + h + "::*:::***", closed5, closed40},
        {"", closed5, closed40},
    };
    for (auto &c : cases) {
        DWORD code;
        auto lines = child_with_entry(d, c.entry, &code);
        EXPECT_EQ(code, 0u) << c.entry;
        ASSERT_EQ(lines.size(), 4u) << c.entry;
        EXPECT_EQ(lines[0], c.handle5) << c.entry;
        EXPECT_EQ(lines[1], c.handle40) << c.entry;
        EXPECT_EQ(lines[3], "C_FILE_INFO=(none)") << c.entry;
    }
    CloseHandle(os);
    // A record for handle 1 makes the file the child's standard output.
    scratch_file out1("entry_stdout");
    os = CreateFileA(out1.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
    DWORD code;
    auto lines = child_with_entry(d, "1:" + hex(reinterpret_cast<unsigned long>(os)) + ":4002*", &code);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "1:open:text:2");
    CloseHandle(os);
    EXPECT_EQ(file_bytes(out1.path), "x\r\n");
}

}  // namespace
