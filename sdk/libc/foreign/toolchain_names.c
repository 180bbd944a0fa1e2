/* Names that code compiled against the cross toolchain's own C headers
 * (its C++ support library, objects built elsewhere) calls besides the
 * plain C names: the standard-stream accessor those headers' stdin,
 * stdout and stderr go through (called through an import slot, as a DLL
 * function), and the formatted output functions their printf family
 * calls. */
#include <stdio.h>
#include <stdarg.h>
#include <errno.h>

FILE *__acrt_iob_func(unsigned index) {
    return &__iob[index];
}

/* The import slot a dllimport call of __acrt_iob_func reads. */
FILE *(*const brt_acrt_iob_slot)(unsigned) __asm__("__imp____acrt_iob_func") = __acrt_iob_func;

int __mingw_vfprintf(FILE *fp, const char *fmt, va_list args) {
    return vfprintf(fp, fmt, args);
}

int __mingw_vprintf(const char *fmt, va_list args) {
    return vprintf(fmt, args);
}

int __mingw_fprintf(FILE *fp, const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = vfprintf(fp, fmt, args);
    va_end(args);
    return n;
}

int __mingw_printf(const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = vprintf(fmt, args);
    va_end(args);
    return n;
}

int __mingw_sprintf(char *buf, const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = vsprintf(buf, fmt, args);
    va_end(args);
    return n;
}

int __mingw_snprintf(char *buf, size_t size, const char *fmt, ...) {
    va_list args;
    va_start(args, fmt);
    int n = vsnprintf(buf, size, fmt, args);
    va_end(args);
    return n;
}

int __mingw_vsprintf(char *buf, const char *fmt, va_list args) {
    return vsprintf(buf, fmt, args);
}

int __mingw_vsnprintf(char *buf, size_t size, const char *fmt, va_list args) {
    return vsnprintf(buf, size, fmt, args);
}

/* errno as the toolchain's headers reach it: a function returning its
 * address, called through an import slot. */
int *_errno(void) { return &errno; }
int *(*const brt_errno_slot)(void) __asm__("__imp___errno") = _errno;
