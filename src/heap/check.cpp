// _heapchk and _heapset: verify every free list and every block, then
// (for _heapset) fill the free space with a pattern.
#include <malloc.h>
#include <string.h>
#include "heap/heap_lock.h"
#include "heap/arena.h"
#include "heap/thread_cache.h"

namespace brt::heap {

namespace {

// Are b's links sound: both lead to nodes of its arena's list, and those
// nodes point back at b?
bool links_sound(arena *a, block *b) {
    return b->next && b->prev && is_list_node(a, b->next) && is_list_node(a, b->prev) &&
           b->prev->next == b && b->next->prev == b;
}

}  // namespace

int check_heap() {
    if (state.checked) return _HEAPOK;
    if (!state.first) return _HEAPEMPTY;
    // Free lists first: every node must link back both ways and be free.
    // A list longer than the arena could hold free blocks is a cycle
    // that misses the sentinel.
    unsigned long long listed = 0;
    for (arena *a = state.first; a; a = a->next) {
        block *s = a->sentinel();
        DWORD limit = (a->length - header_size) / min_block;
        DWORD nodes = 0;
        for (block *b = s;;) {
            if (!links_sound(a, b) || !b->is_free()) return _HEAPBADNODE;
            // A node's size is bounded before anything (the fill) trusts it.
            if (b != s && (b->size < min_block ||
                           reinterpret_cast<char *>(b) + b->size > reinterpret_cast<char *>(a) + a->length))
                return _HEAPBADNODE;
            listed += b->size;
            if (listed > 0xFFFFFFFFu) return _HEAPBADNODE;
            b = b->next;
            if (b == s) break;
            if (++nodes > limit) return _HEAPBADNODE;
        }
    }
    // Then the blocks: every free one must be on its list, and the free
    // blocks seen must add up to the lists' total.
    unsigned long long seen = 0;
    walk_cursor c = {nullptr, nullptr};
    for (;;) {
        int result = walk_step(c);
        if (result == _HEAPEND) break;
        if (result != _HEAPOK) return _HEAPBADNODE;
        if (c.b->is_free()) {
            if (!links_sound(c.a, c.b)) return _HEAPBADNODE;
            seen += c.b->size;
        }
    }
    if (seen != listed) return _HEAPBADNODE;
    state.checked = true;
    return _HEAPOK;
}

}  // namespace brt::heap

using namespace brt::heap;

extern "C" {

int _heapchk(void) {
    brt::heap::heap_guard hold;
    brt::heap::thread_cache::inspection look;
    return check_heap();
}

// Every free block gets the low byte of fill from the caller's byte 12
// (block offset 16) to its end: the size word, both links and the four
// bytes after them keep their values. The
// lock is held from the check through the fill, so the fill sees the
// heap that was checked.
int _heapset(unsigned int fill) {
    brt::heap::heap_guard hold;
    brt::heap::thread_cache::inspection look;
    int result = check_heap();
    if (result != _HEAPOK) return result;
    for (arena *a = state.first; a; a = a->next)
        for (block *b = a->sentinel_next; b != a->sentinel(); b = b->next)
            memset(reinterpret_cast<char *>(b) + 16, static_cast<unsigned char>(fill), b->size - 16);
    return _HEAPOK;
}

}
