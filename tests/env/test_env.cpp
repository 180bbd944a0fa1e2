// The environment arrays inside one process: lookups, the update rules,
// ownership of the strings, the mirrored updates and memory failures.
// Each test starts from a small array of its own (made by the program, so
// the library first copies it into a block of its own) and no wide array.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "brt_core.h"
#include "brt_env.h"
#include "brt_api.h"
#include "../heap/heap_walk.h"

namespace {

// Keeps ASCII and shows any other character as "?", enough to compare and print test entries. w
// must not be null; the callers check first.
std::string narrow_of(const wchar_t *w) {
    std::string s;
    for (; *w; ++w) s.push_back(*w < 0x80 ? static_cast<char>(*w) : '?');
    return s;
}

// Joins the entries with "|" in array order. "(none)" means there is no array at all and "" an
// array without entries; the tests rely on telling the two apart.
std::string listing() {
    std::string s;
    if (!brt_environ) return "(none)";
    for (char **p = brt_environ; *p; ++p) s += (s.empty() ? "" : "|") + std::string(*p);
    return s;
}

std::string wide_listing() {
    std::string s;
    if (!brt_wenviron) return "(none)";
    for (wchar_t **p = brt_wenviron; *p; ++p) s += (s.empty() ? "" : "|") + narrow_of(*p);
    return s;
}

// "(null)" stands for a name that is not there, so it cannot be mixed up with an entry such as
// "E=", whose value is empty.
std::string value(const char *name) {
    const char *v = getenv_(name);
    return v ? v : "(null)";
}

// _wgetenv_ makes the wide array if there is none, so calling this helper can change brt_wenviron.
std::string wide_value(const wchar_t *name) {
    const wchar_t *v = _wgetenv_(name);
    return v ? narrow_of(v) : "(null)";
}

// Puts the global arrays under the test's control. The library may hold pointers into texts_,
// array_ and kept_, so these are members and live as long as the test does.
class EnvTest : public ::testing::Test {
protected:
    // Without a wide array at the start, each test decides when mirroring begins. brt_environ
    // still points at the process's own array until install is called. The error number is cleared
    // for tests that check it stays 0.
    void SetUp() override {
        saved_ = brt_environ;
        saved_wide_ = brt_wenviron;
        brt_wenviron = nullptr;
        *__get_errno_ptr_() = 0;
    }
    // Both pointers go back before the fixture's strings are destroyed; otherwise brt_environ
    // could be left pointing at freed text.
    void TearDown() override {
        brt_environ = saved_;
        brt_wenviron = saved_wide_;
    }
    // Installs a program-made array of (writable) copies of the entries.
    void install(std::initializer_list<const char *> entries) {
        // All the texts are stored before a pointer to one is taken. Both loops append, so a test
        // that installs a second time has to clear texts_ and array_ first.
        for (const char *e : entries) texts_.emplace_back(e);
        for (auto &t : texts_) array_.push_back(t.data());
        array_.push_back(nullptr);
        brt_environ = array_.data();
    }
    // A program-owned string that outlives the test's updates.
    char *program_string(const char *text) {
        kept_.emplace_back(text);
        return kept_.back().data();
    }
    std::vector<std::string> texts_;
    // The array that brt_environ points to after install, ended by a null pointer. Tests look at
    // it again later to see that the library changed its own copy and not this one.
    std::vector<char *> array_;
    std::vector<std::string> kept_ = std::vector<std::string>();
    char **saved_ = nullptr;
    wchar_t **saved_wide_ = nullptr;

public:
    // A short std::string keeps its text inside the object, so a vector that grows would move the
    // text and leave the environment with stale pointers. The room reserved here prevents that for
    // up to 64 strings in each vector.
    EnvTest() { kept_.reserve(64); texts_.reserve(64); }
};

// The name must match up to the "=": "A" finds neither "Ab" nor "AbC". A leading "=" belongs to
// the name, so "=C:=C:\dir" is the name "=C:" with the value "C:\dir". An entry with no "=" is
// never found, and neither is a name that ends in one.
TEST_F(EnvTest, LookupIgnoresCaseAndNeedsTheWholeName) {
    install({"PATH=x", "=C:=C:\\dir", "Ab=1", "AbC=2", "E=", "NOEQUALS"});
    struct { const char *name; const wchar_t *wname; const char *value; } cases[] = {
        {"path", L"path", "x"},     {"PATH", L"PATH", "x"},        {"=c:", L"=c:", "C:\\dir"},
        {"aB", L"aB", "1"},         {"abc", L"abc", "2"},          {"A", L"A", "(null)"},
        {"E", L"E", ""},            {"NOEQUALS", L"NOEQUALS", "(null)"}, {"PATH=", L"PATH=", "(null)"},
    };
    for (auto &c : cases) EXPECT_EQ(value(c.name), c.value) << c.name;
    EXPECT_EQ(getenv_(nullptr), nullptr);
    // 5 is the length of "PATH=": the result points into the entry and is no copy.
    EXPECT_EQ(getenv_("path"), brt_environ[0] + 5) << "the value inside the entry itself";

    // The wide array is made on first use, from the narrow one in order,
    // leaving out what is no entry.
    for (auto &c : cases) EXPECT_EQ(wide_value(c.wname), c.value) << c.name;
    // NOEQUALS is missing here; the other five keep their order.
    EXPECT_EQ(wide_listing(), "PATH=x|=C:=C:\\dir|Ab=1|AbC=2|E=");
    EXPECT_EQ(_wgetenv_(nullptr), nullptr);
    brt_environ = nullptr;
    EXPECT_EQ(getenv_("PATH"), nullptr);
}

TEST_F(EnvTest, PutenvKeepsTheCallersStringAndRemovesByNameEquals) {
    install({"PATH=x", "Ab=1", "AbC=2"});
    char *replacement = program_string("path=y");
    // The rows run one after another on the same array, so each listing builds on the one before.
    // An existing name is replaced in its place, spelling included, and a new one goes to the end.
    // "ab=" removes Ab, "Missing=" succeeds with nothing to remove, and "=" alone is refused.
    struct { char *entry; int result; const char *after; } steps[] = {
        {replacement, 0, "path=y|Ab=1|AbC=2"},
        {program_string("NOEQ"), -1, "path=y|Ab=1|AbC=2"},
        {nullptr, -1, "path=y|Ab=1|AbC=2"},
        {program_string("="), -1, "path=y|Ab=1|AbC=2"},
        {program_string("=D:=D:\\x"), 0, "path=y|Ab=1|AbC=2|=D:=D:\\x"},
        {program_string("ab="), 0, "path=y|AbC=2|=D:=D:\\x"},
        {program_string("Missing="), 0, "path=y|AbC=2|=D:=D:\\x"},
        {program_string("=d:=elsewhere"), 0, "path=y|AbC=2|=d:=elsewhere"},
        {program_string("new=1"), 0, "path=y|AbC=2|=d:=elsewhere|new=1"},
    };
    for (auto &s : steps) {
        EXPECT_EQ(putenv_(s.entry), s.result) << (s.entry ? s.entry : "(null)");
        EXPECT_EQ(listing(), s.after) << (s.entry ? s.entry : "(null)");
    }
    EXPECT_EQ(brt_environ[0], replacement) << "no copy";
    EXPECT_EQ(value("=D:"), "elsewhere");
    EXPECT_EQ(*__get_errno_ptr_(), 0) << "bad entries set no errno";
    // The program's own array was copied, never changed.
    EXPECT_EQ(std::string(array_[1]), "Ab=1");
    // Index 3 is the terminator after the three entries. Had the library added to this array, a
    // new entry would be here.
    EXPECT_EQ(array_[3], nullptr);
}

TEST_F(EnvTest, SetenvRules) {
    install({"Ab=1", "PATH=x"});
    // An empty value is kept as "PATH=", where putenv would remove the name. A null value removes
    // it, even with overwrite 0, and removing an absent name succeeds. "=" is allowed in a name as
    // its first character only, so "N=M" is refused and "=E:" is not.
    struct { const char *name, *value; int overwrite, result; const char *after; } steps[] = {
        {"ab", "new", 0, 0, "Ab=1|PATH=x"},
        {"ab", "new", 1, 0, "ab=new|PATH=x"},
        {"PATH", "", 1, 0, "ab=new|PATH="},
        {"path", nullptr, 0, 0, "ab=new"},
        {"gone", nullptr, 1, 0, "ab=new"},
        {"", "v", 1, -1, "ab=new"},
        {nullptr, "v", 1, -1, "ab=new"},
        {"N=M", "v", 1, -1, "ab=new"},
        {"=E:", "E:\\", 1, 0, "ab=new|=E:=E:\\"},
        {"Zed", "last", 0, 0, "ab=new|=E:=E:\\|Zed=last"},
    };
    for (auto &s : steps) {
        EXPECT_EQ(setenv_(s.name, s.value, s.overwrite), s.result) << (s.name ? s.name : "(null)");
        EXPECT_EQ(listing(), s.after) << (s.name ? s.name : "(null)");
    }
    EXPECT_EQ(*__get_errno_ptr_(), 0);
}

// With no array, removing and clearing succeed and do not create one. The first entry added does.
TEST_F(EnvTest, WithoutAnEnvironment) {
    brt_environ = nullptr;
    EXPECT_EQ(_putenv_(program_string("X=")), 0);
    EXPECT_EQ(_setenv_("X", nullptr, 1), 0);
    EXPECT_EQ(clearenv_(), 0);
    __create_wide_environment_();
    EXPECT_EQ(brt_environ, nullptr);
    EXPECT_EQ(brt_wenviron, nullptr);
    EXPECT_EQ(_setenv_("X", "1", 1), 0);
    EXPECT_EQ(listing(), "X=1");
    // Set back to null so that _putenv_ has to start from nothing too, as _setenv_ did.
    brt_environ = nullptr;
    EXPECT_EQ(_putenv_(program_string("Y=2")), 0);
    EXPECT_EQ(listing(), "Y=2");
}

// Ownership is seen from outside through _memavl_, the free space in the library's heap: it rises
// when a library string is freed and stays the same when a program string is merely dropped.
TEST_F(EnvTest, LibraryStringsAreFreedAndReusedProgramStringsAreNot) {
    install({"Keep=program"});
    // An overwrite of the library's own string reuses it.
    ASSERT_EQ(setenv_("Own", "12345678901234567890", 1), 0);
    // Steps back over "Own=" to the start of the entry, so that the address of the whole string
    // can be compared.
    char *own = getenv_("Own") - 4;
    size_t avail = _memavl_();
    // The new value has 20 characters like the old one, so it fits into the same string: same
    // address, same free space.
    ASSERT_EQ(_setenv_("Own", "abcdefghijabcdefghij", 1), 0);
    EXPECT_EQ(getenv_("Own") - 4, own);
    EXPECT_EQ(_memavl_(), avail);

    // Replacing it with a program string frees it; the program string is
    // then kept as it is and an overwrite leaves it alone.
    char *prog = program_string("Own=prog");
    ASSERT_EQ(putenv_(prog), 0);
    // The replacement takes no new memory, so the rise is the old library string being freed.
    EXPECT_GT(_memavl_(), avail);
    ASSERT_EQ(setenv_("own", "lib", 1), 0);
    EXPECT_EQ(std::string(prog), "Own=prog");
    EXPECT_EQ(value("OWN"), "lib");

    // Removing: the library's string is freed, the program's is not.
    avail = _memavl_();
    ASSERT_EQ(_putenv_(program_string("own=")), 0);
    EXPECT_GT(_memavl_(), avail);
    char *prog2 = program_string("P=1");
    ASSERT_EQ(_putenv_(prog2), 0);
    avail = _memavl_();
    ASSERT_EQ(_setenv_("p", nullptr, 1), 0);
    EXPECT_EQ(_memavl_(), avail);
    EXPECT_EQ(std::string(prog2), "P=1");

    // Each string keeps its own ownership byte while entries before it go.
    ASSERT_EQ(setenv_("Lib1", "library string one", 1), 0);
    ASSERT_EQ(putenv_(program_string("Mid=program")), 0);
    ASSERT_EQ(setenv_("Lib2", "library string two", 1), 0);
    ASSERT_EQ(putenv_(program_string("End=program")), 0);
    // The array is Keep, Lib1, Mid, Lib2, End. Removing Mid moves Lib2 from index 3 to 2. If the
    // ownership bytes did not move along, Lib2 would be taken for a program string and not freed.
    struct { const char *name; bool frees; } removals[] = {
        {"Mid", false}, {"Lib2", true}, {"Keep", false}, {"End", false}, {"Lib1", true},
    };
    for (auto &r : removals) {
        avail = _memavl_();
        ASSERT_EQ(_setenv_(r.name, nullptr, 1), 0);
        if (r.frees)
            EXPECT_GT(_memavl_(), avail) << r.name;
        else
            EXPECT_EQ(_memavl_(), avail) << r.name;
    }
    EXPECT_EQ(listing(), "");
    EXPECT_EQ(std::string(array_[0]), "Keep=program");

    // clearenv frees the library's strings and nothing else.
    ASSERT_EQ(setenv_("Lib", "a value of some length", 1), 0);
    char *prog3 = program_string("Q=3");
    ASSERT_EQ(putenv_(prog3), 0);
    avail = _memavl_();
    ASSERT_EQ(clearenv_(), 0);
    EXPECT_GT(_memavl_(), avail);
    EXPECT_EQ(listing(), "");
    EXPECT_EQ(std::string(prog3), "Q=3");
}

TEST_F(EnvTest, MirroredUpdatesOnceTheWideArrayExists) {
    install({"Ab=1"});
    __create_wide_environment_();
    ASSERT_EQ(wide_listing(), "Ab=1");
    // Static, because the array keeps the pointers after the lambda has returned.
    static wchar_t w_put[] = L"W=1", v_put[] = L"V=1";
    // putenv, setenv, _wputenv and _wsetenv update both arrays. The forms with one more underscore
    // change just their own: _putenv and _setenv the narrow one, __wputenv and __wsetenv the wide
    // one.
    struct { const char *how; int (*update)(); const char *name; const wchar_t *wname; bool narrow, wide; } cases[] = {
        {"putenv", [] { static char e[] = "M=1"; return putenv_(e); }, "M", L"M", true, true},
        {"_putenv", [] { static char e[] = "N=1"; return _putenv_(e); }, "N", L"N", true, false},
        {"setenv", [] { return setenv_("S", "1", 1); }, "S", L"S", true, true},
        {"_setenv", [] { return _setenv_("T", "1", 1); }, "T", L"T", true, false},
        {"_wputenv", [] { return _wputenv_(w_put); }, "W", L"W", true, true},
        {"__wputenv", [] { return __wputenv_(v_put); }, "V", L"V", false, true},
        {"_wsetenv", [] { return _wsetenv_(L"X", L"1", 1); }, "X", L"X", true, true},
        {"__wsetenv", [] { return __wsetenv_(L"Y", L"1", 1); }, "Y", L"Y", false, true},
    };
    for (auto &c : cases) {
        EXPECT_EQ(c.update(), 0) << c.how;
        EXPECT_EQ(value(c.name), c.narrow ? "1" : "(null)") << c.how;
        EXPECT_EQ(wide_value(c.wname), c.wide ? "1" : "(null)") << c.how;
    }
    // Removals mirror the same way.
    EXPECT_EQ(putenv_(program_string("m=")), 0);
    EXPECT_EQ(setenv_("s", nullptr, 1), 0);
    EXPECT_EQ(_wsetenv_(L"x", nullptr, 1), 0);
    static wchar_t w_gone[] = L"w=";
    EXPECT_EQ(_wputenv_(w_gone), 0);
    EXPECT_EQ(_putenv_(program_string("ab=")), 0);
    // Ab went through _putenv_, so it is gone here but still in the wide array. What remains
    // besides it came from the one-sided calls.
    EXPECT_EQ(listing(), "N=1|T=1");
    EXPECT_EQ(wide_listing(), "Ab=1|V=1|Y=1");
}

TEST_F(EnvTest, WideEntriesGetBlocksOfWideSize) {
    install({"Ab=1"});
    const std::wstring value(30, L'v');
    ASSERT_EQ(_wsetenv_(L"Wide", value.c_str(), 1), 0);
    wchar_t *v = _wgetenv_(L"Wide");
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(std::wstring(v), value);
    // _msize_ needs the address of the block itself, which is where the entry starts and not where
    // its value does.
    wchar_t *entry = v - 5;  // "Wide=" comes first
    // 36 characters are 72 bytes with a two-byte wchar_t. A block sized by characters would have
    // 36 bytes and the copy would run past its end.
    EXPECT_GE(_msize_(entry), (5 + 30 + 1) * sizeof(wchar_t)) << "entry text and terminator";
    EXPECT_EQ(_heapchk_(), 0) << "_HEAPOK";
}

TEST_F(EnvTest, WideFunctionsMakeTheWideArrayFirst) {
    struct { const char *how; void (*use)(); const char *wide_after; } cases[] = {
        {"_wgetenv", [] { _wgetenv_(L"none"); }, "Ab=1|C=3"},
        {"_wputenv", [] { static wchar_t e[] = L"Q=1"; _wputenv_(e); }, "Ab=1|C=3|Q=1"},
        {"_wsetenv", [] { _wsetenv_(L"Q", L"1", 1); }, "Ab=1|C=3|Q=1"},
        {"__wsetenv", [] { __wsetenv_(L"Q", L"1", 1); }, "Ab=1|C=3|Q=1"},
    };
    for (auto &c : cases) {
        // install appends, so the entries of the row before have to go first.
        texts_.clear();
        array_.clear();
        install({"Ab=1", "BAD", "C=3"});
        brt_wenviron = nullptr;
        // D is added and removed again. This puts the entries into the library's own copy before
        // the wide array is made from it, and D must not show up there.
        EXPECT_EQ(putenv_(program_string("D=4")), 0);
        EXPECT_EQ(_putenv_(program_string("D=")), 0);
        EXPECT_EQ(brt_wenviron, nullptr) << "narrow updates make no wide array";
        c.use();
        EXPECT_EQ(wide_listing(), c.wide_after) << c.how;
    }
}

// A program that moves environ into the library's block (environ++) has
// an array of its own: the next update copies it instead of growing,
// freeing or reading ownership through a pointer into the middle of the
// block.
TEST_F(EnvTest, AnArrayMovedIntoTheLibrarysBlockIsTheProgramsOwn) {
    install({"A=1", "B=2"});
    ASSERT_EQ(setenv_("S", "library", 1), 0);  // now in the library's block
    // The start of the library's block. One element further on, the array begins at B=2 and A=1 is
    // out of sight.
    char **ours = brt_environ;
    brt_environ = ours + 1;
    ASSERT_EQ(setenv_("E", "5", 1), 0);
    EXPECT_NE(brt_environ, ours + 1);
    EXPECT_EQ(listing(), "B=2|S=library|E=5");
    ASSERT_EQ(setenv_("S", nullptr, 1), 0);
    EXPECT_EQ(listing(), "B=2|E=5");
    // The old block can be used again because the update above copied from it and did not free it.
    brt_environ = ours + 1;
    ASSERT_EQ(clearenv_(), 0);
    EXPECT_EQ(std::string(ours[1]), "B=2") << "the moved array stays the program's";
    walk_heap(brt_environ);
}

TEST_F(EnvTest, ClearenvLeavesTheWideArray) {
    install({"A=1", "B=2"});
    __create_wide_environment_();
    wchar_t **wide = brt_wenviron;
    ASSERT_EQ(clearenv_(), 0);
    ASSERT_NE(brt_environ, nullptr);
    // The array is emptied and not dropped: it stays non-null and holds just its terminator.
    EXPECT_EQ(brt_environ[0], nullptr);
    EXPECT_EQ(brt_wenviron, wide);
    EXPECT_EQ(wide_listing(), "A=1|B=2");
    EXPECT_EQ(std::string(array_[0]), "A=1") << "the program's array is its own";
    // The emptied array takes updates again.
    EXPECT_EQ(putenv_(program_string("C=3")), 0);
    EXPECT_EQ(setenv_("D", "4", 1), 0);
    EXPECT_EQ(listing(), "C=3|D=4");
    // Both additions are mirrored, and they follow the two entries that clearenv_ left in the wide
    // array.
    EXPECT_EQ(wide_listing(), "A=1|B=2|C=3|D=4");
}

// Takes every free byte of a heap that may not grow; gives it back after.
class HeapExhausted {
public:
    // Growth is turned off first, or malloc_ would go on getting memory from the system. Each size
    // from 1 MiB down to one byte is then taken until it fails, so that no gap is left for even
    // the smallest request.
    HeapExhausted() {
        _heapenable_(0);
        for (size_t size = 1u << 20; size; size /= 2)
            while (void *p = malloc_(size)) held_.push_back(p);
    }
    // As a destructor this also runs when a failed ASSERT leaves the test early, so later tests
    // get back a heap that can grow.
    ~HeapExhausted() {
        for (void *p : held_) free_(p);
        _heapenable_(1);
    }

private:
    std::vector<void *> held_;
};

TEST_F(EnvTest, NoMemoryLeavesTheArrayAsItWas) {
    install({"Ab=1", "Cd=2", "Ef=3"});  // a block with no room for a fourth
    __create_wide_environment_();
    // Removing a name that is not there makes the library copy the program's array while memory
    // can still be had. Later that copy could not be made, and even a replacement or a removal
    // would fail.
    ASSERT_EQ(_putenv_(program_string("none=")), 0) << "the array is now the library's own";
    char *grown = program_string("New=1");
    char *replaced = program_string("Ab=9");
    {
        HeapExhausted full;
        EXPECT_EQ(_putenv_(grown), -1);
        EXPECT_EQ(_setenv_("New", "1", 1), -1);
        EXPECT_EQ(setenv_("Ab", "2", 1), -1);
        EXPECT_EQ(__wsetenv_(L"New", L"1", 1), -1);
        EXPECT_EQ(listing(), "Ab=1|Cd=2|Ef=3");
        EXPECT_EQ(wide_listing(), "Ab=1|Cd=2|Ef=3");
        EXPECT_EQ(*__get_errno_ptr_(), 0);
        // In place the narrow half needs no memory; its mirror does.
        EXPECT_EQ(putenv_(replaced), -1);
        EXPECT_EQ(*__get_errno_ptr_(), 5) << "ENOMEM";
        EXPECT_EQ(*__get_doserrno_ptr_(), 8);
        EXPECT_EQ(listing(), "Ab=9|Cd=2|Ef=3");
        EXPECT_EQ(wide_listing(), "Ab=1|Cd=2|Ef=3");
        // Removal needs no memory at all.
        EXPECT_EQ(_putenv_(program_string("cd=")), 0);
        EXPECT_EQ(listing(), "Ab=9|Ef=3");
    }
    // The memory was given back at the end of the block, so the same string that failed above now
    // goes in.
    EXPECT_EQ(_putenv_(grown), 0);
    EXPECT_EQ(listing(), "Ab=9|Ef=3|New=1");
}

TEST_F(EnvTest, MessageLanguageFromBLANG) {
    install({"A=1"});
    // A leading digit is the answer itself, so "7x" gives 7. JAPANESE in any case gives 1, but it
    // must be the whole word: "japan" falls back to 0 like the other names.
    struct { const char *blang; int language; } cases[] = {
        {"JAPANESE", 1}, {"japanese", 1}, {"7x", 7}, {"0", 0}, {"9", 9},
        {"french", 0},   {"English", 0},  {"english", 0}, {"", 0}, {"japan", 0},
    };
    for (auto &c : cases) {
        ASSERT_EQ(setenv_("BLANG", c.blang, 1), 0);
        EXPECT_EQ(BResLanguage_(), c.language) << c.blang;
    }
    // The lower-case name removes BLANG, as names ignore case.
    ASSERT_EQ(setenv_("blang", nullptr, 1), 0);
    // 932 is the Japanese code page, which gives the same 1 as the word does.
    EXPECT_EQ(BResLanguage_(), GetOEMCP() == 932 ? 1 : 0) << "unset: the OEM code page decides";
}

}  // namespace
