/* Status with a 64-bit size: stat or fstat for everything, and the
 * operating system's 64-bit size for a regular file. */
#include <sys/stat.h>
#include <io.h>
#include <string.h>
#include "sdk_win32.h"

/* Both entry points read the ordinary stat record, choose a size, and have widen clear the output
   and copy the fields; if stat or fstat fails, the output is left untouched. */
static void widen(struct _stati64 *out, const struct stat *st, long long size) {
    memset(out, 0, sizeof *out);
    out->st_dev = st->st_dev;
    out->st_ino = st->st_ino;
    out->st_mode = st->st_mode;
    out->st_nlink = st->st_nlink;
    out->st_uid = (short)st->st_uid;
    out->st_gid = (short)st->st_gid;
    out->st_rdev = st->st_rdev;
    out->st_size = size;
    out->st_atime = st->st_atime;
    out->st_mtime = st->st_mtime;
    out->st_ctime = st->st_ctime;
}

int _stati64(const char *path, struct _stati64 *out) {
    struct stat st;
    if (stat(path, &st) != 0) return -1;
    /* Going through unsigned long keeps a 32-bit size with its top bit set positive: 0x80000000
       becomes 2147483648. */
    long long size = (unsigned long)st.st_size;
    sdk_file_attribute_data data;
    if (S_ISREG(st.st_mode) && GetFileAttributesExA(path, 0, &data))
        size = ((long long)data.size_high << 32) | data.size_low;
    widen(out, &st, size);
    return 0;
}

int _fstati64(int handle, struct _stati64 *out) {
    struct stat st;
    if (fstat(handle, &st) != 0) return -1;
    long long size = (unsigned long)st.st_size;
    if (S_ISREG(st.st_mode)) {
        long long whole = _filelengthi64(handle);
        /* A negative length means the query failed; the size from fstat then stands and the call
           still succeeds. */
        if (whole >= 0) size = whole;
    }
    widen(out, &st, size);
    return 0;
}
