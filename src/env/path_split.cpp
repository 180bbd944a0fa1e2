// Taking path names apart and putting them together: _splitpath,
// _splitpath2 and _makepath, narrow and wide from one template. The scans
// step by characters, so the trail byte of a double-byte character is
// never taken for a separator or a dot.
#include <direct.h>
#include "env/path_chars.h"

namespace brt::env {

namespace {

// The four parts of a path as ranges into it.
template <class Char>
struct parts {
    const Char *drive, *dir, *name, *ext, *end;
};

template <class Char>
bool has_drive_letter(const Char *p) {
    if (!p[0] || next_char(p) != p + 1) return false;
    return p[1] == ':';
}

// network: a path starting with two separators has the server name as its
// drive part, up to the next separator.
template <class Char>
parts<Char> split(const Char *path, bool network) {
    parts<Char> r;
    r.drive = path;
    const Char *p = path;
    if (has_drive_letter(p)) {
        p += 2;
    } else if (network && is_sep(p[0]) && is_sep(p[1])) {
        p += 2;
        while (*p && !is_sep(*p)) p = next_char(p);
    }
    r.dir = p;
    const Char *after_sep = p, *dot = nullptr;
    for (; *p; p = next_char(p)) {
        if (is_sep(*p)) {
            after_sep = next_char(p);
            dot = nullptr;
        } else if (*p == '.') {
            dot = p;
        }
    }
    r.end = p;
    r.name = after_sep;
    r.ext = dot ? dot : p;
    return r;
}

// [from, to) cut to max units, null-terminated at out; the units written
// with the null.
template <class Char>
size_t put(Char *out, const Char *from, const Char *to, size_t max) {
    size_t n = cut(from, to, max);
    for (size_t i = 0; i < n; ++i) out[i] = from[i];
    out[n] = 0;
    return n + 1;
}

constexpr size_t PART_MAX = 255, PART2_MAX = 262;

template <class Char>
void splitpath_any(const Char *path, Char *drive, Char *dir, Char *fname, Char *ext) {
    static const Char empty[1] = {0};
    parts<Char> s = split(path ? path : empty, false);
    if (drive) put(drive, s.drive, s.dir, 2);
    if (dir) put(dir, s.dir, s.name, PART_MAX);
    if (fname) put(fname, s.name, s.ext, PART_MAX);
    if (ext) put(ext, s.ext, s.end, PART_MAX);
}

template <class Char>
void splitpath2_any(const Char *path, Char *buf, Char **drive, Char **dir, Char **fname,
                    Char **ext) {
    static const Char empty[1] = {0};
    parts<Char> s = split(path ? path : empty, true);
    const Char *bounds[5] = {s.drive, s.dir, s.name, s.ext, s.end};
    Char **outs[4] = {drive, dir, fname, ext};
    for (int i = 0; i < 4; ++i) {
        if (!outs[i]) continue;
        *outs[i] = buf;
        buf += put(buf, bounds[i], bounds[i + 1], PART2_MAX);
    }
}

template <class Char>
const Char *first_sep(const Char *p) {
    if (p)
        for (; *p; p = next_char(p))
            if (is_sep(*p)) return p;
    return nullptr;
}

// Copies s with each separator written as sep; returns the end and tells
// whether the last character written was a separator.
template <class Char>
Char *copy_with(Char *out, const Char *s, Char sep, bool *ends_in_sep) {
    while (*s) {
        const Char *n = next_char(s);
        if (is_sep(*s)) {
            *out++ = sep;
            *ends_in_sep = true;
        } else {
            while (s < n) *out++ = *s++;
            *ends_in_sep = false;
        }
        s = n;
    }
    return out;
}

template <class Char>
void makepath_any(Char *path, const Char *drive, const Char *dir, const Char *fname,
                  const Char *ext) {
    if (!path) return;
    Char *out = path;
    if (drive && *drive) {
        *out++ = *drive;
        *out++ = ':';
    }
    const Char *found = first_sep(dir);
    if (!found) found = first_sep(fname);
    Char sep = found ? *found : '\\';
    bool ends_in_sep = false;
    if (dir && *dir) {
        // Separators at the end of dir come out as one.
        const Char *end = dir + length(dir);
        const Char *q = dir;
        const Char *trail = end;  // start of the run of separators ending dir
        for (; *q; q = next_char(q))
            if (!is_sep(*q)) trail = end;
            else if (trail == end) trail = q;
        for (const Char *p = dir; p < trail;) {
            const Char *n = next_char(p);
            if (is_sep(*p)) *out++ = sep;
            else
                while (p < n) *out++ = *p++;
            p = n;
        }
        *out++ = sep;
        ends_in_sep = true;
    }
    if (fname) {
        if (ends_in_sep && is_sep(*fname)) ++fname;
        out = copy_with(out, fname, sep, &ends_in_sep);
    }
    if (ext && *ext) {
        if (*ext != '.') *out++ = '.';
        while (*ext) *out++ = *ext++;
    }
    *out = 0;
}

}  // namespace

}  // namespace brt::env

using namespace brt::env;

extern "C" {
void _splitpath(const char *path, char *drive, char *dir, char *fname, char *ext) {
    splitpath_any(path, drive, dir, fname, ext);
}
void _wsplitpath(const wchar_t *path, wchar_t *drive, wchar_t *dir, wchar_t *fname,
                 wchar_t *ext) {
    splitpath_any(path, drive, dir, fname, ext);
}
void _splitpath2(const char *path, char *buf, char **drive, char **dir, char **fname,
                 char **ext) {
    splitpath2_any(path, buf, drive, dir, fname, ext);
}
void _wsplitpath2(const wchar_t *path, wchar_t *buf, wchar_t **drive, wchar_t **dir,
                  wchar_t **fname, wchar_t **ext) {
    splitpath2_any(path, buf, drive, dir, fname, ext);
}
void _makepath(char *path, const char *drive, const char *dir, const char *fname,
               const char *ext) {
    makepath_any(path, drive, dir, fname, ext);
}
void _wmakepath(wchar_t *path, const wchar_t *drive, const wchar_t *dir, const wchar_t *fname,
                const wchar_t *ext) {
    makepath_any(path, drive, dir, fname, ext);
}
}
