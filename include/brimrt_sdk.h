/* Internal interface between the start-up objects and the SDK's static
 * library (libbrimc.a), which every program built with brimcc links. */
#ifndef _BRIMRT_SDK_H_INCLUDED
#define _BRIMRT_SDK_H_INCLUDED
#include <_brt_begin.h>
/* (not in the unit tests' view, where every declaration has C++
 * linkage: see <_brt.h>) */
#if defined(__cplusplus) && !defined(__BRIMRT_TEST_VIEW__)
extern "C" {
#endif

/* Installs what the static library provides to the run-time (such as the
 * floating-point text routines); called by the start-up before main. */
void __brt_sdk_init(void);

/* Start-up helpers of the static library, for every start-up object:
 * __brt_relocate_image applies the image's pseudo-relocations (data that
 * the program imported without dllimport) and must run before anything
 * touches such data; the constructor and destructor lists of the image
 * being started run through the other three. */
void __brt_relocate_image(void);
void __brt_run_constructors(void);
void __brt_run_destructors(void);
int __brt_has_destructors(void);

/* A DLL's start-up sets __brt_atexit_at_detach before its constructors
 * run, and calls __brt_run_atexit at detach: the DLL's atexit routines
 * (C++ static destructors among them) run then, not at program exit. */
extern int __brt_atexit_at_detach;
void __brt_run_atexit(void);

#if defined(__cplusplus) && !defined(__BRIMRT_TEST_VIEW__)
}
#endif
#include <_brt_end.h>
#endif
