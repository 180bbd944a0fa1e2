// access, chmod, rename, remove, unlink and tmpnam.
#include <gtest/gtest.h>
#include <windows.h>
#include <set>
#include <string>
#include "brt_core.h"
#include "brt_api.h"
#include "brt_io.h"
#include "scratch_files.h"

namespace {

// Checks the calls that test, change, rename, delete and invent file names against real files in
// the current directory. Narrow and wide forms go through the same steps, with small adapters
// giving them one signature, and results are compared with the C error number, the Windows error
// and the file's state. The error values outlive each call, so tests clear them where a stale
// value could mislead.
int err() { return *__get_errno_ptr_(); }
int doserr() { return *__get_doserrno_ptr_(); }
// Each byte becomes one wide character, so this holds for ASCII names only.
std::wstring widen(const std::string &s) { return std::wstring(s.begin(), s.end()); }

using narrow_access = int (*)(const char *, int);
using wide_access = int (*)(const wchar_t *, int);

TEST(Access, ModesAndErrors) {
    scratch_file plain("plain"), ro("ro");
    put_file(plain.path, "x");
    put_file(ro.path, "y");
    SetFileAttributesA(ro.c_str(), FILE_ATTRIBUTE_READONLY);
    CreateDirectoryA("t_adir", nullptr);
    // Mode 2 asks for writing and 4 for reading, so the read-only file passes 4 but fails 2 and 6
    // (4 | 2). Mode 1 passes although the file is no program.
    struct {
        std::string path;
        int mode, result, error, dos_error;
    } cases[] = {
        {plain.path, 0, 0, 0, 0},         {plain.path, 2, 0, 0, 0},
        {plain.path, 4, 0, 0, 0},         {plain.path, 6, 0, 0, 0},
        {ro.path, 0, 0, 0, 0},            {ro.path, 4, 0, 0, 0},
        {ro.path, 1, 0, 0, 0},            {ro.path, 2, -1, B_EACCES, 5},
        {ro.path, 6, -1, B_EACCES, 5},    {"t_adir", 0, 0, 0, 0},
        {"t_missing.tmp", 0, -1, B_ENOENT, 2}, {"t_missing.tmp", 2, -1, B_ENOENT, 2},
    };
    for (narrow_access fn : {access_, _access_})
        for (auto &c : cases) {
            // Successful cases expect 0 here, so an error left by an earlier failing case has to
            // be cleared first.
            __set_errno_(0);
            __set_doserrno_(0);
            EXPECT_EQ(fn(c.path.c_str(), c.mode), c.result) << c.path << " " << c.mode;
            EXPECT_EQ(err(), c.error) << c.path << " " << c.mode;
            EXPECT_EQ(doserr(), c.dos_error) << c.path << " " << c.mode;
        }
    for (wide_access fn : {_waccess_, _w_access_})
        for (auto &c : cases) {
            __set_errno_(0);
            EXPECT_EQ(fn(widen(c.path).c_str(), c.mode), c.result) << c.path << " " << c.mode;
            EXPECT_EQ(err(), c.error) << c.path << " " << c.mode;
        }
    RemoveDirectoryA("t_adir");
    EXPECT_EQ(access_(nullptr, 0), -1);
    EXPECT_EQ(err(), B_EINVAL);
}

TEST(Chmod, ReadOnlyAndBack) {
    scratch_file f("chmod");
    put_file(f.path, "x");
    auto readonly = [&] { return (GetFileAttributesA(f.c_str()) & FILE_ATTRIBUTE_READONLY) != 0; };
    ASSERT_EQ(chmod_(f.c_str(), B_PERM_READ), 0);
    EXPECT_TRUE(readonly());
    EXPECT_EQ(access_(f.c_str(), 2), -1);
    ASSERT_EQ(chmod_(f.c_str(), B_PERM_READ | B_PERM_WRITE), 0);
    EXPECT_FALSE(readonly());
    // Only the write bit matters: mode 0 sets the read-only attribute, and write permission
    // without read clears it.
    ASSERT_EQ(_wchmod_(widen(f.path).c_str(), 0), 0);
    EXPECT_TRUE(readonly());
    ASSERT_EQ(_wchmod_(widen(f.path).c_str(), B_PERM_WRITE), 0);
    EXPECT_FALSE(readonly());
    __set_errno_(0);
    EXPECT_EQ(chmod_("t_missing.tmp", B_PERM_READ), -1);
    EXPECT_EQ(err(), B_ENOENT);
    EXPECT_EQ(_wchmod_(L"t_missing.tmp", B_PERM_READ), -1);
    EXPECT_EQ(err(), B_ENOENT);
}

int rename_wide(const char *a, const char *b) {
    return _wrename_(widen(a).c_str(), widen(b).c_str());
}
int rename_u(const char *a, const char *b) { return _urename_(widen(a).c_str(), widen(b).c_str()); }

TEST(Rename, MovesAndRefuses) {
    scratch_file a("ren_a"), b("ren_b"), c("ren_c");
    for (auto fn : {rename_, rename_wide, rename_u}) {
        put_file(a.path, "moved");
        ASSERT_EQ(fn(a.c_str(), b.c_str()), 0);
        EXPECT_FALSE(file_exists(a.path));
        EXPECT_EQ(file_bytes(b.path), "moved");

        // An existing target must be refused, not replaced, and keep its bytes.
        put_file(c.path, "other");
        __set_errno_(0);
        EXPECT_EQ(fn(b.c_str(), c.c_str()), -1);
        EXPECT_EQ(err(), B_EEXIST);
        EXPECT_EQ(file_bytes(c.path), "other");

        EXPECT_EQ(fn("t_missing.tmp", a.c_str()), -1);
        EXPECT_EQ(err(), B_ENOENT);
        // The next function needs both targets absent again; a was already moved away.
        b.remove();
        c.remove();
    }
    EXPECT_EQ(rename_(nullptr, a.c_str()), -1);
    EXPECT_EQ(err(), B_EINVAL);
}

// Each instantiation is a separate function taking a narrow name, so wide functions fit in the
// same list as remove_.
template <int (*Fn)(const wchar_t *)>
int wide_remove(const char *p) { return Fn(widen(p).c_str()); }

TEST(Remove, EveryNameDeletes) {
    scratch_file f("gone");
    for (auto fn : {remove_, unlink_, wide_remove<_wremove_>, wide_remove<_uremove_>,
                    wide_remove<_wunlink_>, wide_remove<_uunlink_>}) {
        put_file(f.path, "x");
        ASSERT_EQ(fn(f.c_str()), 0);
        EXPECT_FALSE(file_exists(f.path));
        __set_errno_(0);
        EXPECT_EQ(fn(f.c_str()), -1);
        EXPECT_EQ(err(), B_ENOENT);

        put_file(f.path, "x");
        SetFileAttributesA(f.c_str(), FILE_ATTRIBUTE_READONLY);
        EXPECT_EQ(fn(f.c_str()), -1);
        EXPECT_EQ(err(), B_EACCES);
        EXPECT_TRUE(file_exists(f.path));
        f.remove();
    }
}

// "_", the process id in base 32, "." and the three letters.
std::string name_prefix() {
    std::string digits;
    // The lowest five bits come first and each digit goes in front: 1234 gives I (18), 6, then 1,
    // so "16I".
    for (DWORD pid = GetCurrentProcessId(); pid; pid >>= 5)
        digits.insert(digits.begin(), "0123456789ABCDEFGHIJKLMNOPQRSTUV"[pid & 31]);
    return "_" + digits + ".";
}

template <class Char>
std::string narrow(const Char *s) {
    std::string out;
    while (*s) out += (char)*s++;
    return out;
}

// Each form runs its own counter from AAA; names that a file has are
// skipped; a Z carries into the letter before it.
template <class Char>
void check_sequence(Char *(*fn)(Char *)) {
    std::string prefix = name_prefix();
    // An arbitrary nonzero value, to show that success leaves the error number alone.
    __set_errno_(12);
    Char *first = fn(nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(narrow(first), prefix + "AAA");
    EXPECT_EQ(err(), 12);
    Char *second = fn(nullptr);
    EXPECT_EQ(second, first);  // the static buffer
    EXPECT_EQ(narrow(second), prefix + "AAB");

    // AAC is next and still free; after it AAD and AAE exist, so the following call must jump to
    // AAF.
    put_file(prefix + "AAD", "");
    put_file(prefix + "AAE", "");
    Char buf[20];
    EXPECT_EQ(fn(buf), buf);
    EXPECT_EQ(narrow(buf), prefix + "AAC");
    EXPECT_EQ(narrow(fn(buf)), prefix + "AAF");
    DeleteFileA((prefix + "AAD").c_str());
    DeleteFileA((prefix + "AAE").c_str());

    std::set<std::string> seen;
    std::string name;
    while ((name = narrow(fn(nullptr))) != prefix + "AAZ") seen.insert(name);
    // AAG to AAY are 19 names; AAZ ends the loop without being inserted. A repeated name would not
    // add to the count.
    EXPECT_EQ(seen.size(), 19u);
    EXPECT_EQ(narrow(fn(nullptr)), prefix + "ABA");
}

// These sequences expect AAA first, so nothing in the process may use the same counter before
// them.
TEST(Tmpnam, NarrowSequence) { check_sequence<char>(tmpnam_); }
TEST(Tmpnam, WideSequence) { check_sequence<wchar_t>(_wtmpnam_); }
TEST(Tmpnam, WideTwinSharesTheWideCounter) {
    // Each name is copied before the next call can overwrite a static buffer. Only the last letter
    // may differ, which shows one shared counter.
    std::string a = narrow(_wtmpnam_(nullptr)), b = narrow(_utmpnam_(nullptr));
    EXPECT_NE(a, b);
    EXPECT_EQ(a.substr(0, a.size() - 1), b.substr(0, b.size() - 1));
}

}  // namespace
