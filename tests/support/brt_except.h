// Exception frames and non-local jumps of brimrt.dll as a test calls them:
// through their exported names.
#pragma once
#include "try_frame.h"

extern "C" {
void __TryUnwind(unsigned index);
void __TryUnwind2(unsigned index);
void __TryInit(try_rec *record);
void __TryFini(try_rec *record);
int __TryHandler(void *, void *, void *, void *);
int __TryHandler2(void *, void *, void *, void *);
typedef unsigned int brt_jmp_buf[12];
__attribute__((returns_twice)) int _setjmp_(brt_jmp_buf env);
__attribute__((noreturn)) void longjmp_(brt_jmp_buf env, int value);
}
