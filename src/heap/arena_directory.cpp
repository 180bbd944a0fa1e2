// The arena directory: see arena_directory.h.
#include "heap/arena_directory.h"
#include "heap/free_index.h"
#include "heap/max_tree.h"

namespace brt::heap::directory {

namespace {

// Keeps arena pointers sorted by address beside a tree of their size bounds. Inserting or erasing
// shifts the array and then rebuilds tree and slots, so a slot always leads update to the right
// leaf. An arena needs its index record before insert and until erase, because its slot lives
// there.
struct table {
    arena **arenas;  // in address order
    DWORD *largest;  // max tree: leaf i = largest free block of arenas[i]
    max_tree::shape tree;
    DWORD count, capacity;
};
table dir;

void rebuild() {
    // Leaves past count are set to 0 too, or an erase would leave the old last arena's bound
    // behind.
    for (DWORD i = 0; i < dir.capacity; ++i)
        max_tree::set(dir.largest, dir.tree, i, i < dir.count ? index::largest(dir.arenas[i]) : 0);
    for (DWORD i = 0; i < dir.count; ++i) index::slot(dir.arenas[i]) = i;
}

bool make_room() {
    if (dir.count < dir.capacity) return true;
    DWORD capacity = dir.capacity ? 2 * dir.capacity : 64;
    max_tree::shape tree;
    DWORD entries = max_tree::layout(tree, capacity);
    DWORD pointers = (capacity * sizeof(arena *) + 63) & ~DWORD(63);
    DWORD bytes = pointers + entries * sizeof(DWORD);
    auto *mem = static_cast<char *>(VirtualAlloc(nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!mem) return false;
    auto **arenas = reinterpret_cast<arena **>(mem);
    for (DWORD i = 0; i < dir.count; ++i) arenas[i] = dir.arenas[i];
    // Pointers and tree share one region, so this releases both; the new tree stays empty until
    // insert calls rebuild.
    if (dir.arenas) VirtualFree(dir.arenas, 0, MEM_RELEASE);
    dir.arenas = arenas;
    dir.largest = reinterpret_cast<DWORD *>(mem + pointers);  // zeroed: a tree of empty leaves
    dir.tree = tree;
    dir.capacity = capacity;
    return true;
}

// The number of arenas that start at or below p.
DWORD upper_bound(const void *p) {
    DWORD lo = 0, hi = dir.count;
    while (lo < hi) {
        DWORD mid = (lo + hi) / 2;
        // With arenas at 0x10000 and 0x30000, p = 0x20000 gives 1, the place where an arena at p
        // belongs.
        if (static_cast<const void *>(dir.arenas[mid]) <= p) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

}  // namespace

bool insert(arena *a) {
    if (!make_room()) return false;
    DWORD at = upper_bound(a);
    // Runs from the end down so that no pointer is overwritten before it has moved.
    for (DWORD i = dir.count; i > at; --i) dir.arenas[i] = dir.arenas[i - 1];
    dir.arenas[at] = a;
    ++dir.count;
    rebuild();
    return true;
}

void erase(arena *a) {
    DWORD at = index::slot(a);
    // The slot alone proves nothing for an arena not listed here, so the pointer must match as
    // well.
    if (at >= dir.count || dir.arenas[at] != a) return;
    for (DWORD i = at; i + 1 < dir.count; ++i) dir.arenas[i] = dir.arenas[i + 1];
    --dir.count;
    rebuild();
}

void update(arena *a, DWORD largest) { max_tree::set(dir.largest, dir.tree, index::slot(a), largest); }

arena *find(const void *p) { return index::arena_at(p); }

arena *first_fit(DWORD r) {
    // Before the first insert there is no tree to read.
    if (!dir.count) return nullptr;
    if (max_tree::leaf(dir.largest, dir.tree, 0) >= r) return dir.arenas[0];  // the first arena may do
    int k = max_tree::first_at_least(dir.largest, dir.tree, r);
    return k < 0 ? nullptr : dir.arenas[k];
}

}  // namespace brt::heap::directory
