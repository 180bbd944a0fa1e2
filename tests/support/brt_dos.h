// The DOS-compatible services of brimrt.dll, through their exported names.
#pragma once
#include <cstddef>

#pragma pack(push, 1)
struct brt_find_t {
    void *find_handle;
    unsigned attr_mask;
    char reserved[13];
    unsigned char attrib;
    unsigned short wr_time, wr_date;
    unsigned long size;
    char name[256];
};
struct brt_wfind_t {
    void *find_handle;
    unsigned attr_mask;
    char reserved[13];
    unsigned char attrib;
    unsigned short wr_time, wr_date;
    unsigned long size;
    wchar_t name[261];
};
struct brt_dosdate_t {
    unsigned char day, month;
    unsigned short year;
    unsigned char dayofweek;
};
struct brt_dostime_t {
    unsigned char hour, minute, second, hsecond;
};
#pragma pack(pop)
struct brt_diskfree_t {
    unsigned total_clusters, avail_clusters, sectors_per_cluster, bytes_per_sector;
};
static_assert(sizeof(brt_find_t) == 286 && offsetof(brt_find_t, name) == 30);
static_assert(sizeof(brt_dosdate_t) == 5 && sizeof(brt_dostime_t) == 4);

extern "C" {
unsigned _dos_findfirst_(const char *, unsigned, brt_find_t *);
unsigned _dos_findnext_(brt_find_t *);
unsigned _dos_findclose_(brt_find_t *);
unsigned _wdos_findfirst_(const wchar_t *, unsigned, brt_wfind_t *);
unsigned _wdos_findnext_(brt_wfind_t *);
unsigned _wdos_findclose_(brt_wfind_t *);
unsigned _dos_open_(const char *, unsigned, int *);
unsigned _dos_creat_(const char *, unsigned, int *);
unsigned _dos_creatnew_(const char *, unsigned, int *);
unsigned _dos_close_(int);
unsigned _dos_commit_(int);
unsigned _dos_read_(int, void *, unsigned, unsigned *);
unsigned _dos_write_(int, const void *, unsigned, unsigned *);
unsigned _dos_getftime_(int, unsigned short *, unsigned short *);
unsigned _dos_setftime_(int, unsigned short, unsigned short);
unsigned _dos_getfileattr_(const char *, unsigned *);
unsigned _dos_setfileattr_(const char *, unsigned);
void _dos_getdate_(brt_dosdate_t *);
unsigned _dos_setdate_(brt_dosdate_t *);
void _dos_gettime_(brt_dostime_t *);
unsigned _dos_settime_(brt_dostime_t *);
unsigned _dos_getdrive_(unsigned *);
void _dos_setdrive_(unsigned, unsigned *);
unsigned _dos_getdiskfree_(unsigned, brt_diskfree_t *);
unsigned _dos_allocmem_(unsigned, void **);
unsigned _dos_freemem_(void *);
}
