/* Streams: buffered input and output over the low-level handles. */
#ifndef _STDIO_H_INCLUDED
#define _STDIO_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>

#ifndef SEEK_SET
#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2
#endif
#define EOF (-1)
#ifndef WEOF
#define WEOF ((wint_t)0xFFFF)
#endif

#define BUFSIZ   4096   /* default stream buffer size */
#define _NFILE   20     /* records in the static stream table */
#define FOPEN_MAX 20
#define FILENAME_MAX 260
#define L_tmpnam 260
#define TMP_MAX  256

/* Buffering modes of setvbuf (also the buffering bits of a stream). */
#define _IOFBF 0x0100
#define _IOLBF 0x0200
#define _IONBF 0x0400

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

/* A stream position: a byte offset. */
typedef long fpos_t;

_BRT_BEGIN
/* The static stream table: entries 0 to 2 are the standard streams. */
extern _BRT_IMPORT FILE __iob[] _BRT_VAR(__iob);
_BRT_END

#define stdin  (&__iob[0])
#define stdout (&__iob[1])
#define stderr (&__iob[2])

_BRT_BEGIN
_BRT_API(int, fileno, (FILE *fp));
_BRT_API(FILE *, __get_std_stream, (unsigned n));

/* Opening and closing */
_BRT_API(FILE *, fopen, (const char *name, const char *mode));
_BRT_API(FILE *, _fsopen, (const char *name, const char *mode, int shflag));
_BRT_API(FILE *, freopen, (const char *name, const char *mode, FILE *fp));
_BRT_API(FILE *, fdopen, (int handle, const char *mode));
_BRT_API(FILE *, _fdopen, (int handle, const char *mode));
_BRT_API(FILE *, _wfopen, (const wchar_t *name, const wchar_t *mode));
_BRT_API(FILE *, _ufopen, (const wchar_t *name, const wchar_t *mode));
_BRT_API(FILE *, _wfsopen, (const wchar_t *name, const wchar_t *mode, int shflag));
_BRT_API(FILE *, _wfreopen, (const wchar_t *name, const wchar_t *mode, FILE *fp));
_BRT_API(FILE *, _ufreopen, (const wchar_t *name, const wchar_t *mode, FILE *fp));
_BRT_API(FILE *, _wfdopen, (int handle, const wchar_t *mode));
_BRT_API(FILE *, _ufdopen, (int handle, const wchar_t *mode));
_BRT_API(FILE *, tmpfile, (void));
_BRT_API(int, fclose, (FILE *fp));
_BRT_API(int, fcloseall, (void));

/* Buffering */
_BRT_API(int, setvbuf, (FILE *fp, char *buf, int mode, size_t size));
_BRT_API(void, setbuf, (FILE *fp, char *buf));
_BRT_API(int, flushall, (void));
_BRT_API(int, fflush, (FILE *fp));
_BRT_API(int, __flush, (FILE *fp));

/* Characters */
_BRT_API(int, fgetc, (FILE *fp));
_BRT_API(int, getc, (FILE *fp));
_BRT_API(int, getchar, (void));
_BRT_API(int, fgetchar, (void));
_BRT_API(int, ungetc, (int c, FILE *fp));
_BRT_API(int, fputc, (int c, FILE *fp));
_BRT_API(int, putc, (int c, FILE *fp));
_BRT_API(int, putchar, (int c));
_BRT_API(int, fputchar, (int c));

/* Lines and blocks */
_BRT_API(char *, fgets, (char *buf, int n, FILE *fp));
_BRT_API(char *, gets, (char *buf));
_BRT_API(int, fputs, (const char *s, FILE *fp));
_BRT_API(int, puts, (const char *s));
_BRT_API(size_t, fread, (void *buf, size_t size, size_t n, FILE *fp));
_BRT_API(size_t, fwrite, (const void *buf, size_t size, size_t n, FILE *fp));

/* Positioning and status */
_BRT_API(int, fseek, (FILE *fp, long offset, int whence));
_BRT_API(long, ftell, (FILE *fp));
_BRT_API(void, rewind, (FILE *fp));
_BRT_API(int, fgetpos, (FILE *fp, fpos_t *pos));
_BRT_API(int, fsetpos, (FILE *fp, const fpos_t *pos));
_BRT_API(int, feof, (FILE *fp));
_BRT_API(int, ferror, (FILE *fp));
_BRT_API(void, clearerr, (FILE *fp));
_BRT_API(void, perror, (const char *s));
_BRT_API(void, _wperror, (const wchar_t *s));
_BRT_API(void, _uperror, (const wchar_t *s));

/* Wide characters; the _u forms give 16-bit results */
_BRT_API(wint_t, fgetwc, (FILE *fp));
_BRT_API(wint_t, getwc, (FILE *fp));
_BRT_API(wint_t, _ugetc, (FILE *fp));
_BRT_API(wint_t, fgetwchar, (void));
_BRT_API(wint_t, getwchar, (void));
_BRT_API(wint_t, _ufgetchar, (void));
_BRT_API(wint_t, _ugetchar, (void));
_BRT_API(wint_t, ungetwc, (wint_t c, FILE *fp));
_BRT_API(wint_t, fputwc, (wint_t c, FILE *fp));
_BRT_API(wint_t, putwc, (wint_t c, FILE *fp));
_BRT_API(wint_t, _uputc, (wint_t c, FILE *fp));
_BRT_API(wint_t, fputwchar, (wint_t c));
_BRT_API(wint_t, putwchar, (wint_t c));
_BRT_API(wint_t, _ufputchar, (wint_t c));
_BRT_API(wint_t, _uputchar, (wint_t c));
_BRT_API(wchar_t *, fgetws, (wchar_t *buf, int n, FILE *fp));
_BRT_API(wchar_t *, _ufgets, (wchar_t *buf, int n, FILE *fp));
_BRT_API(wchar_t *, getws, (wchar_t *buf));
_BRT_API(wchar_t *, _ugets, (wchar_t *buf));
_BRT_API(int, fputws, (const wchar_t *s, FILE *fp));
_BRT_API(int, _ufputs, (const wchar_t *s, FILE *fp));
_BRT_API(int, putws, (const wchar_t *s));
_BRT_API(int, _uputs, (const wchar_t *s));

