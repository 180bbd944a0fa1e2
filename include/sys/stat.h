/* File type and permission bits, and the permission mask. */
#ifndef _SYS_STAT_H_INCLUDED
#define _SYS_STAT_H_INCLUDED
#include <_brt.h>
#include <sys/types.h>

#define S_IFMT   0xF000  /* type bits */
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

_BRT_BEGIN
_BRT_API(int, umask, (int mask));
_BRT_END

#endif
