// Sorting, searching and the small utilities of brimrt.dll, through their
// exported names.
#pragma once
#include <cstddef>

// Returned by value, so the order and types of the members must match the library's.
struct brt_div_t {
    int quot, rem;
};
struct brt_ldiv_t {
    long quot, rem;
};
// segread_ gets only a pointer to this, so the layout must match the library's: six 16-bit
// members, 12 bytes, no padding.
struct brt_sregs {
    unsigned short es, cs, ss, ds, fs, gs;
};
using brt_compare = int (*)(const void *, const void *);

extern "C" {
void qsort_(void *, size_t, size_t, brt_compare);
void *bsearch_(const void *, const void *, size_t, size_t, brt_compare);
void *lfind_(const void *, const void *, unsigned *, unsigned, brt_compare);
// Unlike in lfind_ the table is not const: lsearch appends a key it does not find and raises the
// count, so the array needs room for one more element.
void *lsearch_(const void *, void *, unsigned *, unsigned, brt_compare);
int rand_(void);
void srand_(unsigned);
int abs_(int);
long labs_(long);
brt_div_t div_(int, int);
brt_ldiv_t ldiv_(long, long);
int min_(int, int);
int max_(int, int);
unsigned _rotl_(unsigned, int);
unsigned _rotr_(unsigned, int);
unsigned long _lrotl_(unsigned long, int);
unsigned long _lrotr_(unsigned long, int);
void swab_(char *, char *, int);
void movedata_(unsigned, unsigned, unsigned, unsigned, unsigned);
void segread_(brt_sregs *);
unsigned inp_(unsigned);
unsigned inpw_(unsigned);
unsigned long inpd_(unsigned);
unsigned outp_(unsigned, unsigned);
unsigned outpw_(unsigned, unsigned);
unsigned long outpd_(unsigned, unsigned long);
}
