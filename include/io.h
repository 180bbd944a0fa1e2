/* Low-level input and output: POSIX-style integer handles over Win32
 * handles, opening and closing, reading and writing with text-mode
 * translation, positioning and region locking. */
#ifndef _IO_H_INCLUDED
#define _IO_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>
#include <fcntl.h>
#include <share.h>
#include <sys/locking.h>

#ifndef SEEK_SET
#define SEEK_SET 0  /* from the start of the file */
#define SEEK_CUR 1  /* from the current position */
#define SEEK_END 2  /* from the end of the file */
#endif

#ifndef PERM_READ
#define PERM_READ  0x100  /* permission argument: readable */
#define PERM_WRITE 0x080  /* permission argument: writable */
#endif

_BRT_BEGIN
/* Opening and creating; the permission argument is read with O_CREAT. */
_BRT_API(int, open, (const char *path, int oflag, ...));
_BRT_API(int, sopen, (const char *path, int oflag, int shflag, ...));
_BRT_API(int, creat, (const char *path, int pmode));
_BRT_API(int, _wopen, (const wchar_t *path, int oflag, ...));
_BRT_API(int, _uopen, (const wchar_t *path, int oflag, ...));
_BRT_API(int, _wsopen, (const wchar_t *path, int oflag, int shflag, ...));
_BRT_API(int, _usopen, (const wchar_t *path, int oflag, int shflag, ...));
_BRT_API(int, _wcreat, (const wchar_t *path, int pmode));
_BRT_API(int, _ucreat, (const wchar_t *path, int pmode));

/* Closing, duplicating, adopting and inspecting handles */
_BRT_API(int, close, (int handle));
_BRT_API(int, dup, (int handle));
_BRT_API(int, _dup, (int handle));
_BRT_API(int, dup2, (int handle, int handle2));
_BRT_API(int, _open_osfhandle, (long os_handle, int mode));
_BRT_API(int, _hdopen, (long os_handle, int mode));
_BRT_API(int, _dopen, (long os_handle, int mode));
_BRT_API(long, _get_osfhandle, (int handle));
_BRT_API(long, _os_handle, (int handle));
_BRT_API(int, setmode, (int handle, int mode));
_BRT_API(int, isatty, (int handle));
_BRT_API(int, umask, (int mask));
_BRT_API(int, _grow_handles, (int count));

/* Reading and writing; text handles translate line ends */
_BRT_API(int, read, (int handle, void *buf, unsigned int len));
_BRT_API(int, write, (int handle, const void *buf, unsigned int len));

/* Positioning */
_BRT_API(long, lseek, (int handle, long offset, int whence));
_BRT_API(long, _lseek, (int handle, long offset, int whence));
_BRT_API(long, tell, (int handle));
_BRT_API(long, filelength, (int handle));
_BRT_API(int, eof, (int handle));
_BRT_API(int, chsize, (int handle, long size));

/* Region locking; the locking modes are in sys/locking.h */
_BRT_API(int, lock, (int handle, unsigned long offset, unsigned long nbytes));
_BRT_API(int, unlock, (int handle, unsigned long offset, unsigned long nbytes));
_BRT_API(int, locking, (int handle, int mode, unsigned long nbytes));
_BRT_API(int, _locking, (int handle, int mode, unsigned long nbytes));

/* File status and names. access modes: 0 existence, 2 writing (bits 1
 * and 4, execution and reading, always succeed on an existing file). */
#ifndef F_OK
#define F_OK 0
#define X_OK 1
#define W_OK 2
#define R_OK 4
#endif
_BRT_API(int, access, (const char *path, int mode));
_BRT_API(int, _access, (const char *path, int mode));
_BRT_API(int, _waccess, (const wchar_t *path, int mode));
_BRT_API(int, _w_access, (const wchar_t *path, int mode));
_BRT_API(int, chmod, (const char *path, int pmode));
_BRT_API(int, _wchmod, (const wchar_t *path, int pmode));
_BRT_API(int, unlink, (const char *path));
_BRT_API(int, _wunlink, (const wchar_t *path));
_BRT_API(int, _uunlink, (const wchar_t *path));
/* The calendar time of a DOS date and time word. */
_BRT_API(long, _d2ttime, (unsigned date, unsigned time));

/* Entry points of the compiler's stream class library */
_BRT_API(int, __plusplus_open, (const char *name, int *mode, int prot));
_BRT_API(int, __plusplus_fstat, (int handle, int *mode));
/* An anonymous pipe: fds[0] the read end, fds[1] the write end, both
 * inheritable by child programs; mode is 0, O_TEXT or O_BINARY. */
_BRT_API(int, _pipe, (int *fds, unsigned int size, int mode));
/* The inherited-handle entry C_FILE_INFO=... that spawned children of this
 * library receive when _fileinfo (stdlib.h) is set: built as a heap string
 * (the caller frees it), and read and removed from the environment at
 * start-up. */
_BRT_API(char *, __FormPosixHandleStr, (void));
_BRT_API(wchar_t *, __wFormPosixHandleStr, (void));
_BRT_API(int, __ParsePosixHandleStr, (void));
_BRT_END

/* The names Windows programs use, and 64-bit positions (for files over
 * 2 GiB); otherwise as lseek, tell and filelength. */
_BRT_BEGIN
_BRT_ALIAS(int, _open, open, (const char *, int, ...));
_BRT_ALIAS(int, _sopen, sopen, (const char *, int, int, ...));
_BRT_ALIAS(int, _creat, creat, (const char *, int));
_BRT_ALIAS(int, _close, close, (int));
_BRT_ALIAS(int, _dup2, dup2, (int, int));
_BRT_ALIAS(int, _read, read, (int, void *, unsigned int));
_BRT_ALIAS(int, _write, write, (int, const void *, unsigned int));
_BRT_ALIAS(int, _isatty, isatty, (int));
_BRT_ALIAS(int, _setmode, setmode, (int, int));
_BRT_ALIAS(int, _umask, umask, (int));
_BRT_ALIAS(long, _tell, tell, (int));
_BRT_ALIAS(long, _filelength, filelength, (int));
_BRT_ALIAS(int, _eof, eof, (int));
_BRT_ALIAS(int, _chsize, chsize, (int, long));
_BRT_ALIAS(int, _chmod, chmod, (const char *, int));
_BRT_API(long long, _lseeki64, (int, long long, int));
_BRT_API(long long, _telli64, (int));
_BRT_API(long long, _filelengthi64, (int));
_BRT_END

#include <_brt_end.h>
#endif
