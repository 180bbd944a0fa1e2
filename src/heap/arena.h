// The heap's arenas and blocks.
//
// An arena is committed memory from the operating system: an 11-word
// header, the blocks back to back, and an end marker (all bits set) as its
// last word. A block is a size word (whole block, multiple of 8, bit 0 set
// while allocated) followed by the caller's bytes; a free block also holds
// the previous and next free block of its arena's address-ordered,
// circular free list, whose sentinel node lives in the arena header.
#pragma once
#include <stddef.h>
#include "win32/win32.h"

namespace brt::heap {

constexpr DWORD end_marker = 0xFFFFFFFF;
constexpr DWORD min_block = 16;
constexpr DWORD header_size = 44;

struct block {
    DWORD size;
    block *prev;  // free blocks only
    block *next;

    bool is_free() const { return !(size & 1); }
    DWORD bytes() const { return size & ~DWORD(1); }
    block *following() { return reinterpret_cast<block *>(reinterpret_cast<char *>(this) + bytes()); }
    void *user() { return reinterpret_cast<char *>(this) + 4; }
    static block *of(void *p) { return reinterpret_cast<block *>(static_cast<char *>(p) - 4); }
};

struct arena {
    DWORD length;  // arena size - 4: the end marker's offset
    arena *prev;
    arena *next;
    block *rover;
    DWORD largest_before_rover;
    DWORD largest_free;
    DWORD allocated_count;
    DWORD free_count;
    DWORD sentinel_size;  // always 0
    block *sentinel_prev; // last free block
    block *sentinel_next; // first free block

    block *sentinel() { return reinterpret_cast<block *>(&sentinel_size); }
    block *first_block() { return reinterpret_cast<block *>(reinterpret_cast<char *>(this) + header_size); }
    bool contains(const void *p) const {
        auto *base = reinterpret_cast<const char *>(this);
        return base <= p && static_cast<const char *>(p) < base + length;
    }
};
static_assert(sizeof(arena) == header_size);

struct heap_state {
    arena *first;
    arena *rover;
    DWORD largest_before_rover;
    arena *free_cache;
    int growth_enabled;
    bool checked;  // set by a successful _heapchk, cleared by every change
};
extern heap_state state;

// The block size a request of n bytes needs; 0xFFFFFFFF when n is too large.
inline DWORD request_size(size_t n) {
    if (n > 0xFFFFFFFFu - 11) return 0xFFFFFFFF;
    DWORD r = (static_cast<DWORD>(n) + 11) & ~DWORD(7);
    return r < min_block ? min_block : r;
}

arena *arena_of(void *p);
void free_in_arena(arena *a, block *b);
// Allocates r bytes in arena a, or null when none of its blocks fits.
void *allocate_in(arena *a, DWORD r);
// Gives every entirely free arena back to the operating system.
void release_free_arenas();

// A place in the walk over every block of every arena, in address order.
struct walk_cursor {
    arena *a;  // the arena holding b
    block *b;  // null before the first block
};
// Finds the arena holding the block whose size word lies at e; false when
// e is no block position of any arena.
bool locate(block *e, walk_cursor &c);
// Moves c to the next block. Returns the walk result: _HEAPOK, _HEAPEMPTY,
// _HEAPBADNODE when a size word or end marker is damaged, _HEAPEND after
// the last block (c is then cleared).
int walk_step(walk_cursor &c);
// Can p be a node of arena a's free list: the sentinel, or a block
// position inside the block area?
bool is_list_node(arena *a, const block *p);
// Verifies the whole heap (the lock held); a _heapchk result.
int check_heap();

}  // namespace brt::heap
