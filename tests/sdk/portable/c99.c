/* The C99 and POSIX additions: wide memory functions and characters,
 * search trees, 64-bit arithmetic, difftime, _Exit. */
#include <complex.h>
#include <ctype.h>
#include <fenv.h>
#include <search.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wchar.h>
#include <wctype.h>
#include "check.h"

/* Compares instead of subtracting, as x - y could overflow for keys far apart. The second branch
   gives 1 for greater and 0 for equal. */
static int compare_ints(const void *a, const void *b) {
    int x = *(const int *)a, y = *(const int *)b;
    return x < y ? -1 : x > y;
}

static int walked[16], walked_count;
/* twalk reports an inner node three times and a leaf once. Taking only postorder (the visit
   between the two subtrees) and leaf records each key once, in ascending order. The node pointer
   leads to the stored key pointer, hence the double dereference. */
static void collect(const void *node, VISIT v, int depth) {
    (void)depth;
    if (v == postorder || v == leaf) walked[walked_count++] = **(const int *const *)node;
}

int main(int argc, char **argv) {
    wchar_t w[8];
    CHECK(wmemset(w, L'a', 7) == w && w[0] == L'a' && w[6] == L'a');
    /* wmemset adds no terminator, and wcslen below needs one. */
    w[7] = 0;
    CHECK(wcslen(w) == 7 && wcsnlen(w, 3) == 3 && wcsnlen(w, 20) == 7);
    wchar_t copy[8];
    CHECK(wmemcpy(copy, L"brimrt", 7) == copy && wcscmp(copy, L"brimrt") == 0);
    /* The ranges overlap, so a plain forward copy would smear the first letter. Units 1 to 5
       become "brimr" after the old 'b', and the terminator at index 6 stays in place. */
    CHECK(wmemmove(copy + 1, copy, 5) == copy + 1 && wcscmp(copy, L"bbrimr") == 0);
    CHECK(wmemcmp(L"abc", L"abd", 3) < 0 && wmemcmp(L"abc", L"abc", 3) == 0);
    CHECK(wmemchr(L"hello", L'l', 5) == NULL ? 0 : *wmemchr(L"hello", L'l', 5) == L'l');
    CHECK(wmemchr(L"hello", L'z', 5) == NULL);
    CHECK(btowc('A') == L'A' && btowc(EOF) == WEOF && wctob(L'A') == 'A');
    mbstate_t state;
    memset(&state, 0, sizeof state);
    CHECK(mbsinit(&state) && mbsinit(NULL));
    CHECK(isblank(' ') && isblank('\t') && !isblank('\n') && !isblank('x'));
    CHECK(iswblank(L' ') && !iswblank(L'\n'));
    CHECK(strnlen("abc", 10) == 3 && strnlen("abcdef", 4) == 4);
    char *dup = strdup("dup");
    CHECK(dup && strcmp(dup, "dup") == 0);
    free(dup);

    /* Orientation: a fresh stream has none, the first claim sticks. */
    FILE *fp = tmpfile();
    CHECK(fp && fwide(fp, 0) == 0 && fwide(fp, 1) > 0 && fwide(fp, -1) > 0);
    if (fp) fclose(fp);
    CHECK(fwide(stderr, -1) < 0);

    CHECK(llabs(-5000000000LL) == 5000000000LL);
    lldiv_t q = lldiv(-7000000001LL, 1000000000LL);
    /* Division truncates toward zero and the remainder takes the dividend's sign: -7 * 1000000000
       - 1 = -7000000001. */
    CHECK(q.quot == -7 && q.rem == -1);
    CHECK(difftime((time_t)1000, (time_t)400) == 600.0);

    /* Search trees: insert, find, delete, walk in order. */
    static int keys[] = {50, 20, 70, 10, 30, 60, 80, 20};
    void *root = NULL;
    /* The root is passed by address because inserting or deleting may replace it. The eighth key
       repeats 20, so tsearch returns the node already there and the tree holds seven. */
    for (int i = 0; i < 8; ++i) CHECK(tsearch(&keys[i], &root, compare_ints) != NULL);
    /* A separate variable will do for the lookup, since the comparison looks at values and not at
       addresses. */
    int probe = 30;
    int **found = tfind(&probe, &root, compare_ints);
    CHECK(found && **found == 30);
    CHECK(*(int **)tsearch(&keys[7], &root, compare_ints) == &keys[1]);   /* the first 20 stays */
    probe = 50;
    CHECK(tdelete(&probe, &root, compare_ints) != NULL);
    CHECK(tfind(&probe, &root, compare_ints) == NULL);
    probe = 99;
    CHECK(tdelete(&probe, &root, compare_ints) == NULL);
    twalk(root, collect);
    static const int in_order[] = {10, 20, 30, 60, 70, 80};
    /* Seven distinct keys less the deleted 50 leave six. */
    CHECK(walked_count == 6 && memcmp(walked, in_order, sizeof in_order) == 0);

    /* The coprocessor's environment: rounding and the inexact flag. */
    volatile double one = 1.0, three = 3.0;
    fenv_t saved;
    CHECK(fegetenv(&saved) == 0 && fegetround() == FE_TONEAREST);
    CHECK(fesetround(FE_UPWARD) == 0 && fegetround() == FE_UPWARD);
    volatile double up = one / three;
    CHECK(fesetround(FE_DOWNWARD) == 0);
    volatile double down = one / three;
    CHECK(up > down && fesetround(12345) != 0);
    /* Puts back rounding to nearest, which the code after this relies on. */
    CHECK(fesetenv(&saved) == 0 && fegetround() == FE_TONEAREST);
    CHECK(feclearexcept(FE_ALL_EXCEPT) == 0 && fetestexcept(FE_ALL_EXCEPT) == 0);
    volatile double third = one / three;
    (void)third;
    CHECK(fetestexcept(FE_INEXACT) == FE_INEXACT && fetestexcept(FE_DIVBYZERO) == 0);
    fexcept_t flags;
    CHECK(fegetexceptflag(&flags, FE_ALL_EXCEPT) == 0 && feclearexcept(FE_INEXACT) == 0);
    CHECK(fetestexcept(FE_INEXACT) == 0);
    /* The flags were saved while inexact was raised, so restoring them raises it again without
       another division. */
    CHECK(fesetexceptflag(&flags, FE_INEXACT) == 0 && fetestexcept(FE_INEXACT) == FE_INEXACT);
    feclearexcept(FE_ALL_EXCEPT);

    double complex z = CMPLX(3.0, 4.0);
    CHECK(creal(z) == 3.0 && cimag(z) == 4.0 && cimag(conj(z)) == -4.0);
    /* The product is 9 + 16 = 25, and (3 + 4i) * i = -4 + 3i has the imaginary part 3. */
    CHECK(creal(z * conj(z)) == 25.0 && cimag(z * I) == 3.0);

    int status = CHECK_DONE("c99");
    /* _Exit need not flush stdio buffers, so without this the result line could be lost. */
    fflush(stdout);
    /* _Exit ends the program with the status asked for (argument 1). */
    _Exit(status ? 1 : argc > 1 ? atoi(argv[1]) : 0);
}
