// Region locks: lock, unlock and locking with its retries.
#include <io.h>
#include <sys/locking.h>
#include "core/errors.h"
#include "core/locks.h"
#include "io/handle_table.h"
#include "io/transfer.h"

namespace brt::io {

int lock_region(int h, unsigned long offset, unsigned long n, bool lock) {
    locks::handle_guard hold(h);
    if (!is_open(h)) return fail(EBADF);
    HANDLE os = os_handle(h);
    BOOL ok = lock ? LockFile(os, offset, 0, n, 0) : UnlockFile(os, offset, 0, n, 0);
    return ok ? 0 : fail_nt();
}

// The region starts at the current position. No lock is held between the
// attempts, so other threads can use the handle while this one sleeps.
int lock_here(int h, int mode, unsigned long n) {
    long pos = seek(h, 0, SEEK_CUR);
    if (pos == -1) return -1;
    auto offset = static_cast<unsigned long>(pos);
    if (mode == LOCKING_UNLOCK) return lock_region(h, offset, n, false);
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (lock_region(h, offset, n, true) == 0) return 0;
        if (mode == LOCKING_TRY || mode == LOCKING_READ_TRY) return -1;
        Sleep(1000);
    }
    return fail(EDEADLK);
}

}  // namespace brt::io

using namespace brt::io;

extern "C" {
int lock(int h, unsigned long offset, unsigned long n) { return lock_region(h, offset, n, true); }
int unlock(int h, unsigned long offset, unsigned long n) { return lock_region(h, offset, n, false); }
int locking(int h, int mode, unsigned long n) { return lock_here(h, mode, n); }
}
