/* Streams. So far only the FILE record and fileno. */
#ifndef _STDIO_H_INCLUDED
#define _STDIO_H_INCLUDED
#include <_brt.h>

#ifndef SEEK_SET
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
#endif
#define EOF (-1)

/* The stream record; programs index the stream table directly, so the
 * layout is fixed: 26 bytes, packed. */
#pragma pack(push, 1)
typedef struct __iobuf {
    unsigned char *cur;           /* next byte to read or free byte to write */
    int count;                    /* bytes left (reading) or stored (writing) */
    struct __stream_link *link;   /* the stream's link record */
    unsigned int flags;           /* stream flag bits; 0 = free record */
    int handle;                   /* the low-level handle */
    unsigned int buffer_size;     /* 0 = not chosen yet */
    unsigned short spare;         /* one-byte buffer when none can be allocated */
} FILE;
#pragma pack(pop)

_BRT_BEGIN
_BRT_API(int, fileno, (FILE *fp));
_BRT_END

#endif
