// The untranslated transfers that fill and flush stream buffers.
#include <errno.h>
#include "core/errors.h"
#include "core/locks.h"
#include "io/handle_table.h"
#include "io/transfer.h"

namespace brt::io {

int raw_read(int h, void *buf, unsigned n) {
    locks::handle_guard hold(h);
    DWORD done;
    if (!device_read(h, buf, n, &done)) {
        // A pipe whose writer has gone is at its end, as read sees it.
        DWORD code = GetLastError();
        return code == ERROR_BROKEN_PIPE ? 0 : fail_dos(code);
    }
    return static_cast<int>(done);
}

int raw_write(int h, const void *buf, unsigned n) {
    locks::handle_guard hold(h);
    if ((get_handle_flags(h) & HF_APPEND) &&
        SetFilePointer(os_handle(h), 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER)
        return fail_nt();
    DWORD done;
    if (!device_write(h, buf, n, &done)) return fail_nt();
    if (done < n) set_errno(ENOSPC);
    return static_cast<int>(done);
}

}  // namespace brt::io
