// Moving bytes through handles, shared inside the handle layer and with
// the stream layer.
#pragma once
#include "win32/win32.h"

namespace brt::io {

// Untranslated transfers for the stream layer, under the handle lock.
// raw_read: the count read, 0 at end of file, -1 with the operating-system
// error (a broken pipe included). raw_write: moves to the end first for an
// append handle; the count written (ENOSPC set when short) or -1. Neither
// fills a gap left by a forward seek.
int raw_read(int h, void *buf, unsigned n);
int raw_write(int h, const void *buf, unsigned n);

// One transfer through the default-window console bound to h, or the
// Win32 handle; false with the Win32 error left in GetLastError.
bool device_read(int h, void *buf, unsigned n, DWORD *done);
bool device_write(int h, const void *buf, unsigned n, DWORD *done);

// read and write.
int read_handle(int h, void *buf, unsigned len);
int write_handle(int h, const void *buf, unsigned len);

// lseek (a positive offset marks the handle HF_EXTENDED), tell and
// filelength.
long seek(int h, long offset, int whence);
long tell_position(int h);
long file_length(int h);
// The same over 64-bit positions (_lseeki64, _filelengthi64).
long long seek64(int h, long long offset, int whence);
long long file_length64(int h);

// Moves a Win32 file pointer with the full 64-bit position (how: FILE_BEGIN,
// FILE_CURRENT, FILE_END); *to, when given, gets the new position. False
// with the system's error code set when the move failed.
bool move_pointer(HANDLE os, long long offset, DWORD how, long long *to);

// LockFile or UnlockFile of n bytes at offset.
int lock_region(int h, unsigned long offset, unsigned long n, bool lock);

}  // namespace brt::io
