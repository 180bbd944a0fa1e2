// Opening and creating files: sopen and its narrow and wide front-ends.
#include <io.h>
#include <stdarg.h>
#include <stdlib.h>
#include "core/errors.h"
#include "io/console_hooks.h"
#include "io/handle_table.h"
#include "io/open_modes.h"
#include "io/umask.h"

namespace brt::io {

namespace {

// Placeholder Win32 values of handles opened as "con" in a default window.
unsigned console_handle_counter = 0x80000000u;

// The two overloads let open_any stay one template: the path's character type alone picks the
// narrow or the wide Win32 call.
HANDLE create_file(const char *path, DWORD access, DWORD share, DWORD disposition,
                   DWORD attributes) {
    return CreateFileA(path, access, share, nullptr, disposition, attributes, nullptr);
}
HANDLE create_file(const wchar_t *path, DWORD access, DWORD share, DWORD disposition,
                   DWORD attributes) {
    return CreateFileW(path, access, share, nullptr, disposition, attributes, nullptr);
}

// Matches "con" in either case and nothing longer. The first mismatch returns, so a shorter path
// such as "co" stops at its terminator and path[3] is read only after three matches; "con.txt"
// fails there.
template <class Char>
bool is_console_name(const Char *path) {
    static const char con[] = "con";
    for (int i = 0; i < 3; ++i) {
        unsigned c = static_cast<unsigned>(path[i]);
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        if (c != static_cast<unsigned>(con[i])) return false;
    }
    return path[3] == 0;
}

template <class Char>
int open_any(const Char *path, int oflag, int shflag, int pmode) {
    // Tested before any file is touched, so a full table does not leave a file created or
    // truncated. register_handle still decides under the lock, as another thread may take the last
    // slot in between.
    if (handle_table_full()) return fail(EMFILE);
    if (!path) return fail(EINVAL);
    int acc = oflag & O_ACCESS_MASK;
    DWORD access, attributes, share;
    access_for_mode(acc, &access, &attributes);
    // Both values fit one argument because the access bits lie below 0x08 and the share values
    // start at 0x10.
    if (!share_for_mode(shflag | acc, &share)) return fail(EINVAL);

    int h;
    unsigned flags;
    if (window::open_console && is_console_name(path)) {
        // The counter gives the slot a non-null value, without which it would still count as free.
        // No Win32 handle stands behind it, hence false for close_on_failure.
        h = register_handle(reinterpret_cast<HANDLE>(++console_handle_counter), false);
        if (h < 0) return -1;
        window::open_console(nullptr, h, -1);
        flags = HF_ISTTY;
    } else {
        DWORD first, second;
        attributes = FILE_ATTRIBUTE_NORMAL;
        if (oflag & O_CREAT_FLAG) {
            // The mask applies before the read-only test: pmode 0x180 with a mask of 0x080 leaves
            // 0x100, readable but not writable, so a new file becomes read-only.
            pmode &= ~umask_value;
            if ((pmode & 0x100) && !(pmode & 0x080)) attributes = FILE_ATTRIBUTE_READONLY;
            if (oflag & O_EXCL_FLAG) {
                first = second = CREATE_NEW;
            } else if (oflag & O_TRUNC_FLAG) {
                // An existing file is emptied by the first attempt; the second creates the file
                // when the first fails.
                first = TRUNCATE_EXISTING;
                second = CREATE_ALWAYS;
            } else {
                // OPEN_ALWAYS rather than CREATE_NEW also succeeds when another process creates
                // the file between the two attempts.
                first = OPEN_EXISTING;
                second = OPEN_ALWAYS;
            }
        } else {
            first = second = (oflag & O_TRUNC_FLAG) ? TRUNCATE_EXISTING : OPEN_EXISTING;
        }
        HANDLE os = create_file(path, access, share, first, attributes);
        if (os == INVALID_HANDLE_VALUE && (oflag & O_CREAT_FLAG))
            os = create_file(path, access, share, second, attributes);
        if (os == INVALID_HANDLE_VALUE) return fail_nt();
        // From here the table owns os: when no number can be had, register_handle closes it, so
        // the early return leaks nothing.
        h = register_handle(os, true);
        if (h < 0) return -1;
        // terminal_test looks the handle up by number, so it must follow the registration.
        flags = terminal_test(h) ? unsigned(HF_ISTTY) : 0u;
    }

    flags |= access_flags(acc);
    if (oflag & O_APPEND_FLAG) flags |= HF_APPEND;
    // An explicit flag overrides _fmode, and binary wins when both flags are given.
    bool binary = (oflag & (OPEN_TEXT_FLAG | OPEN_BINARY_FLAG))
                      ? (oflag & OPEN_BINARY_FLAG) != 0
                      : _fmode == OPEN_BINARY_FLAG;
    if (binary) flags |= HF_BINARY;
    // HF_INUSE keeps a handle that is neither readable nor writable (and
    // in text mode) from looking closed.
    set_handle_flags(h, flags | HF_INUSE);
    return h;
}

}  // namespace

int open_path(const char *path, int oflag, int shflag, int pmode) {
    return open_any(path, oflag, shflag, pmode);
}
int open_path(const wchar_t *path, int oflag, int shflag, int pmode) {
    return open_any(path, oflag, shflag, pmode);
}

}  // namespace brt::io

using namespace brt::io;

// The permission argument follows oflag (or shflag) only with O_CREAT.
#define PMODE_ARG(last)                \
    int pmode = 0;                     \
    if (oflag & O_CREAT_FLAG) {        \
        va_list args;                  \
        va_start(args, last);          \
        pmode = va_arg(args, int);     \
        va_end(args);                  \
    }

extern "C" {

int open(const char *path, int oflag, ...) {
    PMODE_ARG(oflag);
    return open_path(path, oflag, SHARE_COMPAT_FLAG, pmode);
}

int sopen(const char *path, int oflag, int shflag, ...) {
    PMODE_ARG(shflag);
    return open_path(path, oflag, shflag, pmode);
}

int creat(const char *path, int pmode) {
    // Access bits 0x02 open the new file for reading as well as writing.
    return open_path(path, 0x02 | O_CREAT_FLAG | O_TRUNC_FLAG, SHARE_COMPAT_FLAG, pmode);
}

int _wopen(const wchar_t *path, int oflag, ...) {
    PMODE_ARG(oflag);
    return open_path(path, oflag, SHARE_COMPAT_FLAG, pmode);
}

int _wsopen(const wchar_t *path, int oflag, int shflag, ...) {
    PMODE_ARG(shflag);
    return open_path(path, oflag, shflag, pmode);
}

int _wcreat(const wchar_t *path, int pmode) {
    return open_path(path, 0x02 | O_CREAT_FLAG | O_TRUNC_FLAG, SHARE_COMPAT_FLAG, pmode);
}

}
