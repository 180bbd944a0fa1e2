// Anonymous pipes as two handles, both ends inheritable by children.
#include <fcntl.h>
#include <io.h>
#include "core/errors.h"
#include "io/handle_table.h"
#include "io/open_modes.h"
#include "win32/processes.h"

namespace brt::io {

int adopt(long os, int mode);  // osfhandle.cpp

namespace {

// An inheritable copy of os in place of os; null (os closed) on failure.
HANDLE inheritable(HANDLE os) {
    HANDLE self = GetCurrentProcess(), copy;
    // The copy lives in this same process; TRUE is what makes it inheritable, and the access
    // rights stay those of os.
    BOOL made = DuplicateHandle(self, os, self, &copy, 0, TRUE, DUPLICATE_SAME_ACCESS);
    CloseHandle(os);
    return made ? copy : nullptr;
}

}  // namespace

int make_pipe(int *fds, unsigned size, int mode) {
    if (mode != 0 && mode != OPEN_TEXT_FLAG && mode != OPEN_BINARY_FLAG) return -1;
    if (!fds) return fail(EINVAL);
    HANDLE read_end, write_end;
    // Null security attributes give two uninheritable ends, so each is then swapped for an
    // inheritable copy.
    if (!CreatePipe(&read_end, &write_end, nullptr, size)) return fail_nt();
    read_end = inheritable(read_end);
    // If the first swap failed, the read end is already closed, leaving the write end to close
    // here.
    write_end = read_end ? inheritable(write_end) : (CloseHandle(write_end), nullptr);
    if (!read_end || !write_end) {
        int result = fail_nt();
        // A null write end has been closed by now, so only the read end can remain.
        if (read_end) CloseHandle(read_end);
        return result;
    }
    int r = adopt(reinterpret_cast<long>(read_end), mode);
    // The write end is tried only once the read end has a number, so w < 0 covers both failures.
    int w = r >= 0 ? adopt(reinterpret_cast<long>(write_end), mode | O_WRONLY) : -1;
    if (w < 0) {
        // An adopted read end is given up through its number, an unadopted one through its OS
        // handle.
        if (r >= 0)
            close_number(r);
        else
            CloseHandle(read_end);
        CloseHandle(write_end);
        return -1;
    }
    // The caller's array is written only once both ends have numbers.
    fds[0] = r;
    fds[1] = w;
    return 0;
}

}  // namespace brt::io

extern "C" int _pipe(int *fds, unsigned int size, int mode) {
    return brt::io::make_pipe(fds, size, mode);
}
