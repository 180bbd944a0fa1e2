// The heap of brimrt.dll, through its exported names.
#pragma once
#include <cstddef>

extern "C" {
void *malloc_(size_t);
void free_(void *);
void *calloc_(size_t, size_t);
void *realloc_(void *, size_t);
void *_expand_(void *, size_t);
size_t _msize_(void *);
void _heapgrow_(void);
int _heapenable_(int);
void *sbrk_(int);
size_t _memavl_(void);
size_t _memmax_(void);
unsigned _freect_(size_t);
__declspec(dllimport) extern unsigned brt_amblksiz __asm__("__amblksiz");
__declspec(dllimport) extern unsigned brt_curbrk __asm__("__curbrk");
}
