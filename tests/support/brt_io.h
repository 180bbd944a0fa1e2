// The handle layer of brimrt.dll, through its exported names.
#pragma once
#include <cstddef>

extern "C" {
int open_(const char *, int, ...);
int sopen_(const char *, int, int, ...);
int creat_(const char *, int);
int _wopen_(const wchar_t *, int, ...);
int _uopen_(const wchar_t *, int, ...);
int _wsopen_(const wchar_t *, int, int, ...);
int _usopen_(const wchar_t *, int, int, ...);
int _wcreat_(const wchar_t *, int);
int _ucreat_(const wchar_t *, int);
int close_(int);
int dup_(int);
int _dup_(int);
int dup2_(int, int);
int _open_osfhandle_(long, int);
int _hdopen_(long, int);
int _dopen_(long, int);
long _get_osfhandle_(int);
long _os_handle_(int);
int fileno_(void *);
int setmode_(int, int);
int isatty_(int);
int umask_(int);
int _grow_handles_(int);
int __plusplus_open_(const char *, int *, int);
int __plusplus_fstat_(int, int *);
int read_(int, void *, unsigned);
int write_(int, const void *, unsigned);
long lseek_(int, long, int);
long _lseek_(int, long, int);
long tell_(int);
long filelength_(int);
int eof_(int);
int chsize_(int, long);
int lock_(int, unsigned long, unsigned long);
int unlock_(int, unsigned long, unsigned long);
int locking_(int, int, unsigned long);
int _locking_(int, int, unsigned long);
__declspec(dllimport) extern int brt_fmode __asm__("__fmode");
}

// The library's flag values, spelled out so that the tests check them.
enum : int {
    B_RDONLY = 0x0000, B_WRONLY = 0x0001, B_RDWR = 0x0002, B_APPEND = 0x0010,
    B_CREAT = 0x0020, B_TRUNC = 0x0040, B_TEXT = 0x0100, B_BINARY = 0x0200, B_EXCL = 0x0400,
    B_SH_COMPAT = 0x00, B_SH_DENYRW = 0x10, B_SH_DENYWR = 0x20, B_SH_DENYRD = 0x30,
    B_SH_DENYNO = 0x40,
    B_PERM_READ = 0x100, B_PERM_WRITE = 0x080,
    B_ENOENT = 1, B_EBADF = 4, B_ENOMEM = 5, B_EACCES = 6, B_EEXIST = 7, B_EINVAL = 9,
    B_EMFILE = 11, B_ENOSPC = 12, B_EDEADLK = 15,
    B_LK_UNLCK = 0, B_LK_LOCK = 1, B_LK_NBLCK = 2, B_LK_RLCK = 3, B_LK_NBRLCK = 4,
};
