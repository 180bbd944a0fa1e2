/* Names that the toolchain's C++ library (compiled against the cross
 * toolchain's own C headers) calls for its file streams, number parsing
 * and wide conversions: the 64-bit positioning names, the number parsers
 * its headers route strtod through, the current multibyte maximum and
 * the 64-bit status (both called through import slots, as DLL
 * functions). */
#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

FILE *fopen64(const char *name, const char *mode) {
    return fopen(name, mode);
}

int fseeko64(FILE *fp, long long offset, int whence) {
    return _fseeki64(fp, offset, whence);
}

long long ftello64(FILE *fp) {
    return _ftelli64(fp);
}

long long lseek64(int handle, long long offset, int whence) {
    return _lseeki64(handle, offset, whence);
}

double __mingw_strtod(const char *s, char **end) {
    return strtod(s, end);
}

float __mingw_strtof(const char *s, char **end) {
    return strtof(s, end);
}

static int mb_cur_max(void) {
    return MB_CUR_MAX;
}
int (*const brt_mb_cur_max_slot)(void) __asm__("__imp_____mb_cur_max_func") = mb_cur_max;

/* The toolchain's 64-bit status record: 32-bit device numbers, 16-bit
 * inode and mode fields, a 64-bit size and 64-bit times. The mode bits
 * have the same values as ours. */
struct toolchain_stat64 {
    int st_dev;
    unsigned short st_ino;
    unsigned short st_mode;
    short st_nlink;
    short st_uid;
    short st_gid;
    int st_rdev;
    long long st_size;
    long long st_atime;
    long long st_mtime;
    long long st_ctime;
};
_Static_assert(sizeof(struct toolchain_stat64) == 56, "toolchain _stat64 layout");

static int toolchain_fstat64(int handle, struct toolchain_stat64 *out) {
    struct _stati64 st;
    if (_fstati64(handle, &st) != 0) return -1;
    memset(out, 0, sizeof *out);
    out->st_dev = st.st_dev;
    out->st_ino = (unsigned short)st.st_ino;
    out->st_mode = st.st_mode;
    out->st_nlink = st.st_nlink;
    out->st_uid = st.st_uid;
    out->st_gid = st.st_gid;
    out->st_rdev = st.st_rdev;
    out->st_size = st.st_size;
    out->st_atime = (unsigned long)st.st_atime;
    out->st_mtime = (unsigned long)st.st_mtime;
    out->st_ctime = (unsigned long)st.st_ctime;
    return 0;
}
int (*const brt_fstat64_slot)(int, struct toolchain_stat64 *) __asm__("__imp___fstat64") =
    toolchain_fstat64;
