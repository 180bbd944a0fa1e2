/* The plain symbols that the compiler calls for block copies and fills
 * inside the library, bound to the exported functions. */
        .text
        .globl  _memcpy, _memmove, _memset, _memcmp
_memcpy:  jmp   _memcpy_
_memmove: jmp   _memmove_
_memset:  jmp   _memset_
_memcmp:  jmp   _memcmp_
