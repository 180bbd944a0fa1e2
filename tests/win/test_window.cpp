// The default window of a GUI program, driven from outside under the test
// X server: output in "Standard IO", further consoles, keyboard input and
// the line editor, the menu commands and dialogs, and how the program ends.
#include <gtest/gtest.h>
#include <windows.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include "gui_driver.h"
#include "run_program.h"

namespace {

std::string scratch(const std::string &name) {
    char dir[MAX_PATH];
    GetTempPathA(sizeof dir, dir);
    return std::string(dir) + "brt_win_" + std::to_string(GetCurrentProcessId()) + "_" + name;
}

std::string read_file(const std::string &path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    std::string text;
    for (char c : s.str())
        if (c != '\r') text += c;
    return text;
}

bool wait_file(const std::string &path, DWORD ms = 10000) {
    for (DWORD w = 0; w < ms; w += 10) {
        if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
        Sleep(10);
    }
    return false;
}

// The lines of the clipboard text (each ended by "\r\n").
std::vector<std::string> lines_of(const std::string &text) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            out.push_back(text.substr(at));
            break;
        }
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

// Presses a button of a dialog and waits until the dialog has gone.
void press(HWND dialog, int id) {
    PostMessageA(dialog, WM_COMMAND, id, 0);
    for (int i = 0; i < 500 && IsWindow(dialog) && IsWindowVisible(dialog); ++i) Sleep(10);
}

std::string box_text(HWND box) {
    char buf[512] = "";
    GetDlgItemTextA(box, 0xFFFF, buf, sizeof buf);
    return buf;
}

}  // namespace

TEST(DefaultWindow, OutputAppearsInStandardIO) {
    std::string result = scratch("output.txt");
    DeleteFileA(result.c_str());
    gui_program p;
    ASSERT_TRUE(p.start("output " + result));
    ASSERT_TRUE(p.wait_title("written"));
    std::vector<HWND> consoles = p.consoles();
    ASSERT_EQ(consoles.size(), 1u);
    EXPECT_EQ(gui_program::text_of(consoles[0]), "Standard IO");

    std::vector<std::string> lines = lines_of(p.copy());
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "ab      c");          // a tab to column 8
    EXPECT_EQ(lines[1], "abcdefgh        X");  // a tab at length 8: eight blanks
    EXPECT_EQ(lines[2], "Xbc");                // carriage return overwrites
    EXPECT_EQ(lines[3], "Ybc");                // ... also in the next write
    // A long line wraps at the window's width and goes on below.
    std::string wrapped = lines[4] + lines[5];
    EXPECT_LT(lines[4].size(), 100u);
    EXPECT_GT(lines[4].size(), 20u);
    ASSERT_GE(wrapped.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(wrapped[i], '0' + i % 10) << i;
    size_t k = lines[5].size() == 100 - lines[4].size() ? 6 : 5;
    // The two halves of a double-byte character stay one character.
    EXPECT_EQ(lines[k], "kanji:\x88\x9f!");
    // The form feed ended as many lines as the window has rows.
    size_t blanks = 0;
    for (size_t i = k + 1; i < lines.size() && lines[i].empty(); ++i) ++blanks;
    EXPECT_GE(blanks, 10u);
    EXPECT_EQ(lines.back(), "after form feed + cprintf 42!");

    // The frame's menu bar and the console list (as the program sees them:
    // menus belong to their process).
    std::string menus = read_file(result);
    const char *expected[] = {
        "title BRIMOR NT Application\n",
        "menus 4\n",
        "menu 0 &File\n",
        "item 0 0 3 0 &Save As ...\n",
        "item 0 1 5 0 Set &Lines Between Auto-Clears ...\n",
        "item 0 2 separator\n",
        "item 0 3 1 0 E&xit\n",
        "menu 1 &Edit\n",
        "item 1 0 2 0 &Clear\n",
        "item 1 1 4 0 &Copy\n",
        "menu 2 &Windows\n",
        "item 2 0 200 8 Standard IO\n",  // checked: the current console
        "menu 3 &Help\n",
        "item 3 0 6 0 &About...\n",
    };
    std::string all;
    for (const char *line : expected) all += line;
    EXPECT_EQ(menus, all);

    // File / Exit while main waits in getch ends the program with 0.
    p.post_command(1);
    EXPECT_EQ(p.wait_exit(), 0u);
    DeleteFileA(result.c_str());
}

