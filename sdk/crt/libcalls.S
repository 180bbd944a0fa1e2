/* The plain names that the compiler calls on its own for block copies,
 * fills and comparisons, bound to brimrt.dll's exports.
 *
 * Where the compiler expands a string or memory function of <string.h>
 * itself and then falls back to a call, it calls the exported name
 * directly (memcpy_) rather than through the import table, so those
 * names are here too. */
        .text
        .globl  _memcpy, _memmove, _memset, _memcmp
_memcpy:  jmp   *__imp__memcpy_
_memmove: jmp   *__imp__memmove_
_memset:  jmp   *__imp__memset_
_memcmp:  jmp   *__imp__memcmp_

#define DIRECT(name) .globl name##_; name##_: jmp *__imp__##name##_
        DIRECT(memcpy)
        DIRECT(memmove)
        DIRECT(memset)
        DIRECT(memcmp)
        DIRECT(memchr)
        DIRECT(strlen)
        DIRECT(strcpy)
        DIRECT(strncpy)
        DIRECT(strcat)
        DIRECT(strncat)
        DIRECT(strcmp)
        DIRECT(strncmp)
        DIRECT(strchr)
        DIRECT(strrchr)
        DIRECT(strstr)
        DIRECT(strspn)
        DIRECT(strcspn)
        DIRECT(strpbrk)
