#ifndef _MALLOC_H_INCLUDED
#define _MALLOC_H_INCLUDED
#include <_brt.h>
#include <stdlib.h>

_BRT_BEGIN
_BRT_API(void *, _nmalloc, (size_t size));
_BRT_API(void *, _ncalloc, (size_t count, size_t size));
_BRT_API(void *, _nrealloc, (void *ptr, size_t size));
_BRT_API(void, _nfree, (void *ptr));
_BRT_API(void *, _expand, (void *ptr, size_t size));
_BRT_API(void *, _nexpand, (void *ptr, size_t size));
_BRT_API(size_t, _msize, (void *ptr));
_BRT_API(size_t, _nmsize, (void *ptr));
_BRT_API(void, _heapgrow, (void));
_BRT_API(void, _nheapgrow, (void));
_BRT_API(int, _heapenable, (int enable));
_BRT_API(size_t, __nmemneed, (size_t size));
_BRT_API(void *, sbrk, (int increment));
_BRT_API(size_t, _memavl, (void));
_BRT_API(size_t, _memmax, (void));
_BRT_API(unsigned int, _freect, (size_t size));
_BRT_API(void *, _plib_malloc, (size_t size));
_BRT_API(void, _plib_free, (void *ptr));

_BRT_DATA(unsigned int, _amblksiz);
_BRT_DATA(unsigned int, _curbrk);
_BRT_END
#endif
