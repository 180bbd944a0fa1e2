// The status mode of a handle, by the rules fstat reports it with.
#pragma once

namespace brt::io {

// Under the handle lock: the read bits 0x124 when h is readable, the write
// bits 0x092 when writable; a terminal, pipe or unknown device gives 0x2124
// (S_IFCHR with the read bits). 0, or -1 with EBADF for a closed handle.
int status_mode(int h, unsigned *mode);

}  // namespace brt::io
