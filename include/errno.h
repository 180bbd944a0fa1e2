#ifndef _ERRNO_H_INCLUDED
#define _ERRNO_H_INCLUDED
#include <_brt.h>

#define ENOENT   1   /* No such file or directory */
#define E2BIG    2   /* Argument list too big */
#define ENOEXEC  3   /* Exec format error */
#define EBADF    4   /* Bad file number */
#define ENOMEM   5   /* Not enough memory */
#define EACCES   6   /* Permission denied */
#define EEXIST   7   /* File exists */
#define EXDEV    8   /* Cross-device link */
#define EINVAL   9   /* Invalid argument */
#define ENFILE   10  /* File table overflow */
#define EMFILE   11  /* Too many open files */
#define ENOSPC   12  /* No space left on device */
#define EDOM     13  /* Argument too large */
#define ERANGE   14  /* Result too large */
#define EDEADLK  15  /* Resource deadlock would occur */
#define EILSEQ   40  /* Illegal byte sequence */

_BRT_BEGIN
_BRT_API(int *, __get_errno_ptr, (void));
_BRT_API(int *, __get_doserrno_ptr, (void));
_BRT_API(void, __set_errno, (int value));
_BRT_API(void, __set_doserrno, (int value));
_BRT_API(void, __set_EDOM, (void));
_BRT_API(void, __set_ERANGE, (void));
_BRT_API(int, __set_EINVAL, (void));
_BRT_API(int, __set_errno_dos, (unsigned int code));
_BRT_API(int, __set_errno_nt, (void));
_BRT_END

#define errno     (*__get_errno_ptr())
#define _doserrno (*__get_doserrno_ptr())
#endif
