// The spawn and exec forms: each rearranges its arguments into an
// argument vector and an environment vector and calls a front door or a
// search. The list forms take their arguments up to a null pointer (the
// e forms then the environment vector).
#include <process.h>
#include <stdarg.h>
#include "process/spawn.h"

namespace brt::process {
namespace {

// The number of list arguments from first up to the null pointer.
template <class C>
size_t count_list(const C *first, va_list ap) {
    // The null pointer is not counted, so the vector needs one slot more than the result: "a",
    // "b", null gives 2 and takes 3 slots. If first is null the result is 0 and nothing is read
    // from ap.
    size_t n = 0;
    for (const C *a = first; a; a = va_arg(ap, const C *)) ++n;
    return n;
}

// Fills v with the list arguments and its null pointer; returns the
// argument after the null pointer when with_env (the environment vector).
template <class C>
const C *const *fill_list(const C **v, const C *first, va_list ap, bool with_env) {
    // The caller must pass an ap started afresh, because counting has used up the first one, and a
    // v with room for the count plus one.
    size_t n = 0;
    for (const C *a = first; a; a = va_arg(ap, const C *)) v[n++] = a;
    v[n] = nullptr;
    // The loop has already consumed the null pointer, so the next argument is the environment
    // vector. This also holds when first itself is null: then nothing was read, and the vector
    // directly follows first. Without with_env nothing more may be read, as the caller passed
    // nothing there.
    return with_env ? va_arg(ap, const C *const *) : nullptr;
}

}  // namespace
}  // namespace brt::process

using namespace brt::process;

// Collects the list arguments after `first` into the vector `argv` on the
// stack and the environment vector (for the e forms) into `envp`.
#define BRT_LIST_ARGUMENTS(C, with_env)                                         \
    va_list ap;                                                                 \
    va_start(ap, first);                                                        \
    size_t count = count_list<C>(first, ap);                                    \
    va_end(ap);                                                                 \
    auto **argv = static_cast<const C **>(__builtin_alloca((count + 1) * sizeof(C *))); \
    va_start(ap, first);                                                        \
    const C *const *envp = fill_list<C>(argv, first, ap, with_env);             \
    va_end(ap);                                                                 \
    (void)envp

