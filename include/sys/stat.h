/* File type and permission bits, and the permission mask. */
#ifndef _SYS_STAT_H_INCLUDED
#define _SYS_STAT_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>
#include <sys/types.h>

#define S_IFMT   0xF000  /* type bits */
#define S_IFIFO  0x1000  /* pipe */
#define S_IFCHR  0x2000  /* character device */
#define S_IFDIR  0x4000  /* directory */
#define S_IFREG  0x8000  /* regular file */

#define S_IRUSR  0x100
#define S_IWUSR  0x080
#define S_IXUSR  0x040
#define S_IRWXU  0x1C0
#define S_IRGRP  0x020
#define S_IWGRP  0x010
#define S_IXGRP  0x008
#define S_IRWXG  0x038
#define S_IROTH  0x004
#define S_IWOTH  0x002
#define S_IXOTH  0x001
#define S_IRWXO  0x007

#define S_IREAD  S_IRUSR
#define S_IWRITE S_IWUSR
#define S_IEXEC  S_IXUSR
#define _S_IFMT   S_IFMT
#define _S_IFIFO  S_IFIFO
#define _S_IFCHR  S_IFCHR
#define _S_IFDIR  S_IFDIR
#define _S_IFREG  S_IFREG
#define _S_IREAD  S_IREAD
#define _S_IWRITE S_IWRITE
#define _S_IEXEC  S_IEXEC

#ifndef PERM_READ
#define PERM_READ  0x100  /* permission argument: readable */
#define PERM_WRITE 0x080  /* permission argument: writable */
#endif

#define S_ISCHR(m) (((m) & S_IFMT) == S_IFCHR)
#define S_ISDIR(m) (((m) & S_IFMT) == S_IFDIR)
#define S_ISREG(m) (((m) & S_IFMT) == S_IFREG)
#define S_ISFIFO(m) (((m) & S_IFMT) == S_IFIFO)
/* There are no symbolic links here: no status ever names one. */
#define S_ISLNK(m) ((void)(m), 0)

/* The status record. Its layout is shared with compiled programs: the
 * fields are packed, 70 bytes in all (83 in the wide record, whose short
 * name is 13 wide characters). */
#pragma pack(push, 1)
struct stat {
    dev_t st_dev;                /* drive number (A is 0); fstat: 1 for a device */
    ino_t st_ino;                /* fstat: the handle number */
    unsigned short st_mode;      /* type and permission bits */
    short st_nlink;              /* always 1 */
    unsigned long st_uid;
    unsigned short st_gid;
    dev_t st_rdev;               /* the same as st_dev */
    off_t st_size;               /* size in bytes, 0 for a device */
    time_t st_atime;             /* last access */
    time_t st_mtime;             /* last write */
    time_t st_ctime;             /* creation */
    time_t st_extra_time;        /* last write again */
    unsigned long st_attributes; /* stat: the Win32 file attributes */
    unsigned long st_spare1;
    unsigned long st_spare2;
    unsigned short st_spare3;
    unsigned char st_spare4;
    char st_short_name[13];      /* the name as found, not terminated at 13 */
};
struct _wstat {
    dev_t st_dev;
    ino_t st_ino;
    unsigned short st_mode;
    short st_nlink;
    unsigned long st_uid;
    unsigned short st_gid;
    dev_t st_rdev;
    off_t st_size;
    time_t st_atime;
    time_t st_mtime;
    time_t st_ctime;
    time_t st_extra_time;
    unsigned long st_attributes;
    unsigned long st_spare1;
    unsigned long st_spare2;
    unsigned short st_spare3;
    unsigned char st_spare4;
    wchar_t st_short_name[13];
};
#pragma pack(pop)

_BRT_BEGIN
_BRT_API(int, umask, (int mask));
_BRT_API(int, stat, (const char *path, struct stat *buf));
_BRT_API(int, _stat, (const char *path, struct stat *buf));
_BRT_API(int, _wstat, (const wchar_t *path, struct _wstat *buf));
_BRT_API(int, _ustat, (const wchar_t *path, struct _wstat *buf));
_BRT_API(int, fstat, (int handle, struct stat *buf));
_BRT_API(int, _fstat, (int handle, struct stat *buf));
_BRT_API(int, _wfstat, (int handle, struct _wstat *buf));
_BRT_API(int, chmod, (const char *path, int pmode));
_BRT_API(int, _wchmod, (const wchar_t *path, int pmode));
_BRT_END

/* Windows programs name the record struct _stat: it is struct stat, as
 * _stat is stat, so both spellings of the record go with both calls. */
#define _stat stat

/* Status with a 64-bit size, for files over 2 GiB (functions of the
 * SDK's static library, over stat and fstat). */
struct _stati64 {
    dev_t st_dev;
    ino_t st_ino;
    unsigned short st_mode;
    short st_nlink;
    short st_uid;
    short st_gid;
    dev_t st_rdev;
    long long st_size;
    time_t st_atime;
    time_t st_mtime;
    time_t st_ctime;
};
_BRT_BEGIN
_BRT_SDK(int, _stati64, (const char *, struct _stati64 *));
_BRT_SDK(int, _fstati64, (int, struct _stati64 *));
_BRT_ALIAS(int, _chmod, chmod, (const char *, int));
_BRT_ALIAS(int, _umask, umask, (int));
_BRT_END
#include <_brt_end.h>
#endif
