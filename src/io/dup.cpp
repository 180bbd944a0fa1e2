// Duplicating handles: dup, _dup and dup2.
#include <io.h>
#include "core/errors.h"
#include "core/locks.h"
#include "io/handle_table.h"

namespace brt::io {

namespace {

// An inheritable copy of the Win32 handle of open handle h, or null with
// errno set.
HANDLE duplicate_os(int h) {
    if (!is_open(h)) {
        fail(EBADF);
        return nullptr;
    }
    HANDLE process = GetCurrentProcess(), copy = nullptr;
    if (!DuplicateHandle(process, os_handle(h), process, &copy, 0, 1, DUPLICATE_SAME_ACCESS)) {
        fail_nt();
        return nullptr;
    }
    return copy;
}

}  // namespace

int duplicate(int h) {
    if (handle_table_full()) return fail(EMFILE);
    locks::handle_guard hold(h);
    HANDLE copy = duplicate_os(h);
    if (!copy) return -1;
    int h2 = register_handle(copy, true);
    if (h2 < 0) return -1;
    set_handle_flags(h2, get_handle_flags(h));
    return h2;
}

int duplicate_onto(int h, int h2) {
    if (h == h2) return h;
    if (h2 < 0 || static_cast<unsigned>(h2) >= handle_table_size) return fail(EBADF);
    // Closing h2 below takes its lock while h's is held.
    locks::handle_pair_guard hold(h, h2);
    HANDLE copy = duplicate_os(h);
    if (!copy) return -1;
    int saved = errno_value();
    close_number(h2);  // whether h2 was open or not
    set_errno(saved);
    if (!set_handle_at(copy, h2)) {
        CloseHandle(copy);
        return fail(ENOMEM);
    }
    set_handle_flags(h2, get_handle_flags(h));
    return 0;
}

}  // namespace brt::io

extern "C" {
int dup(int h) { return brt::io::duplicate(h); }
int dup2(int h, int h2) { return brt::io::duplicate_onto(h, h2); }
}
