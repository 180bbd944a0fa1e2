/* The plain names that the compiler calls on its own for block copies,
 * fills and comparisons (even where no header declared them), bound to
 * brimrt.dll's exports. */
        .text
        .globl  _memcpy, _memmove, _memset, _memcmp
_memcpy:  jmp   *__imp__memcpy_
_memmove: jmp   *__imp__memmove_
_memset:  jmp   *__imp__memset_
_memcmp:  jmp   *__imp__memcmp_
