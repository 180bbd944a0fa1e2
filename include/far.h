/* Far pointers: a 32-bit offset within the segment that a 16-bit selector
 * names. The far string and memory functions (_fstrlen, _fmemcpy, ...)
 * take and return them by value and address memory through the selector.
 *
 *   MK_FP(sel, off)   far pointer to offset off of segment sel
 *   FP_SEG(fp)        its selector
 *   FP_OFF(fp)        its offset
 *   _FP_DS()          the selector of the program's data segment
 *   _FP_NEAR(p)       far pointer to the near pointer p (through _FP_DS())
 *
 * A null far pointer has offset 0 and selector 0; the far functions return
 * it where the near forms return a null pointer.
 */
#ifndef _FAR_H_INCLUDED
#define _FAR_H_INCLUDED
#include <_brt.h>


/* Reserved names inside: a program's macros must not reach them. */
static __inline__ _far_ptr _MK_FP(unsigned short __sel, const volatile void *__off) {
    _far_ptr __p;
    __p._off = (void *)__off;
    __p._sel = __sel;
    return __p;
}

static __inline__ unsigned short _FP_DS(void) {
    unsigned short __sel;
    __asm__("movw %%ds, %0" : "=r"(__sel));
    return __sel;
}

#define MK_FP(sel, off) _MK_FP((unsigned short)(sel), (off))
#define FP_SEG(fp) ((fp)._sel)
#define FP_OFF(fp) ((fp)._off)
#define _FP_NEAR(p) _MK_FP(_FP_DS(), (p))
#define _FP_ISNULL(fp) ((fp)._off == 0 && (fp)._sel == 0)

#endif
