/* The program's (or a DLL's) static constructors and destructors. The
 * linker collects them in two lists: a count (or -1) first, then the
 * routines, then a null. Constructors run last first, destructors first
 * first. */
#include <brimrt_sdk.h>

typedef void (*list_routine)(void);
extern list_routine __CTOR_LIST__[];
extern list_routine __DTOR_LIST__[];

/* In a C++ image the first constructor to run is the compiler's own (from
 * crtend.o, which brimc++ links): it makes the image's unwind tables known
 * to the exception support. */
void __brt_run_constructors(void) {
    list_routine *p = __CTOR_LIST__ + 1;
    int n = 0;
    while (p[n]) ++n;
    while (n > 0) p[--n]();
}

void __brt_run_destructors(void) {
    list_routine *p = __DTOR_LIST__ + 1;
    while (*p) (*p++)();
}

int __brt_has_destructors(void) {
    return __DTOR_LIST__[1] != 0;
}
