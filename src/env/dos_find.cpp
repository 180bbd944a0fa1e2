// The DOS file search: _dos_findfirst, _dos_findnext, _dos_findclose and
// their wide forms, which run the narrow search on the record's head and
// convert the pattern and the name found.
#include <dos.h>
#include <stdlib.h>
#include "core/errors.h"
#include "env/find_entry.h"

// Runs DOS file searches over a Win32 find handle that lives in the caller's record. The first
// call stores the handle and the attribute mask in the record's head, later calls take them from
// there, and closing replaces the handle with NO_SEARCH. The wide calls copy the head into a
// temporary narrow record, run the narrow call and copy the head back, which is how the search
// survives between them. That raw copy depends on the offsets asserted here.
static_assert(sizeof(struct find_t) == 286);
static_assert(__builtin_offsetof(struct find_t, attrib) == 21);
static_assert(__builtin_offsetof(struct find_t, wr_time) == 22);
static_assert(__builtin_offsetof(struct find_t, wr_date) == 24);
static_assert(__builtin_offsetof(struct find_t, size) == 26);
static_assert(__builtin_offsetof(struct find_t, name) == 30);
static_assert(__builtin_offsetof(struct _wfind_t, name) == 30 && sizeof(struct _wfind_t) == 552);

namespace brt::env {
namespace {

const HANDLE NO_SEARCH = reinterpret_cast<HANDLE>(-1);
// Files of every kind, but neither volume labels nor directories.
constexpr unsigned FILES_ONLY = ~0x18u;

void copy_found(const WIN32_FIND_DATAA &fd, struct find_t *f) {
    entry_head e = head_of(fd);
    f->attrib = e.attributes;
    f->wr_time = e.time;
    f->wr_date = e.date;
    f->size = e.size;
    // The name field has 286 - 30 = 256 bytes, just enough for the 255 units and null that
    // copy_entry_name may write.
    copy_entry_name(fd.cFileName, f->name);
}

unsigned find_first(const char *pattern, unsigned attr, struct find_t *f) {
    if (!pattern || !f) return static_cast<unsigned>(fail(EINVAL));
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA(pattern, &fd);
    // Set before the outcome is known, so that after a failed first call find_next reports no more
    // files and find_close returns 0 instead of using a stale handle.
    f->_find_handle = NO_SEARCH;
    if (h == INVALID_HANDLE_VALUE) return static_cast<unsigned>(fail_nt());
    // The filter wants one shared bit: under FILES_ONLY an entry with attributes 0x20 passes and
    // one with only 0x10 is skipped.
    unsigned mask = attr ? attr : FILES_ONLY;
    if (!filter_entries(h, mask, &fd)) {
        FindClose(h);
        return static_cast<unsigned>(fail_dos(ERROR_FILE_NOT_FOUND));
    }
    f->_find_handle = h;
    f->_attr_mask = mask;
    copy_found(fd, f);
    return 0;
}

unsigned find_next(struct find_t *f) {
    if (!f) return static_cast<unsigned>(fail(EINVAL));
    if (f->_find_handle == NO_SEARCH) return static_cast<unsigned>(fail_dos(ERROR_NO_MORE_FILES));
    WIN32_FIND_DATAA fd;
    // Running out of entries leaves the search open; the caller still has to close it.
    if (!FindNextFileA(f->_find_handle, &fd)) return static_cast<unsigned>(fail_nt());
    // The filter gives up only when its own step to the next entry fails, so the last error is
    // that step's.
    if (!filter_entries(f->_find_handle, f->_attr_mask, &fd)) return static_cast<unsigned>(fail_nt());
    copy_found(fd, f);
    return 0;
}

unsigned find_close(struct find_t *f) {
    if (!f) return static_cast<unsigned>(fail(EINVAL));
    if (f->_find_handle == NO_SEARCH) return 0;
    if (!FindClose(f->_find_handle)) return static_cast<unsigned>(fail_nt());
    f->_find_handle = NO_SEARCH;
    return 0;
}

// The head (everything before the name) is the same in both records.
constexpr unsigned HEAD = __builtin_offsetof(struct find_t, name);

void head_to_narrow(const struct _wfind_t *w, struct find_t *n) {
    __builtin_memcpy(n, w, HEAD);
    n->name[0] = 0;
}

// The narrow result back into the wide record; 1 when the name does not
// convert.
unsigned narrow_to_wide(const struct find_t *n, struct _wfind_t *w, unsigned result) {
    // Copied back before the result is looked at, so NO_SEARCH reaches the wide record after a
    // failed first call.
    __builtin_memcpy(w, n, HEAD);
    if (result != 0) {
        fail_dos(1);
        return result;
    }
    size_t got = mbstowcs(w->name, n->name, 260);
    if (got == static_cast<size_t>(-1)) {
        // The search stays open here, so the caller can go on to the next entry or close it.
        w->name[0] = 0;
        return 1;
    }
    // The wide name has (552 - 30) / 2 = 261 units, so index 260 is the last one.
    w->name[got < 260 ? got : 260] = 0;
    return 0;
}

}  // namespace
}  // namespace brt::env

using namespace brt::env;

extern "C" {

unsigned _dos_findfirst(const char *pattern, unsigned attr, struct find_t *f) {
    return find_first(pattern, attr, f);
}
unsigned _dos_findnext(struct find_t *f) { return find_next(f); }
unsigned _dos_findclose(struct find_t *f) { return find_close(f); }

unsigned _wdos_findfirst(const wchar_t *pattern, unsigned attr, struct _wfind_t *w) {
    if (!pattern || !w) return static_cast<unsigned>(brt::fail(EINVAL));
    char narrow_pattern[521];
    // A result of 520 means the buffer filled up without a null; the next statement adds it at
    // index 520, the last byte.
    size_t n = wcstombs(narrow_pattern, pattern, 520);
    // A pattern that does not convert is searched as an empty one.
    narrow_pattern[n == static_cast<size_t>(-1) ? 0 : (n < 520 ? n : 520)] = 0;
    struct find_t f;
    head_to_narrow(w, &f);
    // find_first runs while the arguments are evaluated, so f is filled in before narrow_to_wide
    // reads it.
    return narrow_to_wide(&f, w, find_first(narrow_pattern, attr, &f));
}

unsigned _wdos_findnext(struct _wfind_t *w) {
    if (!w) return static_cast<unsigned>(brt::fail(EINVAL));
    struct find_t f;
    head_to_narrow(w, &f);
    return narrow_to_wide(&f, w, find_next(&f));
}

unsigned _wdos_findclose(struct _wfind_t *w) {
    if (!w) return static_cast<unsigned>(brt::fail(EINVAL));
    struct find_t f;
    head_to_narrow(w, &f);
    unsigned r = find_close(&f);
    // Only the head goes back, so the last name found stays in the wide record.
    __builtin_memcpy(w, &f, HEAD);
    if (r != 0) brt::fail_dos(1);
    return r;
}
}
