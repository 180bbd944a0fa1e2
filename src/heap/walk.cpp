// _heapwalk: one block per call, through every arena in address order.
// The walk trusts nothing it reads: a size word that would leave its arena,
// stand still or break the 8-byte block grid, and an end marker that is
// missing, are reported as damage instead of being followed.
#include <malloc.h>
#include <stdint.h>
#include "heap/heap_lock.h"
#include "heap/arena.h"
#include "heap/thread_cache.h"
#include "string/far_access.h"

namespace brt::heap {

namespace {

char *base_of(arena *a) { return reinterpret_cast<char *>(a); }
char *end_of(arena *a) { return base_of(a) + a->length; }

// Block positions lie 4 bytes past a multiple of 8 (the caller's pointers
// are multiples of 8), inside the block area.
bool is_block_position(arena *a, const void *p) {
    auto *c = static_cast<const char *>(p);
    return c >= base_of(a) + header_size && c < end_of(a) && (reinterpret_cast<uintptr_t>(c) & 7) == 4;
}

}  // namespace

bool is_list_node(arena *a, const block *p) {
    return p == a->sentinel() || is_block_position(a, p);
}

bool locate(block *e, walk_cursor &c) {
    for (arena *a = state.first; a; a = a->next) {
        if (a->contains(e)) {
            if (!is_block_position(a, e)) return false;
            c = {a, e};
            return true;
        }
    }
    return false;
}

int walk_step(walk_cursor &c) {
    if (!state.first) return _HEAPEMPTY;
    char *at;
    if (!c.b) {
        c.a = state.first;
        at = base_of(c.a) + header_size;
    } else {
        char *here = reinterpret_cast<char *>(c.b);
        DWORD size = c.b->bytes();
        if (size < min_block || (size & 7) || size > static_cast<DWORD>(end_of(c.a) - here))
            return _HEAPBADNODE;
        at = here + size;
    }
    while (at == end_of(c.a)) {
        if (*reinterpret_cast<DWORD *>(at) != end_marker) return _HEAPBADNODE;
        c.a = c.a->next;
        if (!c.a) {
            c.b = nullptr;
            return _HEAPEND;
        }
        at = base_of(c.a) + header_size;
    }
    c.b = reinterpret_cast<block *>(at);
    return _HEAPOK;
}

}  // namespace brt::heap

using namespace brt::heap;

extern "C" int _heapwalk(struct _heapinfo *info) {
    if (!info) return _HEAPBADPTR;
    brt::heap::heap_guard hold;
    brt::heap::thread_cache::inspection look;
    if (!state.first) return _HEAPEMPTY;
    walk_cursor c = {nullptr, nullptr};
    auto *entry = static_cast<block *>(info->_pentry._off);
    if (entry && !locate(entry, c)) return _HEAPBADPTR;
    int result = walk_step(c);
    if (result == _HEAPOK) {
        info->_pentry._off = c.b;
        info->_pentry._sel = brt::str::far::data_selector();
        info->_size = c.b->bytes();
        info->_useflag = c.b->is_free() ? _FREEENTRY : _USEDENTRY;
    } else if (result == _HEAPEND) {
        info->_pentry._off = nullptr;
        info->_pentry._sel = 0;
        info->_size = 0;
        info->_useflag = 0;
    }
    return result;
}
