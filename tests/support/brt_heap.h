// The heap of brimrt.dll, through its exported names.
#pragma once
#include <cstddef>

// A heap-walk record as _heapwalk fills it.
#pragma pack(push, 1)
struct brt_heapinfo {
    void *entry;  // far pointer: offset, then selector
    unsigned short sel;
    unsigned size;
    int useflag;
};
#pragma pack(pop)
static_assert(sizeof(brt_heapinfo) == 14);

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
int _heapwalk_(brt_heapinfo *);
int _heapchk_(void);
int _heapset_(unsigned);
int _heapmin_(void);
int _heapshrink_(void);
__declspec(dllimport) extern unsigned brt_amblksiz __asm__("__amblksiz");
__declspec(dllimport) extern unsigned brt_curbrk __asm__("__curbrk");
}
