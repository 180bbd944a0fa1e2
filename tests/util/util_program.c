/* The utilities through the library's own headers, from a C program: the
 * names bind to their exports and records such as div_t come back as the
 * library returns them. The exit code is the number of the first check
 * that failed, 0 when all held. */
#include <conio.h>
#include <dos.h>
#include <stdlib.h>
#include <string.h>

static int by_value(const void *a, const void *b) {
    int x = *(const int *)a, y = *(const int *)b;
    return (x > y) - (x < y);
}

int main(void) {
    int v[8] = {5, -2, 9, 0, 7, 7, -8, 3};
    int key = 7, extra = 11;
    unsigned count = 7;
    char src[] = "abcde", dst[] = "#####";
    char from[8] = "segment", to[8] = {0};
    struct SREGS regs;
    /* The port functions fault here; taking their addresses links them. */
    unsigned (*volatile narrow_ports[])(unsigned) = {inp, inpw};
    unsigned (*volatile narrow_outputs[])(unsigned, unsigned) = {outp, outpw};
    unsigned long (*volatile wide_ports[])(unsigned) = {inpd};
    unsigned long (*volatile wide_outputs[])(unsigned, unsigned long) = {outpd};
    div_t d = div(-7, 2);
    ldiv_t l = ldiv(7L, -2L);

    if (d.quot != -3 || d.rem != -1) return 1;
    if (l.quot != -3 || l.rem != 1) return 2;
    if (abs(-4) != 4 || labs(-4L) != 4 || min(2, -3) != -3 || max(2, -3) != 2) return 3;
    if (_rotl(0x80000001u, 1) != 3 || _lrotl(0x80000001ul, 33) != 3 || _rotr(3u, 1) != 0x80000001u ||
        _lrotr(3ul, 1) != 0x80000001ul)
        return 4;
    if (rand() != 16838 || rand() != 5758) return 5;
    srand(1);
    if (rand() != 16838) return 6;
    qsort(v, 7, sizeof v[0], by_value);
    if (v[0] != -8 || v[3] != 5 || v[6] != 9) return 7;
    if (bsearch(&key, v, 7, sizeof v[0], by_value) == NULL) return 8;
    if (lfind(&extra, v, &count, sizeof v[0], by_value) != NULL) return 9;
    if (lsearch(&extra, v, &count, sizeof v[0], by_value) != &v[7] || count != 8 || v[7] != 11) return 10;
    swab(src, dst, 5);
    if (strcmp(dst, "badc#") != 0) return 11;
    segread(&regs);
    movedata(regs.ds, (unsigned)from, regs.ds, (unsigned)to, sizeof from);
    if (strcmp(to, "segment") != 0) return 12;
    (void)narrow_ports;
    (void)narrow_outputs;
    (void)wide_ports;
    (void)wide_outputs;
    return 0;
}
