// Thread data blocks: creation, lookup through the thread-local storage
// slot, lazy growth after __RegisterThreadDataSize, and the thread list.
#include "core/thread_data.h"
#include <brimrt.h>
#include <process.h>
#include <stdlib.h>
#include <string.h>
#include "core/allocator.h"
#include "core/errors.h"
#include "core/locks.h"
#include "core/teb.h"

namespace brt {

namespace {

// One node per registered thread. owned is copied from the block and decides whether the block
// goes back to the heap together with its node.
struct thread_node {
    thread_node *next;
    DWORD thread_id;
    thread_data *block;
    DWORD owned;
};

thread_node *thread_list;

int default_init_hook(thread_data *) { return 0; }

thread_data *initial_block_lookup();

}  // namespace

namespace threads {
DWORD tls_slot = TLS_OUT_OF_INDEXES;
thread_data *initial_block;
bool lookup_through_slot;
begin_routine begin_hook = begin_thread;
end_routine end_hook = end_thread;
init_routine init_hook = default_init_hook;
}  // namespace threads

}  // namespace brt

using namespace brt;

extern "C" {
// Starts with the single-block lookup; adopt_initial_block switches it to __MultipleThread once
// blocks are found through the thread-local slot.
__thread_ptr_routine __GetThreadPtr =
    reinterpret_cast<__thread_ptr_routine>(initial_block_lookup);
unsigned int __ThreadDataSize = sizeof(thread_data);
}

namespace brt {
namespace {

thread_data *initial_block_lookup() { return threads::initial_block; }

thread_node *find_node(DWORD tid) {
    for (thread_node *n = thread_list; n; n = n->next)
        if (n->thread_id == tid) return n;
    return nullptr;
}

// Grows the calling thread's block to __ThreadDataSize and stores the new address in the list
// node, initial_block and the slot. The block may move, so pointers fetched earlier must be
// fetched again.
void resize_block(thread_data *old) {
    // __RegisterThreadDataSize holds the same guard, so no size change can fall between reading
    // the size here and clearing resize_pending below.
    locks::thread_list_guard hold;
    DWORD tid = GetCurrentThreadId();
    thread_node *node = find_node(tid);
    unsigned size = __ThreadDataSize;
    DWORD old_size = old->block_size;
    thread_data *grown;
    if (node ? node->owned : old->owned) {
        grown = static_cast<thread_data *>(heap::reallocate(old, size));
        if (grown && size > old_size)
            memset(reinterpret_cast<char *>(grown) + old_size, 0, size - old_size);
    } else {
        // A block that is not owned cannot be reallocated: its contents are copied to a heap block
        // and the old storage is left alone.
        grown = static_cast<thread_data *>(heap::allocate_zeroed(1, size));
        if (grown) memcpy(grown, old, old_size);
        if (node) node->owned = 1;
    }
    if (!grown) {
        fatal("Unable to resize thread-specific data\r\n");
        return;
    }
    if (node) node->block = grown;
    if (threads::initial_block == old) threads::initial_block = grown;
    if (!node) threads::register_block(grown);  // so that free-all finds it
    TlsSetValue(threads::tls_slot, grown);
    grown->owned = 1;
    // The flag came across with the old contents; left at 1 it would send the next lookup back
    // here.
    grown->resize_pending = 0;
    grown->block_size = size;
}

}  // namespace

// Quick path for a block that is present and up to date; a missing or outdated one goes through
// __GetThreadPtr.
thread_data *current_thread() {
    if (threads::lookup_through_slot) {
        auto *b = static_cast<thread_data *>(teb::tls_value(threads::tls_slot));
        if (b && !b->resize_pending) return b;
    }
    return static_cast<thread_data *>(__GetThreadPtr());
}

namespace threads {

bool allocate_slot() {
    DWORD slot = TlsAlloc();
    // Platforms that are not Windows NT hand out the low slots to others.
    bool not_nt = (_osbuild & 0x8000) != 0;
    // Rejected indexes stay allocated, so TlsAlloc moves on: if it hands out 1, 2 and then 3, the
    // loop keeps 3.
    while (slot != TLS_OUT_OF_INDEXES && slot <= 2 && not_nt)
        slot = TlsAlloc();
    tls_slot = slot;
    return slot != TLS_OUT_OF_INDEXES;
}

void free_slot() {
    if (tls_slot != TLS_OUT_OF_INDEXES) TlsFree(tls_slot);
    tls_slot = TLS_OUT_OF_INDEXES;
    lookup_through_slot = false;
}

thread_data *new_block() {
    unsigned size = __ThreadDataSize;
    auto *block = static_cast<thread_data *>(heap::allocate_zeroed(1, size));
    if (!block) return nullptr;
    block->owned = 1;
    block->block_size = size;
    block->rand_seed = 1;
    block->thread_id = GetCurrentThreadId();
    return block;
}

// The init hook sees the block before it is linked, and a nonzero result refuses it. On failure
// only the node is released; the block stays with the caller.
bool register_block(thread_data *block) {
    locks::thread_list_guard hold;
    auto *node = static_cast<thread_node *>(heap::allocate_zeroed(1, sizeof(thread_node)));
    if (!node) return false;
    if (init_hook(block) != 0) {
        heap::release(node);
        return false;
    }
    node->thread_id = block->thread_id;
    node->block = block;
    node->owned = block->owned;
    node->next = thread_list;
    thread_list = node;
    return true;
}

bool create_block(thread_data *existing) {
    if (tls_slot == TLS_OUT_OF_INDEXES) return false;
    thread_data *block = existing ? existing : new_block();
    if (!block) return false;
    block->rand_seed = 1;
    block->thread_id = GetCurrentThreadId();
    if (!register_block(block)) {
        if (block->owned) heap::release(block);
        return false;
    }
    TlsSetValue(tls_slot, block);
    return true;
}

void release_current_block() {
    if (tls_slot == TLS_OUT_OF_INDEXES) return;
    DWORD saved = GetLastError();
    auto *block = static_cast<thread_data *>(TlsGetValue(tls_slot));
    SetLastError(saved);
    if (!block) return;
    {
        locks::thread_list_guard hold;
        for (thread_node **link = &thread_list; *link; link = &(*link)->next) {
            thread_node *node = *link;
            if (node->thread_id != block->thread_id) continue;
            *link = node->next;
            if (node->owned) {
                if (node->block == initial_block) initial_block = nullptr;
                heap::release(node->block);
            }
            heap::release(node);
            // The block may be freed by now, so the loop must not read its thread id again.
            break;
        }
    }
    TlsSetValue(tls_slot, nullptr);
}

void free_all() {
    locks::thread_list_guard hold;
    while (thread_node *node = thread_list) {
        thread_list = node->next;
        if (node->owned) {
            if (node->block == initial_block) initial_block = nullptr;
            heap::release(node->block);
        }
        heap::release(node);
    }
}

// The slot must be allocated already. The block is stored there before the lookup switches: the
// other way round, a lookup in between would find the slot empty and create a second block.
void adopt_initial_block() {
    thread_data *block = initial_block;
    if (block) {
        block->thread_id = GetCurrentThreadId();
        register_block(block);
        TlsSetValue(tls_slot, block);
    }
    lookup_through_slot = true;
    __GetThreadPtr = reinterpret_cast<__thread_ptr_routine>(__MultipleThread);
}

}  // namespace threads
}  // namespace brt

