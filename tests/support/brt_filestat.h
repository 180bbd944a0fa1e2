// File status, times and names of brimrt.dll, through its exported names.
#pragma once
#include <cstddef>

// The status records as compiled programs see them: packed, with fixed
// offsets.
#pragma pack(push, 1)
template <class Char>
struct brt_stat_record {
    int st_dev;
    unsigned st_ino;
    unsigned short st_mode;
    short st_nlink;
    unsigned st_uid;
    unsigned short st_gid;
    int st_rdev;
    long st_size;
    long st_atime;
    long st_mtime;
    long st_ctime;
    long st_extra_time;
    unsigned st_attributes;
    unsigned st_spare1, st_spare2;
    unsigned short st_spare3;
    unsigned char st_spare4;
    Char st_short_name[13];
};
#pragma pack(pop)
using brt_stat = brt_stat_record<char>;
using brt_wstat = brt_stat_record<wchar_t>;
static_assert(offsetof(brt_stat, st_size) == 22 && offsetof(brt_stat, st_attributes) == 42);
static_assert(offsetof(brt_stat, st_short_name) == 57 && sizeof(brt_stat) == 70);
static_assert(sizeof(brt_wstat) == 83);

struct brt_utimbuf {
    long actime, modtime;
};

extern "C" {
int stat_(const char *, brt_stat *);
int _stat_(const char *, brt_stat *);
int _wstat_(const wchar_t *, brt_wstat *);
int _ustat_(const wchar_t *, brt_wstat *);
int fstat_(int, brt_stat *);
int _fstat_(int, brt_stat *);
int _wfstat_(int, brt_wstat *);
int utime_(const char *, brt_utimbuf *);
int _utime_(const char *, brt_utimbuf *);
int _wutime_(const wchar_t *, brt_utimbuf *);
int access_(const char *, int);
int _access_(const char *, int);
int _waccess_(const wchar_t *, int);
int _w_access_(const wchar_t *, int);
int chmod_(const char *, int);
int _wchmod_(const wchar_t *, int);
int rename_(const char *, const char *);
int _wrename_(const wchar_t *, const wchar_t *);
int _urename_(const wchar_t *, const wchar_t *);
int unlink_(const char *);
int remove_(const char *);
int _wunlink_(const wchar_t *);
int _wremove_(const wchar_t *);
int _uremove_(const wchar_t *);
int _uunlink_(const wchar_t *);
char *tmpnam_(char *);
wchar_t *_wtmpnam_(wchar_t *);
wchar_t *_utmpnam_(wchar_t *);
long _d2ttime_(unsigned, unsigned);
}
