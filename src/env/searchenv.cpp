// _searchenv and _wsearchenv: a file looked for in the current directory,
// then in each directory of a ";"-separated variable.
#include <direct.h>
#include <io.h>
#include <stdlib.h>
#include "core/errors.h"
#include "env/path_chars.h"

namespace brt::env {

namespace {

inline int exists(const char *p) { return access(p, 0) == 0; }
inline int exists(const wchar_t *p) { return _waccess(p, 0) == 0; }
inline const char *lookup(const char *v) { return getenv(v); }
inline const wchar_t *lookup(const wchar_t *v) { return _wgetenv(v); }

// The caller's buffer holds a full path name: _MAX_PATH units.
constexpr size_t LIMIT = MAX_PATH;

// dir (n units) joined with name into path; false when it does not fit.
template <class Char>
bool join(Char *path, const Char *dir, size_t n, const Char *name, bool sep_done_by_colon) {
    size_t m = length(name);
    bool add = true;
    if (n) {
        // The last character of dir, stepping over double-byte characters.
        const Char *last = dir, *p = dir;
        while (p < dir + n) {
            last = p;
            p = next_char(p);
        }
        add = !(*last == '\\' || (sep_done_by_colon && (*last == '/' || *last == ':')));
    }
    if (n + add + m + 1 > LIMIT) return false;
    Char *out = path;
    for (size_t i = 0; i < n; ++i) *out++ = dir[i];
    if (add) *out++ = '\\';
    for (size_t i = 0; i <= m; ++i) *out++ = name[i];
    return true;
}

template <class Char>
void searchenv_any(const Char *name, const Char *var, Char *path) {
    if (!path) return;
    path[0] = 0;
    if (!name || !*name) return;
    int saved = errno_value();
    if (exists(name)) {
        if (*name == '\\' || *name == '.' || *name == '/' ||
            (next_char(name) == name + 1 && name[1] == ':')) {
            size_t n = cut(name, name + length(name), LIMIT - 1);
            for (size_t i = 0; i < n; ++i) path[i] = name[i];
            path[n] = 0;
            return;
        }
        Char cwd[LIMIT];
        if (!get_cwd(cwd, LIMIT) || !join(path, cwd, length(cwd), name, false)) path[0] = 0;
        return;
    }
    const Char *list = var ? lookup(var) : nullptr;
    if (!list) return;
    for (const Char *p = list; *p;) {
        const Char *e = p;
        while (*e && *e != ';') e = next_char(e);
        if (e > p && join(path, p, static_cast<size_t>(e - p), name, true) && exists(path)) {
            set_errno(saved);
            return;
        }
        p = *e ? e + 1 : e;
    }
    path[0] = 0;
}

}  // namespace

}  // namespace brt::env

extern "C" {
void _searchenv(const char *name, const char *var, char *path) {
    brt::env::searchenv_any(name, var, path);
}
void _wsearchenv(const wchar_t *name, const wchar_t *var, wchar_t *path) {
    if (!_wenviron) __create_wide_environment();
    brt::env::searchenv_any(name, var, path);
}
}
