/* Setting the access and last-write times of a file. */
#ifndef _SYS_UTIME_H_INCLUDED
#define _SYS_UTIME_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>
#include <sys/types.h>

struct utimbuf {
    time_t actime;  /* last access */
    time_t modtime; /* last write */
};

_BRT_BEGIN
/* A null times pointer sets both to the current time. */
_BRT_API(int, utime, (const char *path, struct utimbuf *times));
_BRT_API(int, _utime, (const char *path, struct utimbuf *times));
_BRT_API(int, _wutime, (const wchar_t *path, struct utimbuf *times));
_BRT_END

#include <_brt_end.h>
#endif
