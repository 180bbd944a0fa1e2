/* Common definitions of the brimrt headers.
 *
 * Every exported C function f is published by brimrt.dll as "f_" and every
 * exported data object d as "_d". The headers bind the C names to those
 * exported names with assembler labels, so a program that calls malloc calls
 * malloc_ in brimrt.dll. The library itself is compiled against the same
 * headers (with __BRIMRT_LIBRARY__ defined), so each definition gets the
 * exported name directly.
 *
 * On 32-bit Windows C symbols carry a leading underscore, so the label of
 * function f is "_f_": the library's definition, and in a program the
 * import library's call thunk of that name. Functions are not declared
 * dllimport: the compiler makes calls of its own to some of them (a
 * string function it expanded and then calls after all) and programs may
 * take their addresses in static initializers, and both need a plain
 * symbol. Data objects are dllimport, and a dllimport reference to label
 * L goes through __imp__L, so their program-side label is the export
 * name. The few that programs declare themselves (environ, _fmode) are
 * declared plainly instead: such a reference is resolved through the
 * import table when the program starts (__brt_relocate_image).
 */
#ifndef _BRT_H_INCLUDED
#define _BRT_H_INCLUDED

#define _BRT_FN(name)   __asm__("_" #name "_")
#ifdef __BRIMRT_LIBRARY__
#  define _BRT_IMPORT
#  define _BRT_VAR(name)  __asm__("__" #name)
#else
#  define _BRT_IMPORT     __declspec(dllimport)
#  define _BRT_VAR(name)  __asm__("_" #name)
#endif

#if defined(__BRIMRT_TEST_VIEW__)
/* The view the library's own unit tests compile against (C++ only, made by
 * tools/test_view.py): the declarations go into namespace brt with C++
 * linkage, beside the toolchain's C run-time, and keep their labels. Each
 * exported function is declared twice, as NAME and as NAME_ (its exported
 * name, which the tests call), both bound to the same label. */
#  define _BRT_BEGIN
#  define _BRT_END
#  define _BRT_NOTHROW throw()
#elif defined(__cplusplus)
#  define _BRT_BEGIN extern "C" {
#  define _BRT_END   }
#  define _BRT_NOTHROW throw()
#else
#  define _BRT_BEGIN
#  define _BRT_END
#  define _BRT_NOTHROW
#endif

#ifndef __BRIMRT_TEST_VIEW__
/* Declares exported function NAME with return type RET and parameters. */
#define _BRT_API(ret, name, params) \
    ret __cdecl name params _BRT_FN(name)
/* Declares an exported function that does not return. */
#define _BRT_API_NORETURN(name, params) \
    __attribute__((noreturn)) void __cdecl name params _BRT_FN(name)
#else
/* NAME and NAME_ in one declaration of two declarators, so that an
 * attribute written before the macro (returns_twice) holds for both; the
 * return type goes through __typeof__ so that a pointer's star is the
 * second declarator's too. */
#define _BRT_API(ret, name, params) \
    __typeof__(ret) __cdecl name params _BRT_FN(name), name##_ params _BRT_FN(name)
#define _BRT_API_NORETURN(name, params) \
    __attribute__((noreturn)) void __cdecl name params _BRT_FN(name), \
    name##_ params _BRT_FN(name)
#endif
/* Declares NAME as one more C name of exported function TARGET: the same
 * export under the name Windows programs use (_fileno for fileno), not a
 * second implementation. */
#define _BRT_ALIAS(ret, name, target, params) \
    ret __cdecl name params _BRT_FN(target)
/* Declares a function of the SDK's static library, which every program
 * links: C99 and POSIX additions built over the exports. */
#define _BRT_SDK(ret, name, params) \
    ret __cdecl name params
/* Declares exported data object NAME of type TYPE that programs commonly
 * declare themselves (`extern char **environ;`): declared as they do, so
 * the two agree. The program refers to it by its plain name, which the
 * import library answers and the start-up relocates (see
 * __brt_relocate_image). */
#ifdef __BRIMRT_LIBRARY__
#  define _BRT_DATA_PLAIN(type, name) extern type name _BRT_VAR(name)
#elif defined(__BRIMRT_TEST_VIEW__)
   /* (the tests have no start-up to relocate a plain reference) */
#  define _BRT_DATA_PLAIN(type, name) _BRT_DATA(type, name)
#else
#  define _BRT_DATA_PLAIN(type, name) extern type name
#endif
/* Declares exported data object NAME of type TYPE. */
#define _BRT_DATA(type, name) \
    extern _BRT_IMPORT type name _BRT_VAR(name)

#ifndef _SIZE_T_DEFINED
#define _SIZE_T_DEFINED
typedef __SIZE_TYPE__ size_t;
#endif
#ifndef _WCHAR_T_DEFINED
#define _WCHAR_T_DEFINED
#ifndef __cplusplus
typedef __WCHAR_TYPE__ wchar_t;
#endif
#endif
#ifndef _WINT_T_DEFINED
#define _WINT_T_DEFINED
typedef unsigned short wint_t;
#endif
#ifndef _WCTYPE_T_DEFINED
#define _WCTYPE_T_DEFINED
typedef unsigned short wctype_t;
#endif

/* A 48-bit far pointer: 32-bit offset, then 16-bit selector (far.h has
 * the ways to build and take one apart). */
#pragma pack(push, 1)
typedef struct _far_ptr {
    void *_off;
    unsigned short _sel;
} _far_ptr;
#pragma pack(pop)

#ifndef NULL
#  ifdef __cplusplus
#    define NULL 0
#  else
#    define NULL ((void *)0)
#  endif
#endif

#endif
