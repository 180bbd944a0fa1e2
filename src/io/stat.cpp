// stat and fstat: the status record of a file by name or by handle.
#include <io.h>
#include <sys/stat.h>
#include "core/errors.h"
#include "core/locks.h"
#include "io/file_names.h"
#include "io/file_time.h"
#include "io/handle_table.h"
#include "nls/mbcs.h"

// The record layout that compiled programs rely on.
static_assert(__builtin_offsetof(struct stat, st_size) == 22);
static_assert(__builtin_offsetof(struct stat, st_attributes) == 42);
static_assert(__builtin_offsetof(struct stat, st_short_name) == 57 && sizeof(struct stat) == 70);
static_assert(__builtin_offsetof(struct _wstat, st_short_name) == 57 && sizeof(struct _wstat) == 83);

namespace brt::io {

namespace {

constexpr unsigned READ_BITS = 0x124, WRITE_BITS = 0x092, EXEC_BITS = 0x049;
constexpr unsigned CWD_LIMIT = 260;

// A wildcard, stepping over double-byte characters in narrow names.
bool has_wildcard(const char *p) {
    for (; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (nls::is_lead(c) && p[1]) {
            ++p;
            continue;
        }
        if (c == '*' || c == '?') return true;
    }
    return false;
}
bool has_wildcard(const wchar_t *p) {
    for (; *p; ++p)
        if (*p == L'*' || *p == L'?') return true;
    return false;
}

template <class Char>
bool has_drive(const Char *p) {
    if (sizeof(Char) == 1 && nls::is_lead(static_cast<unsigned char>(p[0]))) return false;
    return p[0] && p[1] == ':';
}

// Drive A is 0; anything but a letter (a network name) is -1.
int drive_number(unsigned c) {
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    return c >= 'a' && c <= 'z' ? static_cast<int>(c - 'a') : -1;
}

template <class Char>
bool is_console_name(const Char *p) {
    static const char con[] = "con";
    for (int i = 0; i < 3; ++i) {
        unsigned c = static_cast<unsigned>(p[i]);
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        if (c != static_cast<unsigned>(con[i])) return false;
    }
    return p[3] == 0;
}

// A name with the archive attribute may be a device: it is one when it
// opens as a character device or a pipe.
template <class Char>
bool is_device(const Char *path) {
    static const Char conin[] = {'c', 'o', 'n', 'i', 'n', '$', 0};
    HANDLE f = open_existing(is_console_name(path) ? conin : path, 0,
                             FILE_SHARE_READ | FILE_SHARE_WRITE);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD type = GetFileType(f);
    CloseHandle(f);
    return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

// "EXE" exactly after the first dot of the found name.
template <class Char>
bool is_program_name(const Char *name) {
    while (*name && *name != '.') ++name;
    return *name && name[1] == 'E' && name[2] == 'X' && name[3] == 'E' && name[4] == 0;
}

// A name that has bytes is a disk file: only an empty one that may be a
// device pays for the open (the costly step of stat).
template <class Char>
unsigned mode_of(const Char *path, DWORD attributes, const Char *found, bool may_be_device) {
    unsigned mode = 0;
    if ((attributes & FILE_ATTRIBUTE_ARCHIVE) && may_be_device && is_device(path)) mode = S_IFCHR;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        mode |= S_IFDIR | EXEC_BITS;
    } else if (mode != S_IFCHR) {
        mode |= S_IFREG;
        if (is_program_name(found)) mode |= EXEC_BITS;
    }
    mode |= READ_BITS;
    if (!(attributes & FILE_ATTRIBUTE_READONLY)) mode |= WRITE_BITS;
    return mode;
}

// The three times by the record's rule: a creation or access time in the
// same DOS second pair as the last write gets the last write's value.
template <class Record>
void set_times(Record *buf, const FILETIME &created, const FILETIME &accessed,
               const FILETIME &written) {
    // Equal file times give equal stamps: each distinct time is converted once.
    auto same_time = [](const FILETIME &x, const FILETIME &y) {
        return x.dwLowDateTime == y.dwLowDateTime && x.dwHighDateTime == y.dwHighDateTime;
    };
    zone_bias bias{0, 0, false, false};
    dos_stamp w = stamp_of(written, bias);
    dos_stamp c = same_time(created, written) ? w : stamp_of(created, bias);
    dos_stamp a = same_time(accessed, written) ? w : same_time(accessed, created) ? c : stamp_of(accessed, bias);
    buf->st_mtime = time_of(w, bias);
    auto same = [&](const dos_stamp &s) { return s.valid && s.date == w.date && s.time == w.time; };
    buf->st_ctime = same(c) ? buf->st_mtime : time_of(c, bias);
    buf->st_atime = same(a) ? buf->st_mtime : time_of(a, bias);
    buf->st_extra_time = buf->st_mtime;
}

template <class Record>
void clear(Record *buf) {
    unsigned char *p = reinterpret_cast<unsigned char *>(buf);
    for (unsigned i = 0; i < sizeof(Record); ++i) p[i] = 0;
}

// The last component of a name: after the drive and the last separator,
// stepping over double-byte characters in narrow names (a trail byte may
// look like a backslash).
template <class Char>
const Char *last_component(const Char *rest) {
    const Char *component = rest;
    for (const Char *p = rest; *p; ++p) {
        if (sizeof(Char) == 1 && nls::is_lead(static_cast<unsigned char>(*p)) && p[1]) {
            ++p;
            continue;
        }
        if (*p == '\\' || *p == '/') component = p + 1;
    }
    return component;
}

template <class Char>
unsigned lower(Char c) {
    unsigned u = static_cast<unsigned>(c);
    return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
}

// The name of a device that the system knows in every directory, with
// or without an extension: "nul", "con", "com1", "nul.txt".
template <class Char>
bool is_device_name(const Char *component) {
    static const char *const names[] = {"con", "prn", "aux", "nul", "conin$", "conout$", "clock$"};
    unsigned length = 0;
    while (component[length] && component[length] != '.') ++length;
    for (const char *name : names) {
        unsigned i = 0;
        while (i < length && name[i] && lower(component[i]) == static_cast<unsigned char>(name[i])) ++i;
        if (i == length && !name[i]) return true;
    }
    return length == 4 && ((lower(component[0]) == 'c' && lower(component[1]) == 'o' && lower(component[2]) == 'm') ||
                           (lower(component[0]) == 'l' && lower(component[1]) == 'p' && lower(component[2]) == 't')) &&
           component[3] >= '1' && component[3] <= '9';
}

// Whether the component, as the path spells it, is the name that the
// directory search would report, so that the attribute query can stand
// in for the search. The search reports the name as the directory holds
// it; that differs from the spelling for a short alias ("~"), for a name
// with trailing dots or spaces (and for "." and ".."), for a stream
// (":") and for a device. Names whose extension is "exe" in any case go
// to the search too: the execute bits depend on the stored case.
template <class Char>
bool spelled_as_stored(const Char *path, const Char *component) {
    if ((path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/')) return false;
    if (!*component) return false;
    const Char *dot = nullptr;
    const Char *p = component;
    for (; *p; ++p) {
        if (sizeof(Char) == 1 && nls::is_lead(static_cast<unsigned char>(*p)) && p[1]) {
            ++p;
            continue;
        }
        if (*p == '~' || *p == ':') return false;
        if (*p == '.' && !dot) dot = p;
    }
    Char last = p[-1];
    if (last == '.' || last == ' ') return false;
    if (dot && lower(dot[1]) == 'e' && lower(dot[2]) == 'x' && lower(dot[3]) == 'e' && !dot[4]) return false;
    return !is_device_name(component);
}

// What the search would find for a name spelled as stored, from the
// attribute query: the same attributes, times and size, and the spelling
// as the found name. False when the query fails.
template <class Char>
bool query_attributes(const Char *path, const Char *component, typename find_data<Char>::type &found) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!file_attribute_data(path, &data)) return false;
    found.dwFileAttributes = data.dwFileAttributes;
    found.ftCreationTime = data.ftCreationTime;
    found.ftLastAccessTime = data.ftLastAccessTime;
    found.ftLastWriteTime = data.ftLastWriteTime;
    found.nFileSizeHigh = data.nFileSizeHigh;
    found.nFileSizeLow = data.nFileSizeLow;
    unsigned i = 0;
    for (; i + 1 < MAX_PATH && component[i]; ++i) found.cFileName[i] = component[i];
    found.cFileName[i] = 0;
    return true;
}

template <class Char, class Record>
int stat_any(const Char *path, Record *buf) {
    if (!path || !buf) return fail(EINVAL);
    if (!*path || has_wildcard(path)) return fail(ENOENT);
    Char cwd[CWD_LIMIT + 1];
    DWORD n = current_directory(CWD_LIMIT + 1, cwd);
    if (n == 0 || n > CWD_LIMIT) cwd[0] = 0;

    typename find_data<Char>::type found;
    const Char *rest = has_drive(path) ? path + 2 : path;
    const Char *component = last_component(rest);
    bool device_possible = true;
    if ((rest[0] == '\\' || rest[0] == '/') && rest[1] == 0) {
        // A root directory, which the find functions do not report: its
        // existence is asked of its attributes, and it has no times.
        if (file_attributes(path) == INVALID_FILE_ATTRIBUTES) return fail_nt();
        clear(&found);
        found.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
    } else {
        if (spelled_as_stored(path, component) && query_attributes(path, component, found)) {
            // No device has such a name: the open that tells devices from
            // empty files is not needed.
            device_possible = false;
        } else {
            // A failure is the search's to report: its error codes differ
            // from the query's (a missing drive, say).
            HANDLE h = find_first(path, &found);
            if (h == INVALID_HANDLE_VALUE) return fail_nt();
            FindClose(h);
        }
    }

    clear(buf);
    int drive = drive_number(static_cast<unsigned>(has_drive(path) ? path[0] : cwd[0]));
    buf->st_dev = buf->st_rdev = drive;
    buf->st_size = static_cast<off_t>(found.nFileSizeLow);
    bool empty = !found.nFileSizeLow && !found.nFileSizeHigh;
    buf->st_mode = static_cast<unsigned short>(mode_of(path, found.dwFileAttributes, found.cFileName,
                                                           device_possible && empty));
    set_times(buf, found.ftCreationTime, found.ftLastAccessTime, found.ftLastWriteTime);
    buf->st_nlink = 1;
    buf->st_attributes = found.dwFileAttributes;
    // Up to 13 characters, the rest filled with zeros.
    unsigned i = 0;
    for (; i < 13 && found.cFileName[i]; ++i) buf->st_short_name[i] = found.cFileName[i];
    return 0;
}

template <class Record>
int fstat_any(int h, Record *buf) {
    if (!buf) return fail(EINVAL);
    locks::handle_guard hold(h);
    unsigned flags = get_handle_flags(h);
    if (!flags) return fail(EBADF);
    clear(buf);
    unsigned mode = 0;
    if (flags & HF_READ) mode |= READ_BITS;
    if (flags & HF_WRITE) mode |= WRITE_BITS;
    HANDLE os = os_handle(h);
    DWORD type = (flags & HF_ISTTY) ? FILE_TYPE_CHAR : GetFileType(os);
    if (type == FILE_TYPE_UNKNOWN || type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
        mode = S_IFCHR | READ_BITS;
        buf->st_rdev = 1;
    } else {
        DWORD high;
        SetLastError(NO_ERROR);
        DWORD size = GetFileSize(os, &high);
        if (size == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return fail_nt();
        FILETIME created, accessed, written;
        if (!GetFileTime(os, &created, &accessed, &written)) return fail_nt();
        buf->st_size = static_cast<off_t>(size);
        set_times(buf, created, accessed, written);
        // A disk handle is a file (open makes no handles of directories):
        // programs test S_ISREG on it before they read it as one.
        mode |= S_IFREG;
    }
    buf->st_mode = static_cast<unsigned short>(mode);
    buf->st_dev = buf->st_rdev;
    buf->st_ino = static_cast<ino_t>(h);
    buf->st_nlink = 1;
    return 0;
}

}  // namespace

}  // namespace brt::io

using namespace brt::io;

extern "C" {
int stat(const char *path, struct stat *buf) { return stat_any(path, buf); }
int _wstat(const wchar_t *path, struct _wstat *buf) { return stat_any(path, buf); }
int fstat(int h, struct stat *buf) { return fstat_any(h, buf); }
int _wfstat(int h, struct _wstat *buf) { return fstat_any(h, buf); }
}
