// Waiting for children started without waiting, and the process id.
#include <errno.h>
#include <process.h>
#include "core/errors.h"
#include "win32/processes.h"
#include "win32/win32.h"

extern "C" {

// A handle that is not a process handle (one already waited for and
// closed, or never given out) is refused before anything is waited for or
// closed, so that cwait never closes a handle that belongs to something
// else.
int cwait(int *status, int process_handle, int action) {
    if (action != WAIT_CHILD) return brt::fail(EINVAL);
    HANDLE process = reinterpret_cast<HANDLE>(static_cast<long>(process_handle));
    // The value -1 names the calling process itself, which never ends.
    if (process == GetCurrentProcess()) return brt::fail(EINVAL);
    DWORD code;
    if (!GetExitCodeProcess(process, &code)) return brt::fail(EINVAL);
    if (WaitForSingleObject(process, INFINITE) != WAIT_OBJECT_0) {
        CloseHandle(process);
        return brt::fail(EINVAL);
    }
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    if (status) *status = static_cast<int>((code & 0xFF) << 8);
    return process_handle;
}

int wait(int *) { return 0; }

int getpid(void) { return static_cast<int>(GetCurrentProcessId()); }

}
