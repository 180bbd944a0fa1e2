#ifndef _ERRNO_H_INCLUDED
#define _ERRNO_H_INCLUDED
#include <_brt_begin.h>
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

/* The other C and POSIX error numbers, for programs that test for them;
 * the library itself reports the ones above. */
#define EPERM        16
#define ESRCH        17
#define EINTR        18
#define EIO          19
#define ENXIO        20
#define ECHILD       21
#define EAGAIN       22
#define EFAULT       23
#define EBUSY        24
#define ENOTDIR      25
#define EISDIR       26
#define ENOTTY       27
#define EFBIG        28
#define ESPIPE       29
#define EROFS        30
#define EMLINK       31
#define EPIPE        32
#define ENAMETOOLONG 33
#define ENOLCK       34
#define ENOSYS       35
#define ENOTEMPTY    36
#define ETXTBSY      37
#define ENOTBLK      38
#define ELOOP        39
#define EOVERFLOW    41
#define ETIMEDOUT    42
#define ECANCELED    43
#define ENOTSUP      44
#define EOPNOTSUPP   45
#define EINPROGRESS  46
#define EALREADY     47
#define ENOTSOCK     48
#define EADDRINUSE   49
#define ECONNREFUSED 50
#define ECONNRESET   51
#define ENOBUFS      52
#define EBADMSG      53
#define EIDRM        54
#define ENOMSG       55
#define EPROTO       56
#define ENODATA      57
#define ENOSR        58
#define ENOSTR       59
#define EOWNERDEAD   60
#define ENOTRECOVERABLE 61
#define ENODEV       62
#define EAFNOSUPPORT 63
#define EADDRNOTAVAIL 64
#define EISCONN      65
#define ECONNABORTED 66
#define EDESTADDRREQ 67
#define EHOSTUNREACH 68
#define EMSGSIZE     69
#define ENETDOWN     70
#define ENETRESET    71
#define ENETUNREACH  72
#define ENOPROTOOPT  73
#define ENOTCONN     74
#define EPROTONOSUPPORT 75
#define EPROTOTYPE   76
#define EWOULDBLOCK  EAGAIN
#define EDEADLOCK    EDEADLK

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
#include <_brt_end.h>
#endif
