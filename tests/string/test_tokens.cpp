// The tokenizers: the sequence of tokens, strings of delimiters only, the
// end, the caller's own wcstok position, and the per-thread positions.
#include <string>
#include <vector>
#include "brt_core.h"
#include "string_test.h"

namespace {

std::vector<std::string> all_tokens(char *s, const char *delims) {
    std::vector<std::string> out;
    for (char *t = strtok_(s, delims); t; t = strtok_(nullptr, delims)) out.push_back(t);
    return out;
}

TEST(Strtok, Sequences) {
    struct { const char *text, *delims; std::vector<std::string> want; } cases[] = {
        {"a b  c", " ", {"a", "b", "c"}},
        {"  lead and trail  ", " ", {"lead", "and", "trail"}},
        {",,,", ",", {}},
        {"", ",", {}},
        {"one", "", {"one"}},
        {"k1=v1;k2=v2", "=;", {"k1", "v1", "k2", "v2"}},
        {"\x81x\x01y", "\x81", {"x\x01y"}},  // 0x81 and 0x01 share a bit but not a map byte
        {"tab\tnew\nline", "\t\n", {"tab", "new", "line"}},
    };
    for (auto &c : cases) {
        std::string buf = c.text;
        EXPECT_EQ(all_tokens(buf.data(), c.delims), c.want) << c.text;
    }
}

TEST(Strtok, EndAndPositions) {
    char s[] = "x,y";
    EXPECT_STREQ(strtok_(s, ","), "x");
    EXPECT_EQ(brt_thread()->strtok_pos, s + 2) << "the address after the delimiter";
    EXPECT_STREQ(strtok_(nullptr, ","), "y");
    EXPECT_EQ(brt_thread()->strtok_pos, nullptr) << "the end reached";
    EXPECT_EQ(strtok_(nullptr, ","), nullptr);
    EXPECT_EQ(strtok_(nullptr, ","), nullptr);

    // A new string of delimiters only ends the sequence: the next call
    // does not go back to an older string.
    char older[] = "a b c";
    EXPECT_STREQ(strtok_(older, " "), "a");
    char only[] = "   ";
    EXPECT_EQ(strtok_(only, " "), nullptr);
    EXPECT_EQ(strtok_(nullptr, " "), nullptr);

    // Continuing over trailing delimiters returns null, and stays at null.
    char trail[] = "z;;";
    EXPECT_STREQ(strtok_(trail, ";"), "z");
    EXPECT_EQ(strtok_(nullptr, ";"), nullptr);
    EXPECT_EQ(strtok_(nullptr, ";"), nullptr);
}

TEST(Wcstok, OwnPositionOrTheThreads) {
    wchar_t s[] = L"one two";
    wchar_t *mine = nullptr;
    EXPECT_EQ(wcscmp_(wcstok_(s, L" ", &mine), L"one"), 0);
    EXPECT_EQ(mine, s + 4);
    EXPECT_EQ(brt_thread()->wcstok_pos, nullptr) << "the thread's position untouched";
    EXPECT_EQ(wcscmp_(wcstok_(nullptr, L" ", &mine), L"two"), 0);
    EXPECT_EQ(wcstok_(nullptr, L" ", &mine), nullptr);

    const wchar_t delims[] = {0x3000, L',', 0};  // wide delimiters searched linearly
    wchar_t t[] = {L'a', 0x3000, L'b', L',', 0x3000, L'c', 0};
    EXPECT_EQ(wcscmp_(wcstok_(t, delims, nullptr), L"a"), 0);
    EXPECT_EQ(brt_thread()->wcstok_pos, t + 2);
    EXPECT_EQ(wcscmp_(_ustrtok_(nullptr, delims), L"b"), 0) << "_ustrtok shares the thread's position";
    EXPECT_EQ(wcscmp_(wcstok_(nullptr, delims, nullptr), L"c"), 0);
    EXPECT_EQ(_ustrtok_(nullptr, delims), nullptr);
    wchar_t only[] = {L',', 0x3000, 0};
    EXPECT_EQ(_ustrtok_(only, delims), nullptr);
}

// Another thread tokenises to the end between two calls of this thread;
// this thread's sequences carry on as if alone.
DWORD WINAPI other_thread(void *) {
    char s[] = "p q r";
    for (char *t = strtok_(s, " "); t; t = strtok_(nullptr, " ")) {}
    wchar_t w[] = L"p q";
    for (wchar_t *t = _ustrtok_(w, L" "); t; t = _ustrtok_(nullptr, L" ")) {}
    char f[] = "p q";
    brt::_far_ptr fs{f, 0}, fd{const_cast<char *>(" "), 0};
    __asm__("movw %%ds, %0" : "=r"(fs._sel));
    fd._sel = fs._sel;
    for (brt::_far_ptr t = _fstrtok_(fs, fd); t._off; t = _fstrtok_(brt::_far_ptr{nullptr, 0}, fd)) {}
    return 0;
}

TEST(Tokens, EachThreadHasItsOwnPositions) {
    unsigned short ds;
    __asm__("movw %%ds, %0" : "=r"(ds));
    char s[] = "a b c";
    wchar_t w[] = L"a b c";
    char f[] = "a b c";
    char space[] = " ";
    brt::_far_ptr fsp{space, ds};
    EXPECT_STREQ(strtok_(s, " "), "a");
    EXPECT_EQ(wcscmp_(_ustrtok_(w, L" "), L"a"), 0);
    EXPECT_STREQ(static_cast<char *>(_fstrtok_(brt::_far_ptr{f, ds}, fsp)._off), "a");

    HANDLE h = CreateThread(nullptr, 0, other_thread, nullptr, 0, nullptr);
    ASSERT_NE(h, nullptr);
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);

    EXPECT_STREQ(strtok_(nullptr, " "), "b");
    EXPECT_EQ(wcscmp_(_ustrtok_(nullptr, L" "), L"b"), 0);
    EXPECT_STREQ(static_cast<char *>(_fstrtok_(brt::_far_ptr{nullptr, 0}, fsp)._off), "b");
    EXPECT_STREQ(strtok_(nullptr, " "), "c");
    EXPECT_EQ(strtok_(nullptr, " "), nullptr);
}

}  // namespace
