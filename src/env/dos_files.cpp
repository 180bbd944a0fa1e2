// DOS-compatible handles: opening and creating files into the handle
// table, raw reads and writes, commit, file times and attributes.
#include <dos.h>
#include "core/errors.h"
#include "core/locks.h"
#include "io/file_time.h"
#include "io/handle_table.h"
#include "io/open_modes.h"

namespace brt::env {
namespace {

// Gives Win32 files small integer handles and works on them through those numbers. The open and
// create calls check for a free slot, then the arguments, call CreateFileA and let adopt()
// register the result; later calls look the Win32 handle up again with io::os_handle. Zero means
// success; failed() reports a system call's error and refused() an errno value chosen here.
unsigned failed() { return static_cast<unsigned>(fail_nt()); }
unsigned refused(int e) { return static_cast<unsigned>(fail(e)); }

// Registers a newly opened Win32 handle with its flag word and stores its
// number; false (the Win32 handle closed) when no number can be had.
bool adopt(HANDLE os, unsigned flags, int *handle) {
    int h = io::register_handle(os, true);
    // The caller's variable has not been written yet, so it keeps its old value on failure.
    if (h < 0) return false;
    io::set_handle_flags(h, flags);
    *handle = h;
    return true;
}

// Creation for _dos_creat (CREATE_ALWAYS) and _dos_creatnew (CREATE_NEW):
// a read-only attribute gives a handle for reading only.
HANDLE create(const char *path, unsigned attr, DWORD disposition) {
    DWORD access = GENERIC_READ | GENERIC_WRITE, attributes = FILE_ATTRIBUTE_NORMAL;
    if (attr & _A_RDONLY) {
        access = GENERIC_READ;
        attributes = FILE_ATTRIBUTE_READONLY;
    }
    if (attr & (_A_HIDDEN | _A_SYSTEM)) {
        // FILE_ATTRIBUTE_NORMAL is valid only by itself, so it gives way before other bits are
        // added; FILE_ATTRIBUTE_READONLY stays and combines with them.
        if (attributes == FILE_ATTRIBUTE_NORMAL) attributes = 0;
        attributes |= attr & (_A_HIDDEN | _A_SYSTEM);
    }
    // Share mode 0 keeps the file from being opened again for reading or writing until this handle
    // is closed.
    return CreateFileA(path, access, 0, nullptr, disposition, attributes, nullptr);
}

// Must match the access create() asks for, or the flag word would promise writes that the Win32
// handle refuses.
unsigned created_flags(unsigned attr) {
    return (attr & _A_RDONLY) ? io::HF_READ : io::HF_READ | io::HF_WRITE;
}

}  // namespace
}  // namespace brt::env

using namespace brt;
using namespace brt::env;

