// Directory scans: opendir, readdir, rewinddir, closedir and their wide
// forms over one template. A record holds the open find handle and the
// entry last loaded; readdir hands out the first one loaded by opendir
// before it asks for more.
#include <direct.h>
#include "core/errors.h"
#include "env/find_entry.h"
#include "env/path_chars.h"
#include "heap/heap.h"

static_assert(__builtin_offsetof(DIR, d_attributes) == 21);
static_assert(__builtin_offsetof(DIR, d_name) == 30);
static_assert(__builtin_offsetof(DIR, d_scan_state) == 288 && sizeof(DIR) == 293);
static_assert(__builtin_offsetof(WDIR, d_scan_state) == 544 && sizeof(WDIR) == 549);

namespace brt::env {

namespace {

constexpr unsigned char LOADED = 0, SCANNING = 1, CLOSED = 3;
constexpr unsigned SUBDIR = 0x10;

template <class Char> struct record;
template <> struct record<char> { using type = DIR; };
template <> struct record<wchar_t> { using type = WDIR; };
template <class Char> using record_t = typename record<Char>::type;
template <class Char> using find_t = typename io::find_data<Char>::type;

template <class Char>
void copy_entry(const find_t<Char> &fd, record_t<Char> *d) {
    entry_head e = head_of(fd);
    d->d_write_time = e.time;
    d->d_write_date = e.date;
    d->d_attributes = e.attributes;
    d->d_file_size = e.size;
    copy_entry_name(fd.cFileName, d->d_name);
}

// Opens a search on name into d; false with errno set (d's handle is then
// left alone).
template <class Char>
bool begin(const Char *name, int mask, record_t<Char> *d) {
    find_t<Char> fd;
    HANDLE h = io::find_first(name, &fd);
    if (h == INVALID_HANDLE_VALUE) {
        fail_nt();
        return false;
    }
    if (!filter_entries(h, static_cast<unsigned>(mask), &fd)) {
        FindClose(h);
        fail_dos(ERROR_FILE_NOT_FOUND);
        return false;
    }
    d->d_find_handle = h;
    d->d_attr_mask = static_cast<unsigned>(mask);
    copy_entry<Char>(fd, d);
    d->d_scan_state = LOADED;
    return true;
}

template <class Char>
void close_search(record_t<Char> *d) {
    if (d->d_find_handle) FindClose(d->d_find_handle);
    d->d_find_handle = nullptr;
}

// A directory's name (or one ending in ".", "\" or "/") becomes a search
// on its entries; a pattern stays as it is. False with errno set and no
// search open.
template <class Char>
bool start(const Char *name, int mask, record_t<Char> *d) {
    d->d_find_handle = nullptr;
    d->d_attributes = SUBDIR;
    const Char *last = last_char(name);
    bool directory_mark = last && (*last == '.' || is_sep(*last));
    if (!directory_mark && !begin(name, mask, d)) return false;
    if (!(d->d_attributes & SUBDIR) || has_wildcard(name)) return true;
    Char pattern[MAX_PATH];
    size_t n = length(name);
    if (n + 5 > MAX_PATH) {  // no room for "\*.*" and the null
        close_search<Char>(d);
        fail_dos(ERROR_FILE_NOT_FOUND);
        return false;
    }
    for (size_t i = 0; i < n; ++i) pattern[i] = name[i];
    if (last && !is_sep(*last)) pattern[n++] = '\\';
    pattern[n++] = '*';
    pattern[n++] = '.';
    pattern[n++] = '*';
    pattern[n] = 0;
    close_search<Char>(d);
    return begin(pattern, mask, d);
}

template <class Char>
record_t<Char> *open_any(const Char *name, int mask) {
    if (!name) {
        set_errno(EINVAL);
        return nullptr;
    }
    auto *d = static_cast<record_t<Char> *>(heap::allocate_zeroed(1, sizeof(record_t<Char>)));
    if (!d) {
        set_errno(ENOMEM);
        return nullptr;
    }
    if (!start(name, mask, d)) {
        heap::release(d);
        return nullptr;
    }
    size_t n = length(name) + 1;
    auto *copy = static_cast<Char *>(heap::allocate(n * sizeof(Char)));
    if (!copy) {
        close_search<Char>(d);
        heap::release(d);
        set_errno(ENOMEM);
        return nullptr;
    }
    for (size_t i = 0; i < n; ++i) copy[i] = name[i];
    d->d_pattern = copy;
    return d;
}

template <class Char>
record_t<Char> *begin_any(const Char *name, int mask, record_t<Char> *d) {
    if (!name || !d) {
        set_errno(EINVAL);
        return nullptr;
    }
    return begin(name, mask, d) ? d : nullptr;
}

template <class Char>
record_t<Char> *read_any(record_t<Char> *d) {
    if (!d || d->d_scan_state == CLOSED) return nullptr;
    if (d->d_scan_state == LOADED) {
        d->d_scan_state = SCANNING;
        return d;
    }
    find_t<Char> fd;
    if (d->d_find_handle && find_next(d->d_find_handle, &fd)) {
        if (filter_entries(d->d_find_handle, d->d_attr_mask, &fd)) {
            copy_entry<Char>(fd, d);
            return d;
        }
        fail_dos(ERROR_NO_MORE_FILES);
        return nullptr;
    }
    DWORD e = d->d_find_handle ? GetLastError() : ERROR_NO_MORE_FILES;
    if (e != ERROR_NO_MORE_FILES) fail_dos(e);
    return nullptr;
}

template <class Char>
int close_any(record_t<Char> *d) {
    if (!d) return fail_dos(ERROR_INVALID_HANDLE);
    if (d->d_scan_state > 2) {
        // A record whose rewind failed has no search left open; its memory
        // goes back all the same, so that closing it leaks nothing.
        heap::release(d->d_pattern);
        heap::release(d);
        return fail_dos(ERROR_INVALID_HANDLE);
    }
    if (d->d_find_handle && !FindClose(d->d_find_handle)) return fail_nt();
    heap::release(d->d_pattern);
    heap::release(d);
    return 0;
}

template <class Char>
void rewind_any(record_t<Char> *d) {
    if (!d || !d->d_pattern) return;
    close_search<Char>(d);
    if (!start<Char>(d->d_pattern, static_cast<int>(d->d_attr_mask), d)) d->d_scan_state = CLOSED;
}

constexpr int ALL_BUT_VOLUME = -9;

}  // namespace

}  // namespace brt::env

using namespace brt::env;

extern "C" {
DIR *opendir(const char *name) { return open_any(name, ALL_BUT_VOLUME); }
DIR *_opendir(const char *name, int mask) { return open_any(name, mask); }
DIR *__opendir(const char *name, int mask, DIR *d) { return begin_any(name, mask, d); }
DIR *readdir(DIR *d) { return read_any<char>(d); }
int closedir(DIR *d) { return close_any<char>(d); }
void rewinddir(DIR *d) { rewind_any<char>(d); }
WDIR *_wopendir(const wchar_t *name) { return open_any(name, ALL_BUT_VOLUME); }
WDIR *__wopendir(const wchar_t *name, int mask) { return open_any(name, mask); }
WDIR *_w__opendir(const wchar_t *name, int mask, WDIR *d) { return begin_any(name, mask, d); }
WDIR *_wreaddir(WDIR *d) { return read_any<wchar_t>(d); }
int _wclosedir(WDIR *d) { return close_any<wchar_t>(d); }
void _wrewinddir(WDIR *d) { rewind_any<wchar_t>(d); }
}
