// Direct console I/O on a console of the test's own (AllocConsole): keys
// are queued with WriteConsoleInput, echoes read back from the screen.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "brt_api.h"
#include "brt_io.h"
#include "brt_stdio.h"

namespace {

// One console key event. The character is what an ordinary key yields; the scan code matters for
// keys that carry no character.
struct key {
    char ch;
    WORD vk;
    WORD scan;
    WORD repeat;
    bool enhanced;
    bool down;
};

// The character doubles as virtual key code and the scan code is 0x1E throughout, so keys made
// here are meaningful through their character alone.
key k(char c, WORD repeat = 1) { return {c, static_cast<WORD>(c), 0x1E, repeat, false, true}; }
const key shift_down{0, VK_SHIFT, 0x2A, 1, false, true};
const key up_arrow{0, VK_UP, 0x48, 1, true, true};
const key f1{0, VK_F1, 0x3B, 1, false, true};

// Both handles are shared by the whole suite and separate from whatever the library opens, so the
// tests can feed and inspect the console without going through the code under test.
class Console : public ::testing::Test {
protected:
    static HANDLE in, out;
    static void SetUpTestSuite() {
        // A process can be attached to one console at a time, so AllocConsole would fail while an
        // inherited one is still attached.
        FreeConsole();
        if (!AllocConsole()) return;
        in = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, OPEN_EXISTING, 0, nullptr);
        out = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          nullptr, OPEN_EXISTING, 0, nullptr);
    }
    // Gives each test an empty input queue, a blank top of the screen and a cursor at the origin.
    // The last loop drains the byte held in _cbyte, which lies in the library where flushing the
    // console does not reach it. Cgets also calls this between its cases.
    void SetUp() override {
        if (in == INVALID_HANDLE_VALUE || out == INVALID_HANDLE_VALUE) GTEST_SKIP() << "no console";
        FlushConsoleInputBuffer(in);
        DWORD n;
        // The blanks matter to the checks: a space expected after the echoed text shows that
        // nothing more was written there.
        FillConsoleOutputCharacterA(out, ' ', 200, COORD{0, 0}, &n);
        SetConsoleCursorPosition(out, COORD{0, 0});
        while (brt::_cbyte) getch_();
    }
    // A failed ASSERT_TRUE leaves this function but not the calling test, which then goes on with
    // fewer keys queued.
    void queue(const std::vector<key> &keys) {
        for (const key &e : keys) {
            INPUT_RECORD r{};
            r.EventType = KEY_EVENT;
            r.Event.KeyEvent.bKeyDown = e.down;
            r.Event.KeyEvent.wRepeatCount = e.repeat;
            r.Event.KeyEvent.wVirtualKeyCode = e.vk;
            r.Event.KeyEvent.wVirtualScanCode = e.scan;
            r.Event.KeyEvent.uChar.AsciiChar = e.ch;
            r.Event.KeyEvent.dwControlKeyState = e.enhanced ? ENHANCED_KEY : 0;
            DWORD n;
            ASSERT_TRUE(WriteConsoleInputA(in, &r, 1, &n));
        }
    }
    // Queues a key press for each character and no releases.
    void type(const char *s) {
        for (; *s; ++s) queue({k(*s)});
    }
    // Counts every kind of input event, not just keys, so zero means the queue is really empty.
    DWORD pending() {
        DWORD n = 0;
        GetNumberOfConsoleInputEvents(in, &n);
        return n;
    }
    // Reads n cells from the top-left corner. Cutting the string to the count delivered makes a
    // short read show up as a mismatch.
    std::string screen(int n) {
        std::string s(n, '\0');
        DWORD got = 0;
        ReadConsoleOutputCharacterA(out, &s[0], n, COORD{0, 0}, &got);
        s.resize(got);
        return s;
    }
};
// These values remain if AllocConsole fails, and SetUp then skips the test instead of using a bad
// handle.
HANDLE Console::in = INVALID_HANDLE_VALUE;
HANDLE Console::out = INVALID_HANDLE_VALUE;

