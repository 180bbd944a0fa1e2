#ifndef _DIRECT_H_INCLUDED
#define _DIRECT_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>

/* Directory scans, the current directory and drive, and path names.
 * Paths may use "\\" or "/" as separators; a double-byte character of the
 * current code page is never split, and its trail byte never counts as a
 * separator. */

#define _MAX_PATH  260
#define _MAX_DRIVE 3
#define _MAX_DIR   256
#define _MAX_FNAME 256
#define _MAX_EXT   256

#include <_brt_attr.h>

/* The directory record: opendir returns it and readdir fills it with the
 * next entry. Programs read the fields directly, so the layout is fixed
 * (293 bytes narrow, 549 bytes wide). */
#pragma pack(push, 1)
typedef struct dirent {
    void *d_find_handle;            /* the Win32 find handle */
    unsigned long d_attr_mask;      /* entries sharing no bit with it are skipped */
    char d_reserved[13];
    unsigned char d_attributes;     /* low byte of the Win32 attributes */
    unsigned short d_write_time;    /* DOS time word of the last write */
    unsigned short d_write_date;    /* DOS date word of the last write */
    unsigned long d_file_size;      /* low 32 bits of the size */
    char d_name[256];
    char d_reserved2[2];
    unsigned char d_scan_state;     /* 0 first entry loaded, 1 scanning, 3 closed */
    char *d_pattern;                /* copy of the name given to opendir */
} DIR;
typedef struct _wdirent {
    void *d_find_handle;
    unsigned long d_attr_mask;
    char d_reserved[13];
    unsigned char d_attributes;
    unsigned short d_write_time;
    unsigned short d_write_date;
    unsigned long d_file_size;
    wchar_t d_name[256];
    char d_reserved2[2];
    unsigned char d_scan_state;
    wchar_t *d_pattern;
} WDIR;
#pragma pack(pop)

#ifndef _DISK_SPACE_RECORD_DEFINED
#define _DISK_SPACE_RECORD_DEFINED
typedef struct disk_space_record {
    unsigned cluster_count;
    unsigned free_cluster_count;
    unsigned sectors_per_cluster;
    unsigned bytes_per_sector;
} disk_space_record;
#endif

_BRT_BEGIN
/* Directory scans. opendir(name) lists a directory (with or without a
 * trailing separator) or the matches of a pattern with "*" and "?";
 * _opendir takes the attribute mask itself (opendir skips volume labels);
 * __opendir starts a search into a record the caller owns. readdir
 * returns the record filled with the next entry, or null at the end. */
_BRT_API(DIR *, opendir, (const char *name));
_BRT_API(DIR *, _opendir, (const char *name, int mask));
_BRT_API(DIR *, __opendir, (const char *name, int mask, DIR *d));
_BRT_API(DIR *, readdir, (DIR *d));
_BRT_API(int, closedir, (DIR *d));
_BRT_API(void, rewinddir, (DIR *d));
_BRT_API(WDIR *, _wopendir, (const wchar_t *name));
_BRT_API(WDIR *, __wopendir, (const wchar_t *name, int mask));
_BRT_API(WDIR *, _w__opendir, (const wchar_t *name, int mask, WDIR *d));
_BRT_API(WDIR *, _wreaddir, (WDIR *d));
_BRT_API(int, _wclosedir, (WDIR *d));
_BRT_API(void, _wrewinddir, (WDIR *d));

/* The current directory and drive. With a null buffer getcwd and
 * _getdcwd return a new heap block of at least size characters; a given
 * buffer smaller than the name plus its null fails with ERANGE. Drives
 * count from 1 = A; 0 is the current drive. */
_BRT_API(char *, getcwd, (char *buf, size_t size));
_BRT_API(wchar_t *, _wgetcwd, (wchar_t *buf, size_t size));
_BRT_API(wchar_t *, _ugetcwd, (wchar_t *buf, size_t size));
_BRT_API(char *, _getdcwd, (int drive, char *buf, size_t size));
_BRT_API(wchar_t *, _wgetdcwd, (int drive, wchar_t *buf, size_t size));
_BRT_API(int, chdir, (const char *path));
_BRT_API(int, _wchdir, (const wchar_t *path));
_BRT_API(int, _uchdir, (const wchar_t *path));
_BRT_API(int, mkdir, (const char *path));
_BRT_API(int, _wmkdir, (const wchar_t *path));
_BRT_API(int, _umkdir, (const wchar_t *path));
_BRT_API(int, rmdir, (const char *path));
_BRT_API(int, _wrmdir, (const wchar_t *path));
_BRT_API(int, _urmdir, (const wchar_t *path));
_BRT_API(unsigned, _getdrive, (void));
_BRT_API(unsigned, _getdiskfree, (unsigned drive, disk_space_record *info));

/* Path names. _splitpath stores the drive ("c:" or empty), the directory
 * (with its trailing separator), the file name and the extension (from the
 * last "." of the last component) into buffers of _MAX_DRIVE, _MAX_DIR,
 * _MAX_FNAME and _MAX_EXT; null outputs are skipped. _splitpath2 stores
 * the parts one after the other in buf and points at them; a path starting
 * with two separators has the server name as its drive part. _makepath
 * joins the parts with the first separator the directory or name uses.
 * _fullpath completes a path in buf (or a new block of _MAX_PATH when buf
 * is null); ERANGE when it does not fit. */
_BRT_API(void, _splitpath, (const char *path, char *drive, char *dir, char *fname, char *ext));
_BRT_API(void, _wsplitpath, (const wchar_t *path, wchar_t *drive, wchar_t *dir,
                             wchar_t *fname, wchar_t *ext));
_BRT_API(void, _w_splitpath, (const wchar_t *path, wchar_t *drive, wchar_t *dir,
                              wchar_t *fname, wchar_t *ext));
_BRT_API(void, _u_splitpath, (const wchar_t *path, wchar_t *drive, wchar_t *dir,
                              wchar_t *fname, wchar_t *ext));
_BRT_API(void, _splitpath2, (const char *path, char *buf, char **drive, char **dir,
                             char **fname, char **ext));
_BRT_API(void, _wsplitpath2, (const wchar_t *path, wchar_t *buf, wchar_t **drive,
                              wchar_t **dir, wchar_t **fname, wchar_t **ext));
_BRT_API(void, _makepath, (char *path, const char *drive, const char *dir, const char *fname,
                           const char *ext));
_BRT_API(void, _wmakepath, (wchar_t *path, const wchar_t *drive, const wchar_t *dir,
                            const wchar_t *fname, const wchar_t *ext));
_BRT_API(void, _u_makepath, (wchar_t *path, const wchar_t *drive, const wchar_t *dir,
                             const wchar_t *fname, const wchar_t *ext));
_BRT_API(char *, _fullpath, (char *buf, const char *path, size_t size));
_BRT_API(wchar_t *, _wfullpath, (wchar_t *buf, const wchar_t *path, size_t size));
_BRT_API(wchar_t *, _w_fullpath, (wchar_t *buf, const wchar_t *path, size_t size));
_BRT_API(wchar_t *, _u_fullpath, (wchar_t *buf, const wchar_t *path, size_t size));
_BRT_END

/* The names Windows programs use. */
_BRT_BEGIN
_BRT_ALIAS(char *, _getcwd, getcwd, (char *, size_t));
_BRT_ALIAS(int, _chdir, chdir, (const char *));
_BRT_ALIAS(int, _mkdir, mkdir, (const char *));
_BRT_ALIAS(int, _rmdir, rmdir, (const char *));
_BRT_END

#include <_brt_end.h>
#endif
