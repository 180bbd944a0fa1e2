// utime: the access and last-write times of a file, the creation time
// kept.
#include <sys/utime.h>
#include "core/errors.h"
#include "io/file_names.h"
#include "io/file_time.h"

namespace brt::io {

namespace {

// Goes through time_t, so the current time later takes the same conversion back to FILETIME as a
// time the caller supplied.
time_t now() {
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    return filetime_to_time(ft);
}

template <class Char>
int utime_any(const Char *path, const utimbuf *times) {
    if (!path) return fail(EINVAL);
    // GetFileTime below needs the read access and SetFileTime the write access, so a file that
    // cannot be opened for writing fails here.
    HANDLE f = open_existing(path, GENERIC_READ | GENERIC_WRITE, 0);
    if (f == INVALID_HANDLE_VALUE) return fail_nt();
    FILETIME created, accessed, written;
    if (!GetFileTime(f, &created, &accessed, &written)) {
        // The error code is taken before CloseHandle, which may replace it.
        DWORD e = GetLastError();
        CloseHandle(f);
        return fail_dos(e);
    }
    time_t at, mt;
    if (times) {
        at = times->actime;
        mt = times->modtime;
    } else {
        // One clock reading serves both, so the two times come out equal.
        at = mt = now();
    }
    // Overwrites the times just read; only the creation time goes back unchanged.
    accessed = time_to_filetime(at);
    written = time_to_filetime(mt);
    BOOL done = SetFileTime(f, &created, &accessed, &written);
    DWORD e = done ? 0 : GetLastError();
    CloseHandle(f);
    return done ? 0 : fail_dos(e);
}

}  // namespace

}  // namespace brt::io

using namespace brt::io;

extern "C" {
int utime(const char *path, struct utimbuf *times) { return utime_any(path, times); }
int _wutime(const wchar_t *path, struct utimbuf *times) { return utime_any(path, times); }
}