TEST_F(Console, GetchDecodesKeys) {
    struct {
        const char *name;
        std::vector<key> keys;
        // Results of successive getch_ calls. A key without a character takes two, 0 and then its
        // scan code, so an arrow with repeat count 2 gives 0, 0x48, 0, 0x48.
        std::vector<int> expect;
    } cases[] = {
        {"plain", {k('a')}, {'a'}},
        {"repeat", {k('r', 3)}, {'r', 'r', 'r'}},
        {"arrow", {up_arrow}, {0, 0x48}},
        {"function key", {f1}, {0, 0x3B}},
        {"held arrow", {{0, VK_UP, 0x48, 2, true, true}}, {0, 0x48, 0, 0x48}},
        {"modifiers and releases skipped", {shift_down, {'B', 'B', 0x30, 1, false, false}, k('B')}, {'B'}},
        {"enhanced key with a character", {{'\r', VK_RETURN, 0x1C, 1, true, true}}, {0, 0x1C}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        queue(c.keys);
        queue({k('.')});  // the marker: nothing more was owed
        for (int e : c.expect) EXPECT_EQ(getch_(), e);
        EXPECT_EQ(getch_(), '.');
    }
}

// There is room for one pushed-back character: the second ungetch_ fails with -1 and leaves 'x' in
// place.
TEST_F(Console, PushBack) {
    EXPECT_EQ(ungetch_('x'), 'x');
    EXPECT_EQ(ungetch_('y'), -1);
    EXPECT_EQ(kbhit_(), 1);
    EXPECT_EQ(getch_(), 'x');
    EXPECT_EQ(brt::_cbyte, 0);
    // getche echoes a key from the console but not the pushed-back one.
    type("q");
    // 'q' already waits in the console, yet the pushed-back 'p' must come first.
    ungetch_('p');
    EXPECT_EQ(getche_(), 'p');
    EXPECT_EQ(getche_(), 'q');
    // 'q' stands in the first column, so 'p' was not echoed before it.
    EXPECT_EQ(screen(2), "q ");
}

TEST_F(Console, Kbhit) {
    EXPECT_EQ(kbhit_(), 0);
    queue({shift_down});
    EXPECT_EQ(kbhit_(), 0);
    EXPECT_EQ(pending(), 0u);  // the non-counting event is gone
    type("z");
    EXPECT_EQ(kbhit_(), 1);
    EXPECT_EQ(kbhit_(), 1);  // looking does not take it
    EXPECT_EQ(getch_(), 'z');
    EXPECT_EQ(kbhit_(), 0);
    queue({up_arrow});
    EXPECT_EQ(getch_(), 0);
    EXPECT_EQ(kbhit_(), 1);  // the scan code is still owed
    EXPECT_EQ(getch_(), 0x48);
}

TEST_F(Console, Cgets) {
    struct {
        const char *name;
        // Goes into buf[0] and counts the terminating zero: 5 keeps "abcd" and drops 'e' and 'f',
        // while 1 leaves room for no character.
        unsigned char capacity;
        std::vector<key> keys;
        const char *text;
        // Expected screen cells, with trailing blanks as proof of the end. In the backspace case
        // the first '\b' finds an empty line, then 'y' is wiped and 'z' takes its column.
        const char *echo;
    } cases[] = {
        {"capacity", 5, {k('a'), k('b'), k('c'), k('d'), k('e'), k('f'), k('\r')}, "abcd", "abcd "},
        {"backspace", 10, {k('\b'), k('x'), k('y'), k('\b'), k('z'), k('\r')}, "xz", "xz  "},
        {"repeat and modifiers", 10, {shift_down, k('k', 3), k('\r')}, "kkk", "kkk "},
        {"no room", 1, {k('a'), k('\r')}, "", " "},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one screen and one queue, so each needs the fixture's clean start again.
        SetUp();
        queue(c.keys);
        type("!");
        char buf[16];
        // With no zero bytes in the buffer beforehand, the terminator found by EXPECT_STREQ must
        // come from cgets_.
        memset(buf, '#', sizeof buf);
        buf[0] = static_cast<char>(c.capacity);
        char *r = cgets_(buf);
        EXPECT_EQ(r, buf + 2);
        EXPECT_STREQ(r, c.text);
        EXPECT_EQ(buf[1], static_cast<char>(strlen(c.text)));
        EXPECT_EQ(screen(static_cast<int>(strlen(c.echo))), c.echo);
        EXPECT_EQ(getch_(), '!');  // the carriage return ended the line and was taken
    }
}

TEST_F(Console, OutputAndFormatting) {
    EXPECT_EQ(putch_('P'), 'P');
    EXPECT_EQ(cputs_("ut"), 0);
    // The count is of characters written: "[42-" is 4, "   ab" 5, "|" 1, "z  " 3 and "]" 1,
    // together 14.
    EXPECT_EQ(cprintf_("[%d-%5s|%-3c]", 42, "ab", 'z'), 14);
    EXPECT_EQ(screen(19), "Put[42-   ab|z  ]  ");
}

TEST_F(Console, Cscanf) {
    type("12 abc\r");
    int n = 0;
    char word[8] = {};
    EXPECT_EQ(cscanf_("%d %s", &n, word), 2);
    EXPECT_EQ(n, 12);
    EXPECT_STREQ(word, "abc");
    EXPECT_EQ(screen(7), "12 abc ");  // echoed as read
    EXPECT_EQ(getch_(), '\r');  // the character that ended the word is pushed back
    // No digits: nothing assigned.
    type("x");
    EXPECT_EQ(cscanf_("%d", &n), 0);
    EXPECT_EQ(getch_(), 'x');
}

}  // namespace

