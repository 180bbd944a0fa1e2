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
};

extern HANDLE *os_handles;
extern unsigned os_handle_count;
extern unsigned *handle_flags;
extern unsigned handle_table_size;

// Registers the three standard Win32 handles as handles 0, 1 and 2.
void init_std_handles();
// The Win32 handle of h: the null handle for a free slot or a number
// beyond the array; INVALID_HANDLE_VALUE for h = -1.
HANDLE os_handle(int h);
unsigned get_handle_flags(int h);
void set_handle_flags(int h, unsigned flags);
// The lowest free slot gets os; returns the handle number or -1.
int allocate_handle(HANDLE os);
void set_handle_at(HANDLE os, int h);
void release_handle(int h);
bool handle_table_full();
// isatty(h) as the handle layer answers it.
bool is_terminal(int h);
// The Win32 terminal test of h, without the default-window consoles.
bool is_char_device(int h);

}  // namespace brt::io
