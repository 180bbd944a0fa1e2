/*
 * Takes the pointer-difference type and member offsets from compiler built-ins.
 */
#ifndef _STDDEF_H_INCLUDED
#define _STDDEF_H_INCLUDED
#include <_brt.h>
typedef __PTRDIFF_TYPE__ ptrdiff_t;
#define offsetof(type, member) __builtin_offsetof(type, member)
#endif
