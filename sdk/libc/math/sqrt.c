/* Square root: fsqrt at 53-bit precision rounds once, correctly, to the
 * double result (the square root of a double is never in the subnormal
 * range, where 53-bit precision inside the coprocessor would differ from
 * a double). */
#include "libm.h"

double sqrt(double x) {
    if (x < 0)
        return libm_edom();
    unsigned short saved, work;
    __asm__ volatile("fnstcw %0" : "=m"(saved) : : "memory");
    work = (unsigned short)((saved & ~0x0F00) | 0x0200 | 0x3F);
    __asm__ volatile("fldcw %0" : : "m"(work) : "memory");
    ld v = x;
    __asm__ volatile("fsqrt" : "+t"(v));
    volatile double d = (double)v;
    if ((saved & 0x3F) != 0x3F)
        __asm__ volatile("fnclex" : : : "memory");   /* no fault from a masked flag */
    __asm__ volatile("fldcw %0" : : "m"(saved) : "memory");
    return d;
}