/* Formatted input. Each returns the number of items assigned, or EOF when
 * the input ended before any item was assigned. */
_BRT_API(int, scanf, (const char *fmt, ...));
_BRT_API(int, vscanf, (const char *fmt, __builtin_va_list args));
_BRT_API(int, fscanf, (FILE *fp, const char *fmt, ...));
_BRT_API(int, vfscanf, (FILE *fp, const char *fmt, __builtin_va_list args));
_BRT_API(int, sscanf, (const char *s, const char *fmt, ...));
_BRT_API(int, vsscanf, (const char *s, const char *fmt, __builtin_va_list args));

/* Formatted output. The bounded forms store at most size - 1 characters
 * and a NUL, and return the number stored; size must be at least 1 (0
 * stores nothing and returns 0). The stream forms return -1 when an
 * output error happened during the call, and 0, writing nothing, on a
 * stream that already has the other orientation. The wide forms are in
 * <wchar.h>. */
_BRT_API(int, printf, (const char *fmt, ...));
_BRT_API(int, vprintf, (const char *fmt, __builtin_va_list args));
_BRT_API(int, fprintf, (FILE *fp, const char *fmt, ...));
_BRT_API(int, vfprintf, (FILE *fp, const char *fmt, __builtin_va_list args));
_BRT_API(int, __fprtf, (FILE *fp, const char *fmt, __builtin_va_list args));
_BRT_API(int, sprintf, (char *buf, const char *fmt, ...));
_BRT_API(int, vsprintf, (char *buf, const char *fmt, __builtin_va_list args));
_BRT_API(int, _bprintf, (char *buf, size_t size, const char *fmt, ...));
_BRT_API(int, _vbprintf, (char *buf, size_t size, const char *fmt, __builtin_va_list args));

/* Renaming and removing files; names no file has yet (relative to the
 * current directory, at most 13 characters long). */
_BRT_API(int, rename, (const char *oldname, const char *newname));
_BRT_API(int, _wrename, (const wchar_t *oldname, const wchar_t *newname));
_BRT_API(int, _urename, (const wchar_t *oldname, const wchar_t *newname));
_BRT_API(int, remove, (const char *path));
_BRT_API(int, _wremove, (const wchar_t *path));
_BRT_API(int, _uremove, (const wchar_t *path));
_BRT_API(int, unlink, (const char *path));
_BRT_API(int, _wunlink, (const wchar_t *path));
_BRT_API(int, _uunlink, (const wchar_t *path));
_BRT_API(char *, tmpnam, (char *buf));
_BRT_API(wchar_t *, _wtmpnam, (wchar_t *buf));
_BRT_API(wchar_t *, _utmpnam, (wchar_t *buf));
/* Command pipes: _popen runs command through the command interpreter with
 * its standard output ("r") or input ("w") on a pipe, and returns a stream
 * on the other end ("b" or "t" second chooses the mode); _pclose closes it,
 * waits for the command and returns the low byte of its exit code, or -1
 * for a stream that _popen did not make. */
_BRT_API(FILE *, _popen, (const char *command, const char *mode));
_BRT_API(FILE *, _wpopen, (const wchar_t *command, const wchar_t *mode));
_BRT_API(int, _pclose, (FILE *stream));
_BRT_END

/* The names Windows programs use, the C99 bounded output and 64-bit
 * stream positions (for files over 2 GiB). snprintf and vsnprintf store
 * at most size - 1 characters and a NUL (nothing when size is 0, where buf
 * may be null) and return the length the whole text needs; _snprintf and
 * _vsnprintf return -1 instead when the text did not fit, and then leave
 * it unterminated. __vsnprintf_full is the counting front-end under them. */
_BRT_BEGIN
_BRT_ALIAS(int, _fileno, fileno, (FILE *));
_BRT_ALIAS(int, _unlink, unlink, (const char *));
_BRT_ALIAS(int, _fcloseall, fcloseall, (void));
_BRT_ALIAS(int, _flushall, flushall, (void));
_BRT_ALIAS(int, _fgetchar, fgetchar, (void));
_BRT_ALIAS(int, _fputchar, fputchar, (int));
_BRT_ALIAS(char *, _tmpnam, tmpnam, (char *));
_BRT_API(int, __vsnprintf_full, (char *, size_t, const char *, __builtin_va_list));
_BRT_SDK(int, snprintf, (char *__restrict, size_t, const char *__restrict, ...))
    __attribute__((__format__(__printf__, 3, 4)));
_BRT_SDK(int, vsnprintf, (char *__restrict, size_t, const char *__restrict, __builtin_va_list))
    __attribute__((__format__(__printf__, 3, 0)));
_BRT_SDK(int, _snprintf, (char *, size_t, const char *, ...));
_BRT_SDK(int, _vsnprintf, (char *, size_t, const char *, __builtin_va_list));
_BRT_API(int, _fseeki64, (FILE *, long long, int));
_BRT_API(long long, _ftelli64, (FILE *));
_BRT_END

#include <_brt_end.h>
#endif
