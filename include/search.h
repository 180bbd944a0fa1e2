/* Searching: linear search of arrays (also in <stdlib.h>) and binary
 * search trees. The tree functions keep a tree of the caller's keys (the
 * tree holds the key pointers, not copies): tsearch finds or adds, tfind
 * finds, tdelete removes and returns the parent's node (or the root),
 * twalk visits every node. They return a pointer to the node, whose first
 * member is the key pointer, or NULL. The tree is not rebalanced. */
#ifndef _SEARCH_H_INCLUDED
#define _SEARCH_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>
#include <stdlib.h>

typedef enum { preorder, postorder, endorder, leaf } VISIT;

_BRT_BEGIN
_BRT_ALIAS(void *, _lfind, lfind, (const void *, const void *, unsigned *, unsigned,
                                   int (*)(const void *, const void *)));
_BRT_ALIAS(void *, _lsearch, lsearch, (const void *, void *, unsigned *, unsigned,
                                       int (*)(const void *, const void *)));
_BRT_SDK(void *, tsearch, (const void *, void **, int (*)(const void *, const void *)));
_BRT_SDK(void *, tfind, (const void *, void *const *, int (*)(const void *, const void *)));
_BRT_SDK(void *, tdelete, (const void *__restrict, void **__restrict,
                           int (*)(const void *, const void *)));
_BRT_SDK(void, twalk, (const void *, void (*)(const void *, VISIT, int)));
_BRT_END
#include <_brt_end.h>
#endif
