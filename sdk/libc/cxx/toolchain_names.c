/* Names that code compiled against the cross toolchain's own C headers
 * (its C++ support library) calls besides the plain C names: the
 * standard-stream accessor those headers' stdin/stdout/stderr go through
 * (called through an import slot, as a DLL function), and their printf. */
#include <stdio.h>
#include <stdarg.h>

FILE *__acrt_iob_func(unsigned index) {
    return &__iob[index];
}

/* The import slot a dllimport call of __acrt_iob_func reads. */
FILE *(*const brt_acrt_iob_slot)(unsigned) __asm__("__imp____acrt_iob_func") = __acrt_iob_func;

int __mingw_vsprintf(char *buf, const char *fmt, va_list args) {
    return vsprintf(buf, fmt, args);
}

int __mingw_vsnprintf(char *buf, size_t size, const char *fmt, va_list args) {
    return vsnprintf(buf, size, fmt, args);
}
