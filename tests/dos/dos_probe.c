/* A program for the DOS interface: the record and attribute names of
 * <dos.h>, a file made, written, timed and found again. */
#include <dos.h>
#include <stdio.h>
#include <string.h>

static int failures;
/* The do and while (0) make the macro one statement. A failed check is printed and counted and the
   run goes on; c is evaluated once, so it may be a call with effects. */
#define CHECK(c) do { if (!(c)) { printf("FAIL line %d: %s\n", __LINE__, #c); ++failures; } } while (0)

int main(void) {
    struct find_t f;
    struct dosdate_t d;
    struct dostime_t t;
    struct diskfree_t space;
    unsigned drive, done, attr;
    unsigned short fd, ft;
    int h;
    void *block;

    CHECK(sizeof f == 286 && sizeof d == 5 && sizeof t == 4 && sizeof space == 16);
    _dos_getdate(&d);
    _dos_gettime(&t);
    CHECK(d.year >= 2000 && d.month >= 1 && d.month <= 12 && d.dayofweek <= 6);
    CHECK(t.hour < 24 && t.minute < 60 && t.hsecond < 100);
    CHECK(_dos_getdrive(&drive) == drive && drive >= 1 && drive <= 26);
    CHECK(_dos_getdiskfree(0, &space) == 0 && space.bytes_per_sector > 0);

    CHECK(_dos_creat("dos_probe.tmp", _A_NORMAL, &h) == 0);
    CHECK(_dos_write(h, "line\n", 5, &done) == 0 && done == 5);
    /* The date packs year - 1980, month and day, the time hours, minutes and seconds / 2: here 2
       January 2020, 03:04:10, the last 5 standing for ten seconds. */
    CHECK(_dos_setftime(h, (40 << 9) | (1 << 5) | 2, (3 << 11) | (4 << 5) | 5) == 0);
    CHECK(_dos_getftime(h, &fd, &ft) == 0 && fd == ((40 << 9) | (1 << 5) | 2) && ft == ((3 << 11) | (4 << 5) | 5));
    CHECK(_dos_close(h) == 0);
    CHECK(_dos_setfileattr("dos_probe.tmp", _A_RDONLY | _A_ARCH) == 0);
    CHECK(_dos_getfileattr("dos_probe.tmp", &attr) == 0 && (attr & _A_RDONLY));
    CHECK(_dos_findfirst("dos_probe.t*", _A_NORMAL | _A_RDONLY | _A_ARCH, &f) == 0);
    CHECK(strcmp(f.name, "dos_probe.tmp") == 0 && f.size == 5 && (f.attrib & _A_RDONLY));
    CHECK(f.wr_date == ((40 << 9) | (1 << 5) | 2) && f.wr_time == ((3 << 11) | (4 << 5) | 5));
    CHECK(_dos_findnext(&f) != 0);
    CHECK(_dos_findclose(&f) == 0);
    /* Without the read-only bit remove can delete the file below. Before that, _dos_creatnew meets
       the existing file and returns 80, the system's code for it. */
    CHECK(_dos_setfileattr("dos_probe.tmp", _A_NORMAL) == 0);
    CHECK(_dos_creatnew("dos_probe.tmp", _A_NORMAL, &h) == 80);
    remove("dos_probe.tmp");

    /* Two paragraphs of 16 bytes, the 32 bytes that memset then fills. */
    CHECK(_dos_allocmem(2, &block) == 0 && block != 0);
    if (block) memset(block, 0, 32);
    CHECK(_dos_freemem(block) == 0);

    printf("%s\n", failures ? "dos_probe failed" : "dos_probe passed");
    return failures != 0;
}