// Creates a block for a thread that has none and grows an outdated one. Both paths leave the
// address in the slot, so it is read again afterwards; the caller's last error value is kept.
extern "C" void *__MultipleThread(void) {
    auto *b = static_cast<thread_data *>(teb::tls_value(threads::tls_slot));
    if (b && !b->resize_pending) return b;
    DWORD saved = GetLastError();
    if (!b) {
        threads::create_block(nullptr);
        b = static_cast<thread_data *>(teb::tls_value(threads::tls_slot));
        if (!b) {
            fatal("Thread has no thread-specific data\r\n");
            b = threads::initial_block;  // a debugger let the error pass
        }
    } else {
        resize_block(b);
        b = static_cast<thread_data *>(teb::tls_value(threads::tls_slot));
    }
    SetLastError(saved);
    return b;
}

extern "C" int *__threadid(void) {
    return reinterpret_cast<int *>(&current_thread()->thread_id);
}

// Swaps each hook with the variable its argument points to, so the caller receives the previous
// hook and can put it back with a second call. A null argument leaves that hook unchanged.
extern "C" void __RegisterThreadData(void *begin, void *end, void *init) {
    auto exchange = [](void *where, auto &mine) {
        if (!where) return;
        auto *p = static_cast<decltype(&mine)>(where);
        auto previous = *p;
        *p = mine;
        mine = previous;
    };
    exchange(begin, threads::begin_hook);
    exchange(end, threads::end_hook);
    exchange(init, threads::init_hook);
}

// Returns the old size, which is the offset of the caller's new area: at 300, a request for 20
// returns 300 and makes the size 320. Listed blocks are only flagged here; each thread grows its
// own at its next lookup.
extern "C" unsigned int __RegisterThreadDataSize(unsigned int n) {
    locks::thread_list_guard hold;
    unsigned previous = __ThreadDataSize;
    __ThreadDataSize = previous + n;
    for (thread_node *node = thread_list; node; node = node->next)
        node->block->resize_pending = 1;
    return previous;
}