TEST(DefaultWindow, ConFileOpensFurtherConsoles) {
    std::string result = scratch("console.txt");
    DeleteFileA(result.c_str());
    gui_program p;
    ASSERT_TRUE(p.start("console " + result));
    ASSERT_TRUE(p.wait_title("opened"));
    std::string report = read_file(result);
    int h = -1;
    ASSERT_EQ(sscanf(report.c_str(), "handle %d", &h), 1);
    EXPECT_NE(report.find("settitle null 0"), std::string::npos) << report;
    EXPECT_NE(report.find("settitle unknown 0"), std::string::npos) << report;
    EXPECT_NE(report.find("delete unknown 0"), std::string::npos) << report;
    EXPECT_NE(report.find("apptitle null 0"), std::string::npos) << report;

    std::vector<HWND> consoles = p.consoles();
    ASSERT_EQ(consoles.size(), 2u);
    if (gui_program::text_of(consoles[0]) != "Standard IO") std::swap(consoles[0], consoles[1]);
    EXPECT_EQ(gui_program::text_of(consoles[0]), "Standard IO");
    EXPECT_EQ(gui_program::text_of(consoles[1]), "Console 1");
    // Placed two cells right of and below "Standard IO".
    RECT first, second;
    GetWindowRect(consoles[0], &first);
    GetWindowRect(consoles[1], &second);
    EXPECT_GT(second.left, first.left);
    EXPECT_GT(second.top, first.top);
    EXPECT_LT(second.right - second.left, first.right - first.left);

    std::string id = std::to_string(200 + h);
    EXPECT_NE(report.find("item 2 0 200 0 Standard IO\n"), std::string::npos) << report;
    EXPECT_NE(report.find("item 2 1 " + id + " 8 Console 1\n"), std::string::npos) << report;
    // Choosing Standard IO's item and then Console 1's makes each current in
    // turn: Copy takes the current one's text.
    ASSERT_TRUE(p.command(200));
    EXPECT_EQ(p.copy(), "");
    ASSERT_TRUE(p.command(200 + h));
    EXPECT_EQ(p.copy(), "to console 1\r\n");

    p.type("x");
    ASSERT_TRUE(p.wait_title("renamed"));
    EXPECT_EQ(gui_program::text_of(consoles[1]), "Renamed");
    report = read_file(result);
    EXPECT_NE(report.find("item 2 1 " + id + " 8 Renamed\n"), std::string::npos) << report;

    DeleteFileA(result.c_str());
    p.type("x");
    ASSERT_TRUE(p.wait_title("closed"));
    report = read_file(result);
    EXPECT_NE(report.find("delete 1"), std::string::npos) << report;
    EXPECT_NE(report.find("close 0"), std::string::npos) << report;
    EXPECT_NE(report.find("close again -1 errno 4"), std::string::npos) << report;
    // The delete-on-close console went with its last handle, and its item with it.
    EXPECT_EQ(p.consoles().size(), 1u);
    EXPECT_EQ(report.find("item 2 1 "), std::string::npos) << report;
    EXPECT_NE(report.find("item 2 0 200 "), std::string::npos) << report;
    p.type("x");
    ASSERT_TRUE(p.wait_title("finished"));
    // main has returned 4; the program ends when the user closes the frame.
    EXPECT_EQ(p.wait_exit(200), static_cast<DWORD>(STILL_ACTIVE));
    PostMessageA(p.frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(p.wait_exit(), 4u);
    DeleteFileA(result.c_str());
}

TEST(DefaultWindow, KeyboardInputAndTheLineEditor) {
    std::string result = scratch("input.txt");
    std::string go = scratch("go");
    DeleteFileA(result.c_str());
    DeleteFileA(go.c_str());
    gui_program p;
    ASSERT_TRUE(p.start("input " + result + " " + go));
    ASSERT_TRUE(p.wait_title("gets"));
    // Control-C while gets waits: the program's handler looks at Edit / Clear.
    PostMessageA(p.frame, WM_KEYDOWN, VK_CONTROL, 1);
    PostMessageA(p.frame, WM_KEYDOWN, 'C', 1);
    HWND box = p.wait_dialog("SIGINT");
    ASSERT_TRUE(box);
    press(box, IDOK);
    p.key(VK_BACK);  // the character the C key may have typed
    p.type("hello");
    p.key(VK_RETURN);

    // Insert mode inserts at the caret; Left, Right and Delete move and delete.
    ASSERT_TRUE(p.wait_title("fgets"));
    p.type("abd");
    p.key(VK_LEFT);
    p.key(VK_INSERT);
    p.type("c");
    p.key(VK_RIGHT);
    p.type("e");
    p.key(VK_LEFT);
    p.key(VK_LEFT);
    p.key(VK_DELETE);  // "abcde" with the caret before d
    p.key(VK_RETURN);

    // Overwrite mode replaces; Backspace deletes before the caret;
    // Control-V takes the next key as it is.
    ASSERT_TRUE(p.wait_title("fgets2"));
    p.type("xyz");
    p.key(VK_LEFT);
    p.key(VK_LEFT);
    p.type("Q");
    p.key(VK_RIGHT);
    p.key(VK_RIGHT);
    p.key(VK_BACK);
    p.type("\x16");
    p.key(VK_BACK);
    p.key(VK_RETURN);

    ASSERT_TRUE(p.wait_title("scanf"));
    p.type("12 34");
    p.key(VK_RETURN);

    ASSERT_TRUE(p.wait_title("getch"));
    p.type("k");
    p.key(VK_LEFT);
    ASSERT_TRUE(p.wait_title("kbhit"));
    p.type("z");

    ASSERT_TRUE(p.wait_title("cgets"));
    p.type("abcdefg");
    p.key(VK_RETURN);

    // A line longer than the window wraps while it is typed and is read whole.
    std::string longer;
    for (int i = 0; i < 90; ++i) longer += static_cast<char>('a' + i % 26);
    ASSERT_TRUE(p.wait_title("long"));
    p.type_slowly(longer);
    p.key(VK_RETURN);

    ASSERT_TRUE(p.wait_title("ring"));
    std::string forty;
    for (int i = 0; i < 40; ++i) forty += static_cast<char>('0' + i);
    p.type(forty);
    std::ofstream(go).put('x');
    ASSERT_TRUE(p.wait_title("done"));

    std::string report = read_file(result);
    EXPECT_NE(report.find("gets [hello]"), std::string::npos) << report;
    // Clear is greyed while a line is read, and enabled again afterwards.
    EXPECT_NE(report.find("clear while reading 1, after 0"), std::string::npos) << report;
    EXPECT_NE(report.find("fgets [abce\\x0a]"), std::string::npos) << report;
    EXPECT_NE(report.find("fgets [xQ\\x08\\x0a]"), std::string::npos) << report;
    EXPECT_NE(report.find("scanf 2 12 34"), std::string::npos) << report;
    EXPECT_NE(report.find("getch 107 37"), std::string::npos) << report;  // 'k', VK_LEFT
    EXPECT_NE(report.find("kbhit 0"), std::string::npos) << report;
    EXPECT_NE(report.find("kbhit then getch 122"), std::string::npos) << report;
    EXPECT_NE(report.find("cgets 4 [abcd]"), std::string::npos) << report;
    EXPECT_NE(report.find("long [" + longer + "\\x0a]"), std::string::npos) << report;
    // The ring kept the last 32 of the 40 keys.
    std::string ring = "ring";
    for (int i = 8; i < 40; ++i) ring += std::string(" ") + static_cast<char>('0' + i);
    EXPECT_NE(report.find(ring + "\nring count 32"), std::string::npos) << report;

    // What was typed is in the history, echoed after the program's output.
    std::vector<std::string> lines = lines_of(p.copy());
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "hello");
    EXPECT_EQ(lines[1], "abce");
    EXPECT_EQ(lines[3], "12 34");
    // In the history the long line is two lines, split at the wrap width.
    bool split = false;
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].size() > 20 && lines[i].size() < 90 && lines[i] + lines[i + 1] == longer)
            split = true;
    EXPECT_TRUE(split);

    PostMessageA(p.frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(p.wait_exit(), 0u);
    DeleteFileA(result.c_str());
    DeleteFileA(go.c_str());
}

