/*
 * Maps variable argument access straight onto the compiler's builtins.
 */
#ifndef _STDARG_H_INCLUDED
#define _STDARG_H_INCLUDED
typedef __builtin_va_list va_list;
#define va_start(ap, last) __builtin_va_start(ap, last)
#define va_arg(ap, type)   __builtin_va_arg(ap, type)
#define va_end(ap)         __builtin_va_end(ap)
/* The copy d needs its own va_end. */
#define va_copy(d, s)      __builtin_va_copy(d, s)
#endif
