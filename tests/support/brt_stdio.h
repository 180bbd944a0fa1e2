// The stream layer of brimrt.dll, through its exported names.
#pragma once
#include <cstddef>

#pragma pack(push, 1)
struct brt_file {
    unsigned char *cur;
    int count;
    void *link;
    unsigned flags;
    int handle;
    unsigned buffer_size;
    unsigned short spare;
};
#pragma pack(pop)
static_assert(sizeof(brt_file) == 26, "the stream record is 26 bytes");

using BFILE = brt_file;
typedef unsigned short brt_wint;

extern "C" {
__declspec(dllimport) extern brt_file brt_iob[20] __asm__("___iob");
BFILE *__get_std_stream_(unsigned);
BFILE *fopen_(const char *, const char *);
BFILE *_fsopen_(const char *, const char *, int);
BFILE *freopen_(const char *, const char *, BFILE *);
BFILE *fdopen_(int, const char *);
BFILE *_fdopen_(int, const char *);
BFILE *_wfopen_(const wchar_t *, const wchar_t *);
BFILE *_ufopen_(const wchar_t *, const wchar_t *);
BFILE *_wfsopen_(const wchar_t *, const wchar_t *, int);
BFILE *_wfreopen_(const wchar_t *, const wchar_t *, BFILE *);
BFILE *_wfdopen_(int, const wchar_t *);
BFILE *tmpfile_(void);
int fclose_(BFILE *);
int fcloseall_(void);
int setvbuf_(BFILE *, char *, int, size_t);
void setbuf_(BFILE *, char *);
int flushall_(void);
int fflush_(BFILE *);
int __flush_(BFILE *);
int fgetc_(BFILE *);
int getc_(BFILE *);
int ungetc_(int, BFILE *);
int fputc_(int, BFILE *);
int putc_(int, BFILE *);
char *fgets_(char *, int, BFILE *);
int fputs_(const char *, BFILE *);
size_t fread_(void *, size_t, size_t, BFILE *);
size_t fwrite_(const void *, size_t, size_t, BFILE *);
int fseek_(BFILE *, long, int);
long ftell_(BFILE *);
void rewind_(BFILE *);
int fgetpos_(BFILE *, long *);
int fsetpos_(BFILE *, const long *);
int feof_(BFILE *);
int ferror_(BFILE *);
void clearerr_(BFILE *);
brt_wint fgetwc_(BFILE *);
brt_wint ungetwc_(brt_wint, BFILE *);
brt_wint fputwc_(brt_wint, BFILE *);
wchar_t *fgetws_(wchar_t *, int, BFILE *);
int fputws_(const wchar_t *, BFILE *);
}

// The stream flag bits, spelled out so that the tests check them.
enum : unsigned {
    S_READ = 0x0001, S_WRITE = 0x0002, S_UNGET = 0x0004, S_OWNBUF = 0x0008, S_EOF = 0x0010,
    S_ERR = 0x0020, S_BINARY = 0x0040, S_APPEND = 0x0080, S_IOFBF = 0x0100, S_IOLBF = 0x0200,
    S_IONBF = 0x0400, S_TMPFILE = 0x0800, S_DIRTY = 0x1000, S_ISTTY = 0x2000,
    S_DYNAMIC = 0x4000,
};
