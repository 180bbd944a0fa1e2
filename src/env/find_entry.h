// What directory scans and the DOS file search share: the entry filter
// over a Win32 search and the copy of an entry's head and name into a
// record of the common layout.
#pragma once
#include "env/path_chars.h"
#include "io/file_time.h"

namespace brt::env {

// Skips entries whose attributes (none counting as normal) share no bit
// with the mask; true when a matching entry is loaded.
template <class Find>
bool filter_entries(HANDLE h, unsigned mask, Find *fd) {
    for (;;) {
        DWORD a = fd->dwFileAttributes ? fd->dwFileAttributes : 0x80;
        if (a & mask) return true;
        if (!find_next(h, fd)) return false;
    }
}

// The fixed part of an entry: last-write time and date as DOS words (0
// when they cannot hold it), the attribute byte and the low size word.
struct entry_head {
    WORD time, date;
    unsigned char attributes;
    DWORD size;
};

template <class Find>
entry_head head_of(const Find &fd) {
    entry_head e;
    if (!io::filetime_to_dos(fd.ftLastWriteTime, &e.date, &e.time)) e.date = e.time = 0;
    e.attributes = static_cast<unsigned char>(fd.dwFileAttributes);
    e.size = fd.nFileSizeLow;
    return e;
}

// The entry's name, at most 255 units and never cut inside a double-byte
// character, with its terminator.
template <class Char>
void copy_entry_name(const Char *name, Char *out) {
    size_t n = cut(name, name + length(name), 255);
    for (size_t i = 0; i < n; ++i) out[i] = name[i];
    out[n] = 0;
}

}  // namespace brt::env
