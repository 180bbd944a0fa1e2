// The handle table: POSIX-style handle numbers mapped to Win32 handles and
// to a word of per-handle flags.
#pragma once
#include "win32/win32.h"

namespace brt::io {

enum : unsigned {
    HF_READ = 0x0001,
    HF_WRITE = 0x0002,
    HF_BINARY = 0x0040,
    HF_APPEND = 0x0080,
    HF_ISTTY = 0x2000,
    HF_INUSE = 0x4000,
    HF_EXTENDED = 0x8000,
    // Bits without meaning that _open_osfhandle carries over.
    HF_KEPT_ON_ADOPT = 0x003C,
};

extern HANDLE *os_handles;
extern unsigned os_handle_count;
extern unsigned *handle_flags;
extern unsigned handle_table_size;

// The Win32 handle of h: the null handle for a free slot or a number
// beyond the array; INVALID_HANDLE_VALUE for h = -1.
HANDLE os_handle(int h);
// The flag word of h, 0 when h is closed or outside the table. Handles 0
// to 2 learn here, once, whether they are terminals.
unsigned get_handle_flags(int h);
// Stores flags (with HF_INUSE when non-zero); h lies inside the table.
void set_handle_flags(int h, unsigned flags);
// Sets or clears bits of the flag word of an open handle h.
inline void add_handle_flags(int h, unsigned bits) { handle_flags[h] |= bits; }
inline void clear_handle_flags(int h, unsigned bits) { handle_flags[h] &= ~bits; }
inline bool is_open(int h) { return get_handle_flags(h) != 0; }
// The lowest free slot gets os; returns the handle number or -1 when the
// array cannot grow.
int allocate_handle(HANDLE os);
// Puts os into slot h (0 to 2 also become the process's standard handles);
// false when the array cannot grow to h + 1 slots.
bool set_handle_at(HANDLE os, int h);
// Frees slot h, except slot 0, which is never handed out again.
void release_handle(int h);
bool handle_table_full();
// allocate_handle for a handle about to be opened: -1 with ENOMEM (the
// slot released and, when close_on_failure, the Win32 handle closed) when
// no handle number below handle_table_size can be had.
int register_handle(HANDLE os, bool close_on_failure);
// Closes h under its handle lock: the Win32 handle, or the default-window
// console bound to h. 0, or -1 with EBADF (a closed h, or CloseHandle
// refused; the flag word then stays). The slot stays taken: the caller
// releases it.
int close_handle(int h);
// close: close_handle for a number inside the table, then the slot is
// released.
int close_number(int h);
// isatty: a default-window console, or a Win32 character device.
bool terminal_test(int h);

}  // namespace brt::io
