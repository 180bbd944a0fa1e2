/* POSIX-style file code (unistd.h, the Windows names of the same calls)
 * and 64-bit positions in a file over 2 GiB. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>
#ifdef _WIN32
#  include <io.h>
#  include <direct.h>
#  include <windows.h>
#endif
#include <unistd.h>
#include "check.h"

/* Runs the descriptor calls, under plain and underscore names, on an 11-byte file cut to 5, then
   checks positions in a file too long for a signed 32-bit offset. The large file is read and
   written first through a descriptor and then through a stream. The order matters: the stream part
   reads back the MARK that the descriptor part wrote. */
#define BIG ((long long)3 << 30)   /* 3 GiB */

/* A sparse file of BIG bytes, made by the operating system. */
static int make_big_file(const char *name) {
    HANDLE h = CreateFileA(name, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE) return -1;
    /* The distance is passed in two halves. For 3 GiB the high half is 0 and the low half
       0xC0000000, which is negative as a LONG; passing the high half makes the call treat both as
       one 64-bit distance. */
    LONG high = (LONG)(BIG >> 32);
    SetFilePointer(h, (LONG)(BIG & 0xFFFFFFFF), &high, FILE_BEGIN);
    BOOL ok = SetEndOfFile(h);
    CloseHandle(h);
    return ok ? 0 : -1;
}

int main(void) {
    const char *name = "posixio.dat";
    int fd = open(name, O_RDWR | O_CREAT | O_TRUNC | O_BINARY, S_IREAD | S_IWRITE);
    CHECK(fd >= 0);
    CHECK(write(fd, "hello world", 11) == 11);
    CHECK(lseek(fd, 6, SEEK_SET) == 6);
    char buf[16] = {0};
    CHECK(read(fd, buf, 5) == 5 && memcmp(buf, "world", 5) == 0);
    CHECK(_lseek(fd, 0, SEEK_END) == 11);
    CHECK(ftruncate(fd, 5) == 0 && lseek(fd, 0, SEEK_END) == 5);
    CHECK(isatty(fd) == 0 && _isatty(fd) == 0);
    CHECK(close(fd) == 0);
    CHECK(close(fd) == -1 && errno == EBADF);

    CHECK(access(name, F_OK) == 0 && _access(name, W_OK) == 0);
    struct stat st;
    CHECK(stat(name, &st) == 0 && st.st_size == 5 && S_ISREG(st.st_mode));
    CHECK(_stat(name, &st) == 0 && st.st_size == 5);
    /* The Windows spelling of the record, with either call. */
    struct _stat wst;
    CHECK(_stat(name, &wst) == 0 && wst.st_size == 5 && (wst.st_mode & _S_IFREG));
    CHECK(stat(name, &wst) == 0 && !S_ISFIFO(wst.st_mode) && !S_ISLNK(wst.st_mode));
    CHECK(_S_IFIFO == S_IFIFO && (S_IFIFO & S_IFMT) == S_IFIFO && !(S_IFIFO & (S_IFCHR | S_IFDIR | S_IFREG)));
    FILE *fp = fopen(name, "rb");
    /* Descriptors 0 to 2 belong to the standard streams, so a newly opened file is expected at 3
       or above. */
    CHECK(fp && _fileno(fp) >= 3 && fileno(fp) == _fileno(fp));
    CHECK(fp && _setmode(_fileno(fp), O_BINARY) != -1);
    CHECK(fp && _fstat(_fileno(fp), &wst) == 0 && wst.st_size == 5 && S_ISREG(wst.st_mode));
    if (fp) fclose(fp);
    CHECK(unlink(name) == 0 && access(name, F_OK) == -1 && errno == ENOENT);

    char cwd[260];
    CHECK(getcwd(cwd, sizeof cwd) == cwd && _getcwd(cwd, sizeof cwd) == cwd && strlen(cwd) > 2);
    CHECK(_mkdir("posixio_dir") == 0 && _rmdir("posixio_dir") == 0);

    /* 64-bit positions. */
    CHECK(make_big_file(name) == 0);
    fd = _open(name, O_RDWR | O_BINARY);
    CHECK(fd >= 0);
    CHECK(_filelengthi64(fd) == BIG);
    /* MARK fills the bytes from BIG - 8 to BIG - 5, which leaves the position at BIG - 4 and the
       last four bytes zero. */
    CHECK(_lseeki64(fd, BIG - 8, SEEK_SET) == BIG - 8);
    CHECK(_write(fd, "MARK", 4) == 4);
    CHECK(_telli64(fd) == BIG - 4);
    CHECK(_lseeki64(fd, -4, SEEK_END) == BIG - 4);
    CHECK(_lseeki64(fd, 0, SEEK_CUR) == BIG - 4);
    CHECK(lseek(fd, 0, SEEK_SET) == 0);
    /* The first call would land before the start of the file; the second has an origin that is
       none of the three SEEK values. */
    CHECK(_lseeki64(fd, -1, SEEK_SET) == -1 && _lseeki64(fd, 0, 3) == -1 && errno == EINVAL);
    CHECK(_lseeki64(-1, 0, SEEK_SET) == -1 && errno == EBADF);
    struct _stati64 big;
    CHECK(_fstati64(fd, &big) == 0 && big.st_size == BIG);
    CHECK(_close(fd) == 0);
    CHECK(_stati64(name, &big) == 0 && big.st_size == BIG && S_ISREG(big.st_mode));

    fp = fopen(name, "rb");
    CHECK(fp != NULL);
    if (fp) {
        CHECK(_fseeki64(fp, BIG - 8, SEEK_SET) == 0);
        CHECK(fread(buf, 1, 8, fp) == 8 && memcmp(buf + 0, "MARK", 4) == 0);
        CHECK(_ftelli64(fp) == BIG);
        CHECK(fgetc(fp) == EOF && feof(fp));
        /* Seeking also clears the end-of-file state set just above. The four bytes before MARK
           were never written, so they read as zeros. */
        CHECK(_fseeki64(fp, -12, SEEK_END) == 0 && _ftelli64(fp) == BIG - 12);
        CHECK(fread(buf, 1, 4, fp) == 4 && memcmp(buf, "\0\0\0\0", 4) == 0);
        /* The position is BIG - 8 after that read; skipping the M reaches the A at BIG - 7, and
           reading it leaves BIG - 6. */
        CHECK(_fseeki64(fp, 1, SEEK_CUR) == 0 && fgetc(fp) == 'A' && _ftelli64(fp) == BIG - 6);
        /* Back under 2 GiB, the ordinary calls take over again. */
        CHECK(_fseeki64(fp, 100, SEEK_SET) == 0 && ftell(fp) == 100 && _ftelli64(fp) == 100);
        CHECK(_fseeki64(fp, 0, 7) == -1 && errno == EINVAL);
        fclose(fp);
    }
    CHECK(_unlink(name) == 0);
    return CHECK_DONE("posixio");
}