namespace {

// An unbuffered standard input on the console reads single keys, echoed.
TEST_F(Console, UnbufferedStandardInputReadsKeys) {
    // A handle of its own, so that closing the descriptor at the end does not involve the
    // fixture's shared one.
    HANDLE con = CreateFileA("CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, 0, nullptr);
    int h = _open_osfhandle_(reinterpret_cast<long>(con), 0);
    ASSERT_GE(h, 0);
    // Keeps the real standard input reachable while descriptor 0 refers to the console.
    int saved = dup_(0);
    ASSERT_EQ(dup2_(h, 0), 0);
    BFILE *in_stream = __get_std_stream_(0);
    ASSERT_EQ(setvbuf_(in_stream, nullptr, 0x0400 /* _IONBF */, 0), 0);
    // No carriage return follows, so a read that waited for a complete line would not come back.
    type("kl");
    EXPECT_EQ(fgetc_(in_stream), 'k');
    EXPECT_EQ(fgetc_(in_stream), 'l');
    EXPECT_EQ(screen(3), "kl ");
    dup2_(saved, 0);
    close_(saved);
    close_(h);
}

// A standard output on a console settles its buffering on first use:
// line-buffered, 134 bytes, and each line reaches the screen at its line
// feed, with no fflush.
TEST_F(Console, StandardOutputOnAConsoleIsLineBuffered) {
    int h = _open_osfhandle_(reinterpret_cast<long>(out), 0);
    ASSERT_GE(h, 0);
    int saved = dup_(1);
    ASSERT_EQ(dup2_(h, 1), 0);
    BFILE *std_out = __get_std_stream_(1);
    // Size 0 means the buffering is not settled yet, so this test depends on no earlier test in
    // the process having written through this stream.
    ASSERT_EQ(std_out->buffer_size, 0u) << "standard output was used before this test";
    EXPECT_GE(fputs_("seen\npart", std_out), 0);
    EXPECT_EQ(std_out->buffer_size, 134u);
    EXPECT_NE(std_out->flags & 0x0200 /* _IOLBF */, 0u);
    EXPECT_EQ(screen(8), std::string("seen", 4) + std::string(4, ' ')) << "the line, not the rest";
    // Must come before descriptor 1 is restored, or the buffered "part" would go to the saved
    // output.
    EXPECT_EQ(fflush_(std_out), 0);
    dup2_(saved, 1);
    close_(saved);
}

}  // namespace