extern "C" {

unsigned _dos_open(const char *path, unsigned mode, int *handle) {
    if (io::handle_table_full()) return refused(EMFILE);
    if (!path || !handle) return refused(EINVAL);
    int access = static_cast<int>(mode & io::O_ACCESS_MASK);
    DWORD desired, attributes, share;
    io::access_for_mode(access, &desired, &attributes);
    // Access values above 2 open for reading, as access 0 does.
    int share_and_access = static_cast<int>(mode & 0x70) | (access > 2 ? 0 : access);
    // With access 3 and sharing bits 0x40 the value checked is 0x40, not 0x43.
    if (!io::share_for_mode(share_and_access, &share)) return refused(EINVAL);
    HANDLE os = CreateFileA(path, desired, share, nullptr, OPEN_EXISTING, attributes, nullptr);
    if (os == INVALID_HANDLE_VALUE) return failed();
    unsigned flags = io::access_flags(access);
    // An access value that has no flags of its own is registered as readable.
    if (!adopt(os, flags ? flags : unsigned(io::HF_READ), handle)) return static_cast<unsigned>(-1);
    return 0;
}

unsigned _dos_creat(const char *path, unsigned attr, int *handle) {
    // Tested before CreateFileA because CREATE_ALWAYS empties an existing file, which must not
    // happen when no number is free for it.
    if (io::handle_table_full()) return refused(EMFILE);
    if (!path || !handle) return refused(EINVAL);
    HANDLE os = create(path, attr, CREATE_ALWAYS);
    if (os == INVALID_HANDLE_VALUE) return failed();
    return adopt(os, created_flags(attr), handle) ? 0 : static_cast<unsigned>(-1);
}

unsigned _dos_creatnew(const char *path, unsigned attr, int *handle) {
    if (io::handle_table_full()) return refused(EMFILE);
    if (!path || !handle) return refused(EINVAL);
    HANDLE os = create(path, attr, CREATE_NEW);
    if (os == INVALID_HANDLE_VALUE) {
        // The system's own code tells an existing file from other failures.
        DWORD code = GetLastError();
        fail_dos(code);
        // For an existing file this is ERROR_FILE_EXISTS, 80.
        return code;
    }
    return adopt(os, created_flags(attr), handle) ? 0 : static_cast<unsigned>(-1);
}

unsigned _dos_close(int h) { return static_cast<unsigned>(io::close_number(h)); }

unsigned _dos_commit(int h) {
    return FlushFileBuffers(io::os_handle(h)) ? 0 : failed();
}

unsigned _dos_read(int h, void *buf, unsigned count, unsigned *done) {
    if (!done) return refused(EINVAL);
    locks::handle_guard hold(h);
    DWORD n = 0;
    // At end of file ReadFile succeeds with n at 0, so the caller tells the end by a zero count,
    // not by the result. The count is stored on failure too.
    BOOL ok = ReadFile(io::os_handle(h), buf, count, &n, nullptr);
    *done = n;
    return ok ? 0 : failed();
}

unsigned _dos_write(int h, const void *buf, unsigned count, unsigned *done) {
    if (!done) return refused(EINVAL);
    locks::handle_guard hold(h);
    DWORD n = 0;
    BOOL ok = WriteFile(io::os_handle(h), buf, count, &n, nullptr);
    *done = n;
    return ok ? 0 : failed();
}

unsigned _dos_getftime(int h, unsigned short *date, unsigned short *time) {
    if (!date || !time) return refused(EINVAL);
    locks::handle_guard hold(h);
    FILETIME created, accessed, written;
    if (!GetFileTime(io::os_handle(h), &created, &accessed, &written)) return failed();
    WORD d = 0, t = 0;
    // A time that DOS words cannot hold is reported as date 0 and time 0, still with success.
    if (!io::filetime_to_dos(written, &d, &t)) d = t = 0;
    *date = d;
    *time = t;
    return 0;
}

unsigned _dos_setftime(int h, unsigned short date, unsigned short time) {
    locks::handle_guard hold(h);
    HANDLE os = io::os_handle(h);
    FILETIME created, accessed, written;
    // Read first so that the creation time can be put back unchanged; last access and last write
    // both get the new stamp.
    if (!GetFileTime(os, &created, &accessed, &written)) return failed();
    FILETIME stamp;
    if (!io::dos_to_filetime(date, time, &stamp)) return failed();
    return SetFileTime(os, &created, &stamp, &stamp) ? 0 : failed();
}

unsigned _dos_getfileattr(const char *path, unsigned *attr) {
    if (!path || !attr) return refused(EINVAL);
    WIN32_FIND_DATAA fd;
    // The attributes come from a directory search, so a path with wildcards reports its first
    // match.
    HANDLE search = FindFirstFileA(path, &fd);
    if (search == INVALID_HANDLE_VALUE) return failed();
    FindClose(search);
    *attr = fd.dwFileAttributes;
    return 0;
}

unsigned _dos_setfileattr(const char *path, unsigned attr) {
    if (!path) return refused(EINVAL);
    // DOS marks a plain file with 0, Win32 with FILE_ATTRIBUTE_NORMAL.
    return SetFileAttributesA(path, attr ? attr : FILE_ATTRIBUTE_NORMAL) ? 0 : failed();
}
}
