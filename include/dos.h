#ifndef _DOS_H_INCLUDED
#define _DOS_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>

/* Segment registers, as segread stores them. */
struct SREGS {
    unsigned short es, cs, ss, ds, fs, gs;
};
typedef struct SREGS segment_register_record;

#include <_brt_attr.h>

#pragma pack(push, 1)
/* A file search: the open search and its mask, then the entry found. Its
 * first 286 bytes have the layout of the directory record. */
struct find_t {
    void *_find_handle;          /*  0 the open search; -1 when none */
    unsigned _attr_mask;         /*  4 */
    char _reserved[13];          /*  8 */
    unsigned char attrib;        /* 21 the low attribute byte */
    unsigned short wr_time;      /* 22 last write, DOS time word */
    unsigned short wr_date;      /* 24 last write, DOS date word */
    unsigned long size;          /* 26 */
    char name[256];              /* 30 */
};
/* The wide form: the same head, the name in wide characters. */
struct _wfind_t {
    void *_find_handle;
    unsigned _attr_mask;
    char _reserved[13];
    unsigned char attrib;
    unsigned short wr_time;
    unsigned short wr_date;
    unsigned long size;
    wchar_t name[261];
};
struct dosdate_t {
    unsigned char day;           /* 1 to 31 */
    unsigned char month;         /* 1 to 12 */
    unsigned short year;
    unsigned char dayofweek;     /* 0 = Sunday */
};
struct dostime_t {
    unsigned char hour;
    unsigned char minute;
    unsigned char second;
    unsigned char hsecond;       /* hundredths */
};
#pragma pack(pop)
struct diskfree_t {
    unsigned total_clusters;
    unsigned avail_clusters;
    unsigned sectors_per_cluster;
    unsigned bytes_per_sector;
};
typedef struct find_t dos_find_record;
typedef struct _wfind_t wdos_find_record;
typedef struct dosdate_t dos_date_record;
typedef struct dostime_t dos_time_record;

_BRT_BEGIN
/* DOS-compatible services over Win32. Each returns 0 on success and,
 * unless noted, -1 with errno and _doserrno set on failure. */

/* File search. An attribute mask of 0 finds files but no directories. */
_BRT_API(unsigned, _dos_findfirst, (const char *, unsigned, struct find_t *));
_BRT_API(unsigned, _dos_findnext, (struct find_t *));
_BRT_API(unsigned, _dos_findclose, (struct find_t *));
_BRT_API(unsigned, _wdos_findfirst, (const wchar_t *, unsigned, struct _wfind_t *));
_BRT_API(unsigned, _wdos_findnext, (struct _wfind_t *));
_BRT_API(unsigned, _wdos_findclose, (struct _wfind_t *));

/* Opening and creating: mode holds the access (0 read, 1 write, 2 both)
 * and the share bits; attr the _A_ bits of a new file. _dos_creatnew
 * refuses an existing file and returns the system's error code for it. */
_BRT_API(unsigned, _dos_open, (const char *, unsigned, int *));
_BRT_API(unsigned, _dos_creat, (const char *, unsigned, int *));
_BRT_API(unsigned, _dos_creatnew, (const char *, unsigned, int *));
_BRT_API(unsigned, _dos_close, (int));
_BRT_API(unsigned, _dos_commit, (int));

/* Raw transfers (no translation) and the last-write time of a handle. */
_BRT_API(unsigned, _dos_read, (int, void *, unsigned, unsigned *));
_BRT_API(unsigned, _dos_write, (int, const void *, unsigned, unsigned *));
_BRT_API(unsigned, _dos_getftime, (int, unsigned short *, unsigned short *));
_BRT_API(unsigned, _dos_setftime, (int, unsigned short, unsigned short));
_BRT_API(unsigned, _dos_getfileattr, (const char *, unsigned *));
_BRT_API(unsigned, _dos_setfileattr, (const char *, unsigned));

/* The system's local date and time; setting them needs the privilege to
 * change the clock. */
_BRT_API(void, _dos_getdate, (struct dosdate_t *));
_BRT_API(unsigned, _dos_setdate, (struct dosdate_t *));
_BRT_API(void, _dos_gettime, (struct dostime_t *));
_BRT_API(unsigned, _dos_settime, (struct dostime_t *));

/* Drives (1 = A) and disk space; 0 names the current drive. */
_BRT_API(unsigned, _dos_getdrive, (unsigned *));
_BRT_API(void, _dos_setdrive, (unsigned, unsigned *));
_BRT_API(unsigned, _dos_getdiskfree, (unsigned, struct diskfree_t *));

/* Memory blocks of 16-byte paragraphs. */
_BRT_API(unsigned, _dos_allocmem, (unsigned, void **));
_BRT_API(unsigned, _dos_freemem, (void *));

/* Segments and selectors */
/* n bytes from src_segment:src_offset to dst_segment:dst_offset, copied
 * forwards (the areas should not overlap). */
_BRT_API(void, movedata, (unsigned src_segment, unsigned src_offset, unsigned dst_segment,
                          unsigned dst_offset, unsigned n));
_BRT_API(void, segread, (segment_register_record *r));
_BRT_END

#include <_brt_end.h>
#endif