TEST(DefaultWindow, MenuCommandsAndDialogs) {
    std::string saved = scratch("saved.txt");
    DeleteFileA(saved.c_str());
    gui_program p;
    ASSERT_TRUE(p.start("commands"));
    ASSERT_TRUE(p.wait_title("ready"));
    EXPECT_EQ(p.copy(), "p0\r\np1\r\np2\r\np3\r\np4\r\n");

    // Save As through the system's save dialog.
    p.post_command(3);
    HWND save = p.wait_dialog("Save File Name Selection");
    ASSERT_TRUE(save);
    SetDlgItemTextA(save, 0x047C, saved.c_str());  // the file name box
    SetDlgItemTextA(save, 0x0480, saved.c_str());
    PostMessageA(save, WM_COMMAND, IDOK, 0);
    HWND done = p.wait_dialog("Data saved to file");
    ASSERT_TRUE(done);
    EXPECT_EQ(box_text(done), saved);
    press(done, IDOK);
    std::ifstream raw(saved, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, "p0\r\np1\r\np2\r\np3\r\np4\r\n");
    raw.close();

    // The Set Lines dialog: its template's texts and the current count.
    p.post_command(5);
    HWND dlg = p.wait_dialog("Set Number of Lines Between Auto-Clears");
    ASSERT_TRUE(dlg);
    char text[128];
    GetDlgItemTextA(dlg, 10, text, sizeof text);
    EXPECT_STREQ(text, "1000000");
    GetDlgItemTextA(dlg, 1, text, sizeof text);
    EXPECT_STREQ(text, "&OK");
    GetDlgItemTextA(dlg, 2, text, sizeof text);
    EXPECT_STREQ(text, "&Cancel");
    SetDlgItemTextA(dlg, 10, "10");
    press(dlg, IDOK);
    HWND amount = p.wait_dialog("Amount Set");
    ASSERT_TRUE(amount);
    EXPECT_EQ(box_text(amount), "Buffers will be cleared after 10 lines");
    press(amount, IDOK);

    // Cancel keeps the count and shows nothing.
    p.post_command(5);
    dlg = p.wait_dialog("Set Number of Lines Between Auto-Clears");
    ASSERT_TRUE(dlg);
    GetDlgItemTextA(dlg, 10, text, sizeof text);
    EXPECT_STREQ(text, "10");
    SetDlgItemTextA(dlg, 10, "99");
    press(dlg, IDCANCEL);
    EXPECT_FALSE(p.wait_dialog("Amount Set", 500));

    // Five lines bring the history to line 11, past the count: it restarts.
    p.type("x");
    ASSERT_TRUE(p.wait_title("more"));
    EXPECT_EQ(p.copy(), "n5\r\nn6\r\n");

    // The system's low-memory notice asks first: Cancel keeps the lines,
    // OK clears them.
    HWND con = p.consoles().at(0);
    PostMessageA(con, WM_COMPACTING, 0, 0);
    HWND ask = p.wait_dialog("System Request");
    ASSERT_TRUE(ask);
    EXPECT_EQ(box_text(ask), "System has indicated low memory, Clear Lines?");
    press(ask, IDCANCEL);
    EXPECT_EQ(p.copy(), "n5\r\nn6\r\n");
    PostMessageA(con, WM_COMPACTING, 0, 0);
    ask = p.wait_dialog("System Request");
    ASSERT_TRUE(ask);
    press(ask, IDOK);
    EXPECT_EQ(p.copy(), "");

    // The About box: the built-in caption, the program's text.
    p.post_command(6);
    HWND about = p.wait_dialog("About BRIMOR NT Application");
    ASSERT_TRUE(about);
    EXPECT_EQ(box_text(about), "custom about text");
    press(about, IDOK);

    // Control-C and control-break typed in the window: their boxes, then the signals.
    PostMessageA(p.frame, WM_KEYDOWN, VK_CONTROL, 1);
    PostMessageA(p.frame, WM_KEYDOWN, 'C', 1);
    HWND sigint = p.wait_dialog("SIGINT");
    ASSERT_TRUE(sigint);
    EXPECT_EQ(box_text(sigint), "");
    press(sigint, IDOK);
    PostMessageA(p.frame, WM_KEYDOWN, VK_CANCEL, 1);
    HWND sigbreak = p.wait_dialog("SIGBREAK");
    ASSERT_TRUE(sigbreak);
    press(sigbreak, IDOK);

    p.type("x");
    ASSERT_TRUE(p.wait_title("interrupts"));
    // The handlers ran once each: SIGINT counts 1, SIGBREAK 100.
    EXPECT_EQ(p.copy(), "interrupts 101\r\n");
    // Clear empties the history.
    ASSERT_TRUE(p.command(2));
    EXPECT_EQ(p.copy(), "");

    // A dialog answer that is not a number counts as 0.
    p.post_command(5);
    dlg = p.wait_dialog("Set Number of Lines Between Auto-Clears");
    ASSERT_TRUE(dlg);
    SetDlgItemTextA(dlg, 10, "many");
    press(dlg, IDOK);
    amount = p.wait_dialog("Amount Set");
    ASSERT_TRUE(amount);
    EXPECT_EQ(box_text(amount), "Buffers will be cleared after 0 lines");
    press(amount, IDOK);
    // With a count of 0 every ended line clears the history at once.
    p.type("x");
    ASSERT_TRUE(p.wait_title("cleared"));
    EXPECT_EQ(p.copy(), "");
    // Save As of an empty console makes an empty file, and says so.
    DeleteFileA(saved.c_str());
    p.post_command(3);
    save = p.wait_dialog("Save File Name Selection");
    ASSERT_TRUE(save);
    SetDlgItemTextA(save, 0x047C, saved.c_str());
    SetDlgItemTextA(save, 0x0480, saved.c_str());
    PostMessageA(save, WM_COMMAND, IDOK, 0);
    done = p.wait_dialog("Data saved to file");
    ASSERT_TRUE(done);
    press(done, IDOK);
    EXPECT_NE(GetFileAttributesA(saved.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(read_file(saved), "");
    p.type("x");
    ASSERT_TRUE(p.wait_title("finished"));
    p.post_command(1);  // File / Exit
    EXPECT_EQ(p.wait_exit(), 0u);
    DeleteFileA(saved.c_str());
}

TEST(DefaultWindow, ExitKeepsTheWindowAndAllOutput) {
    gui_program p;
    ASSERT_TRUE(p.start("exit"));
    ASSERT_TRUE(p.wait_title("exiting"));
    // main has returned: the window stays until the user closes it.
    EXPECT_EQ(p.wait_exit(300), static_cast<DWORD>(STILL_ACTIVE));
    std::vector<std::string> lines;
    for (int i = 0; i < 100; ++i) {
        lines = lines_of(p.copy());
        if (!lines.empty() && lines.back() == "tail without newline") break;
        Sleep(20);
    }
    ASSERT_EQ(lines.size(), 1001u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(lines[i], "line " + std::to_string(i) + " of the output");
    EXPECT_EQ(lines[1000], "tail without newline");
    PostMessageA(p.frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(p.wait_exit(), 7u);
}

// The user closes the frame while main is ending and its last output is
// flushed to the window: the program still ends with main's status (the
// return value or exit's argument), not the quit message's 0.
TEST(DefaultWindow, ClosingWhileEndingKeepsTheStatus) {
    struct {
        const char *how;
        DWORD code;
    } cases[] = {{"return", 8}, {"exit", 9}};
    for (const auto &c : cases) {
        std::string go = scratch("closing_go");
        DeleteFileA(go.c_str());
        gui_program p;
        ASSERT_TRUE(p.start(std::string("closing ") + c.how + " " + go)) << c.how;
        ASSERT_TRUE(p.wait_title("closing")) << c.how;
        PostMessageA(p.frame, WM_CLOSE, 0, 0);
        std::ofstream(go).put('x');
        EXPECT_EQ(p.wait_exit(), c.code) << c.how;
        DeleteFileA(go.c_str());
    }
}

TEST(DefaultWindow, ShutDownEndsWithoutWaiting) {
    gui_program p;
    ASSERT_TRUE(p.start("shutdown"));
    EXPECT_EQ(p.wait_exit(), 3u);
}

// The program's scroll bar after each of the driver's actions, as the
// program reads it (scroll bars belong to their process): low, high, position.
struct scroll_reader {
    gui_program &p;
    std::string result, go;
    int step = 0;
    bool read(int *lo, int *hi, int *pos) {
        std::ofstream(go).put('x');
        if (!p.wait_title("reported " + std::to_string(++step))) return false;
        return sscanf(read_file(result).c_str(), "%d %d %d", lo, hi, pos) == 3;
    }
};

TEST(DefaultWindow, ScrollBarPastTheSixteenBitRange) {
    gui_program p;
    scroll_reader bar{p, scratch("scroll.txt"), scratch("scroll_go")};
    DeleteFileA(bar.go.c_str());
    ASSERT_TRUE(p.start("scroll " + bar.result + " " + bar.go));
    HWND con = nullptr;
    for (int i = 0; i < 3000 && !con; ++i, Sleep(10)) {
        std::vector<HWND> all = p.consoles();
        if (!all.empty()) con = all[0];
    }
    ASSERT_TRUE(con);
    int lo = 0, hi = 0, pos = 0;
    // 40001 lines: the range stays 1 to 32768, and the thumb is at the end.
    ASSERT_TRUE(bar.read(&lo, &hi, &pos));
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 32768);
    EXPECT_GT(pos, 32768 - 100);

    // The thumb at the middle maps back to line 20000, shown mid-window.
    PostMessageA(con, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 16384), 0);
    ASSERT_TRUE(bar.read(&lo, &hi, &pos));
    long top = static_cast<long>(pos) * 40001 / 32768;
    EXPECT_GT(top, 20000 - 40);
    EXPECT_LT(top, 20000);
    // A line down moves one line: the position follows proportionally.
    PostMessageA(con, WM_VSCROLL, SB_LINEDOWN, 0);
    int before = pos;
    ASSERT_TRUE(bar.read(&lo, &hi, &pos));
    EXPECT_GE(pos, before);
    EXPECT_LE(pos, before + 1);
    // A position beyond the range is held to it: the last line.
    PostMessageA(con, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 65535), 0);
    ASSERT_TRUE(bar.read(&lo, &hi, &pos));
    EXPECT_GT(pos, 32768 - 100);
    // Home and End show the first and the last line.
    p.key(VK_HOME);
    ASSERT_TRUE(bar.read(&lo, &hi, &pos));
    EXPECT_LE(pos, 1);  // line 1: 1 x 32768 / 40001, held to the range
    p.key(VK_END);
    ASSERT_TRUE(bar.read(&lo, &hi, &pos));
    EXPECT_GT(pos, 32768 - 100);

    // Copy takes the whole lines that fit in 65534 bytes, from the first.
    std::vector<std::string> lines = lines_of(p.copy());
    size_t bytes = 0;
    for (auto &l : lines) bytes += l.size() + 2;
    EXPECT_LE(bytes, 65534u);
    EXPECT_GT(bytes, 65534u - 10);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "L1");
    EXPECT_EQ(lines.back(), "L" + std::to_string(lines.size()));
    p.type("x");
    ASSERT_TRUE(p.wait_title("finished"));
    PostMessageA(p.frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(p.wait_exit(), 0u);
    DeleteFileA(bar.result.c_str());
}

TEST(DefaultWindow, OwnWinMainGetsNoWindowUnlessItAsks) {
    std::string app = program_path("gui_own_winmain.exe");
    EXPECT_EQ(run_program(app, "gui_own_winmain.exe n").exit_code, 20u);
    EXPECT_EQ(run_program(app, "gui_own_winmain.exe w").exit_code, 50u);
}