extern "C" {

// The vector is taken from this function's own stack frame, which is why a macro and not a helper
// function collects it: it has to live until spawn returns. The null environment makes spawn use
// the process's current one.
int spawnl(int mode, const char *path, const char *first, ...) {
    BRT_LIST_ARGUMENTS(char, false);
    return spawn(mode, path, argv, nullptr);
}
// The environment vector must follow the null pointer directly. A null one has the same effect as
// in spawnl, the current environment.
int spawnle(int mode, const char *path, const char *first, ...) {
    BRT_LIST_ARGUMENTS(char, true);
    return spawn(mode, path, argv, envp);
}
// Builds its vector just as spawnl does; only the function it is handed to differs.
int spawnlp(int mode, const char *path, const char *first, ...) {
    BRT_LIST_ARGUMENTS(char, false);
    return spawn_searching(mode, path, argv, nullptr);
}
int spawnlpe(int mode, const char *path, const char *first, ...) {
    BRT_LIST_ARGUMENTS(char, true);
    return spawn_searching(mode, path, argv, envp);
}
// The vector must end in a null pointer. Its argv[0] does not reach the child's command line:
// spawn puts the program's path there as the first word and appends the entries from argv[1] on,
// joined by blanks without quoting.
int spawnv(int mode, const char *path, const char *const *argv) {
    return spawn(mode, path, argv, nullptr);
}
// A non-null envp replaces the current environment and is not merged with it; spawn may add one
// entry of its own for inherited handles.
int spawnve(int mode, const char *path, const char *const *argv, const char *const *envp) {
    return spawn(mode, path, argv, envp);
}
int spawnvp(int mode, const char *path, const char *const *argv) {
    return spawn_searching(mode, path, argv, nullptr);
}
int spawnvpe(int mode, const char *path, const char *const *argv, const char *const *envp) {
    return spawn_searching(mode, path, argv, envp);
}

// The wide forms differ from the narrow ones in the character type alone, which picks the wchar_t
// overload of spawn.
int _wspawnl(int mode, const wchar_t *path, const wchar_t *first, ...) {
    BRT_LIST_ARGUMENTS(wchar_t, false);
    return spawn(mode, path, argv, nullptr);
}
int _wspawnle(int mode, const wchar_t *path, const wchar_t *first, ...) {
    BRT_LIST_ARGUMENTS(wchar_t, true);
    return spawn(mode, path, argv, envp);
}
int _wspawnlp(int mode, const wchar_t *path, const wchar_t *first, ...) {
    BRT_LIST_ARGUMENTS(wchar_t, false);
    return spawn_searching(mode, path, argv, nullptr);
}
int _wspawnlpe(int mode, const wchar_t *path, const wchar_t *first, ...) {
    BRT_LIST_ARGUMENTS(wchar_t, true);
    return spawn_searching(mode, path, argv, envp);
}
// As in the narrow form, the result depends on mode: SPAWN_WAIT gives the child's exit code, and
// the other modes that create a process give its handle as an int, which the caller then has to
// close.
int _wspawnv(int mode, const wchar_t *path, const wchar_t *const *argv) {
    return spawn(mode, path, argv, nullptr);
}
int _wspawnve(int mode, const wchar_t *path, const wchar_t *const *argv,
              const wchar_t *const *envp) {
    return spawn(mode, path, argv, envp);
}
int _wspawnvp(int mode, const wchar_t *path, const wchar_t *const *argv) {
    return spawn_searching(mode, path, argv, nullptr);
}
int _wspawnvpe(int mode, const wchar_t *path, const wchar_t *const *argv,
               const wchar_t *const *envp) {
    return spawn_searching(mode, path, argv, envp);
}

// The exec forms have no mode argument and call exec directly, the same function that spawn turns
// to for SPAWN_OVERLAY.
int execl(const char *path, const char *first, ...) {
    BRT_LIST_ARGUMENTS(char, false);
    return exec(path, argv, nullptr);
}
int execle(const char *path, const char *first, ...) {
    BRT_LIST_ARGUMENTS(char, true);
    return exec(path, argv, envp);
}
int execlp(const char *path, const char *first, ...) {
    BRT_LIST_ARGUMENTS(char, false);
    return exec_searching(path, argv, nullptr);
}
int execlpe(const char *path, const char *first, ...) {
    BRT_LIST_ARGUMENTS(char, true);
    return exec_searching(path, argv, envp);
}
// The vector forms pass the caller's arrays straight on, without a copy, so both must stay valid
// and unchanged during the call.
int execv(const char *path, const char *const *argv) { return exec(path, argv, nullptr); }
int execve(const char *path, const char *const *argv, const char *const *envp) {
    return exec(path, argv, envp);
}
int execvp(const char *path, const char *const *argv) {
    return exec_searching(path, argv, nullptr);
}
int execvpe(const char *path, const char *const *argv, const char *const *envp) {
    return exec_searching(path, argv, envp);
}

int _wexecl(const wchar_t *path, const wchar_t *first, ...) {
    BRT_LIST_ARGUMENTS(wchar_t, false);
    return exec(path, argv, nullptr);
}
// Here too the list needs its null pointer before the environment vector; without it the vector
// would be taken for another argument string.
int _wexecle(const wchar_t *path, const wchar_t *first, ...) {
    BRT_LIST_ARGUMENTS(wchar_t, true);
    return exec(path, argv, envp);
}
int _wexeclp(const wchar_t *path, const wchar_t *first, ...) {
    BRT_LIST_ARGUMENTS(wchar_t, false);
    return exec_searching(path, argv, nullptr);
}
int _wexeclpe(const wchar_t *path, const wchar_t *first, ...) {
    BRT_LIST_ARGUMENTS(wchar_t, true);
    return exec_searching(path, argv, envp);
}
int _wexecv(const wchar_t *path, const wchar_t *const *argv) { return exec(path, argv, nullptr); }
int _wexecve(const wchar_t *path, const wchar_t *const *argv, const wchar_t *const *envp) {
    return exec(path, argv, envp);
}
// A null environment is passed on here, while _wexecvpe passes the caller's own.
int _wexecvp(const wchar_t *path, const wchar_t *const *argv) {
    return exec_searching(path, argv, nullptr);
}
int _wexecvpe(const wchar_t *path, const wchar_t *const *argv, const wchar_t *const *envp) {
    return exec_searching(path, argv, envp);
}

}
