#ifndef _MALLOC_H_INCLUDED
#define _MALLOC_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>
#include <stdlib.h>

/* Results of _heapwalk, _heapchk and _heapset. */
#define _HEAPOK       0  /* heap correct / block returned */
#define _HEAPEMPTY    1  /* no arena exists yet */
#define _HEAPBADBEGIN 2  /* (not returned by this library) */
#define _HEAPBADNODE  3  /* a damaged block or free-list link */
#define _HEAPEND      4  /* the walk has passed the last block */
#define _HEAPBADPTR   5  /* the record names no block of the heap */

/* Use flags of a heap-walk record. */
#define _USEDENTRY 0
#define _FREEENTRY 1

/* One block as _heapwalk reports it. _pentry is the address of the block's
 * size word (not the caller's pointer); a null _pentry starts a walk. */
#pragma pack(push, 1)
typedef struct _heapinfo {
    _far_ptr _pentry;
    unsigned int _size;   /* whole block, size word included */
    int _useflag;         /* _USEDENTRY or _FREEENTRY */
} _HEAPINFO;
#pragma pack(pop)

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
_BRT_API(int, _heapwalk, (struct _heapinfo *entry));
_BRT_API(int, _nheapwalk, (struct _heapinfo *entry));
_BRT_API(int, _heapchk, (void));
_BRT_API(int, _nheapchk, (void));
_BRT_API(int, _heapset, (unsigned int fill));
_BRT_API(int, _nheapset, (unsigned int fill));
_BRT_API(int, _heapmin, (void));
_BRT_API(int, _nheapmin, (void));
_BRT_API(int, _heapshrink, (void));
_BRT_API(int, _nheapshrink, (void));
_BRT_API(void *, _plib_malloc, (size_t size));
_BRT_API(void, _plib_free, (void *ptr));

_BRT_DATA(unsigned int, _amblksiz);
_BRT_DATA(unsigned int, _curbrk);
_BRT_END
#include <_brt_end.h>
#endif
