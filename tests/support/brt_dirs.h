// The directory and path functions of brimrt.dll, through their exported
// names.
#pragma once
#include <cstddef>

#pragma pack(push, 1)
// Search state and entry data share one record, and readdir_ both takes and returns this type, so
// copy a name that must outlive the next read. Packing puts d_file_size at offset 26 and d_name at
// 30; natural alignment would move them to 28 and 32 and break the agreed layout.
struct brt_dir {
    void *d_find_handle;
    unsigned long d_attr_mask;
    char d_reserved[13];
    unsigned char d_attributes;
    unsigned short d_write_time, d_write_date;
    unsigned long d_file_size;
    char d_name[256];
    char d_reserved2[2];
    unsigned char d_scan_state;
    char *d_pattern;
};
// Same layout as brt_dir up to offset 30; from there the 2-byte name elements push d_scan_state
// from 288 to 544.
struct brt_wdir {
    void *d_find_handle;
    unsigned long d_attr_mask;
    char d_reserved[13];
    unsigned char d_attributes;
    unsigned short d_write_time, d_write_date;
    unsigned long d_file_size;
    wchar_t d_name[256];
    char d_reserved2[2];
    unsigned char d_scan_state;
    wchar_t *d_pattern;
};
#pragma pack(pop)
// With 4-byte pointers and longs the narrow record is 30 + 256 + 2 + 1 + 4 = 293 bytes and the
// wide one 30 + 512 + 2 + 1 + 4 = 549. A lost pack or a 4-byte wchar_t stops the build here.
static_assert(sizeof(brt_dir) == 293 && sizeof(brt_wdir) == 549);

// Free bytes are the product of the last three fields, taken in 64 bits: 2000000 clusters of 8
// sectors of 512 bytes make 8192000000, too large for unsigned.
struct brt_disk_space {
    unsigned cluster_count, free_cluster_count, sectors_per_cluster, bytes_per_sector;
};

extern "C" {
brt_dir *opendir_(const char *);
brt_dir *_opendir_(const char *, int);
brt_dir *__opendir_(const char *, int, brt_dir *);
brt_dir *readdir_(brt_dir *);
int closedir_(brt_dir *);
void rewinddir_(brt_dir *);
brt_wdir *_wopendir_(const wchar_t *);
// Matches _opendir_ in its parameters, not __opendir_; the wide form that also takes a record is
// _w__opendir_.
brt_wdir *__wopendir_(const wchar_t *, int);
brt_wdir *_w__opendir_(const wchar_t *, int, brt_wdir *);
brt_wdir *_wreaddir_(brt_wdir *);
int _wclosedir_(brt_wdir *);
void _wrewinddir_(brt_wdir *);
char *getcwd_(char *, size_t);
wchar_t *_wgetcwd_(wchar_t *, size_t);
wchar_t *_ugetcwd_(wchar_t *, size_t);
char *_getdcwd_(int, char *, size_t);
wchar_t *_wgetdcwd_(int, wchar_t *, size_t);
int chdir_(const char *);
int _wchdir_(const wchar_t *);
int _uchdir_(const wchar_t *);
int mkdir_(const char *);
int _wmkdir_(const wchar_t *);
int _umkdir_(const wchar_t *);
int rmdir_(const char *);
int _wrmdir_(const wchar_t *);
int _urmdir_(const wchar_t *);
unsigned _getdrive_(void);
unsigned _getdiskfree_(unsigned, brt_disk_space *);
void _splitpath_(const char *, char *, char *, char *, char *);
void _wsplitpath_(const wchar_t *, wchar_t *, wchar_t *, wchar_t *, wchar_t *);
void _w_splitpath_(const wchar_t *, wchar_t *, wchar_t *, wchar_t *, wchar_t *);
void _u_splitpath_(const wchar_t *, wchar_t *, wchar_t *, wchar_t *, wchar_t *);
// Takes a single buffer and hands the parts back through four pointers, where _splitpath_ takes a
// separate buffer for each part.
void _splitpath2_(const char *, char *, char **, char **, char **, char **);
void _wsplitpath2_(const wchar_t *, wchar_t *, wchar_t **, wchar_t **, wchar_t **, wchar_t **);
void _makepath_(char *, const char *, const char *, const char *, const char *);
void _wmakepath_(wchar_t *, const wchar_t *, const wchar_t *, const wchar_t *, const wchar_t *);
void _u_makepath_(wchar_t *, const wchar_t *, const wchar_t *, const wchar_t *, const wchar_t *);
char *_fullpath_(char *, const char *, size_t);
wchar_t *_wfullpath_(wchar_t *, const wchar_t *, size_t);
wchar_t *_w_fullpath_(wchar_t *, const wchar_t *, size_t);
wchar_t *_u_fullpath_(wchar_t *, const wchar_t *, size_t);
void _searchenv_(const char *, const char *, char *);
void _wsearchenv_(const wchar_t *, const wchar_t *, wchar_t *);
}
