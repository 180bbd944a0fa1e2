// The PATH search of the p forms, and exec: start the child, then end the
// calling process.
#include <errno.h>
#include <stdlib.h>
#include "core/errors.h"
#include "process/spawn.h"
#include "win32/win32.h"

namespace brt::process {

namespace {

constexpr unsigned ERROR_ARGUMENTS_TOO_LONG = 10;  // the code behind E2BIG
constexpr size_t LONGEST_NAME = 260;

const char *path_variable(char) { return getenv("PATH"); }
const wchar_t *path_variable(wchar_t) { return _wgetenv(L"PATH"); }

bool not_found() {
    int e = errno_value();
    return e == ENOENT || e == EINVAL;
}

// One attempt with the name as given; while it was not found, one with
// each element of PATH joined with the name. Names with a drive, a leading
// backslash, or none at all are not searched.
template <class C, class Attempt>
int search(const C *name, Attempt attempt) {
    int result = attempt(name);
    if (result != -1 || !not_found()) return result;
    if (!name || !name[0] || name[0] == '\\' || name[1] == ':') return result;
    const C *p = path_variable(C());
    if (!p || !*p) return result;
    size_t name_len = 0;
    while (name[name_len]) ++name_len;
    C candidate[LONGEST_NAME + 1];
    while (*p) {
        const C *end = p;
        while (*end && *end != ';') ++end;
        size_t len = static_cast<size_t>(end - p);
        if (len + name_len + 1 > LONGEST_NAME) {
            set_doserrno(ERROR_ARGUMENTS_TOO_LONG);
            return fail(E2BIG);
        }
        for (size_t i = 0; i < len; ++i) candidate[i] = p[i];
        if (!len || p[len - 1] != '\\') candidate[len++] = '\\';
        for (size_t i = 0; i <= name_len; ++i) candidate[len + i] = name[i];
        result = attempt(candidate);
        if (result != -1 || !not_found()) return result;
        if (!*end) break;
        p = end + 1;
    }
    return result;
}

template <class C>
int exec_any(const C *path, const C *const *argv, const C *const *envp) {
    int child = spawn(SPAWN_NOWAIT, path, argv, envp);
    if (child == -1) return -1;
    // The child runs on; what this process ends with is its handle.
    ExitProcess(static_cast<UINT>(child));
}

}  // namespace

int spawn_searching(int mode, const char *path, const char *const *argv, const char *const *envp) {
    return search(path, [&](const char *name) { return spawn(mode, name, argv, envp); });
}
int spawn_searching(int mode, const wchar_t *path, const wchar_t *const *argv,
                    const wchar_t *const *envp) {
    return search(path, [&](const wchar_t *name) { return spawn(mode, name, argv, envp); });
}

int exec(const char *path, const char *const *argv, const char *const *envp) {
    return exec_any(path, argv, envp);
}
int exec(const wchar_t *path, const wchar_t *const *argv, const wchar_t *const *envp) {
    return exec_any(path, argv, envp);
}

int exec_searching(const char *path, const char *const *argv, const char *const *envp) {
    return search(path, [&](const char *name) { return exec(name, argv, envp); });
}
int exec_searching(const wchar_t *path, const wchar_t *const *argv, const wchar_t *const *envp) {
    return search(path, [&](const wchar_t *name) { return exec(name, argv, envp); });
}

}  // namespace brt::process
