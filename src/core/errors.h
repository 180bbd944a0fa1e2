// Error-number services used inside the library. Public functions set
// errno at their return; helpers return codes instead where they can.
#pragma once
#include <errno.h>
#include "core/thread_data.h"

namespace brt {

inline void set_errno(int value) { current_thread()->errno_value = value; }
inline void set_doserrno(int value) { current_thread()->doserrno_value = value; }
inline int errno_value() { return current_thread()->errno_value; }

// Maps a Win32 error code to an errno value.
int errno_from_dos(unsigned code);
// _doserrno = code, errno = its mapping; returns -1.
int fail_dos(unsigned code);
// fail_dos(GetLastError()); returns -1.
int fail_nt();
// errno = value; returns -1.
inline int fail(int value) { set_errno(value); return -1; }

// The message of error number n ("unknown error" out of range).
const char *error_text(int n);

// Ends the process with a fixed message unless a debugger takes it.
void fatal(const char *msg, unsigned code = 1);

}  // namespace brt
