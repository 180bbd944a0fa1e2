// Thread data blocks: one per thread, errno per thread, growth through
// __RegisterThreadDataSize, and blocks for threads the library never saw.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstring>
#include "brt_core.h"
#include "library_entry.h"

namespace {

// Reaches the same block by several routes: the exported pointers must land on the block itself or
// on fields inside it, not on copies.
TEST(ThreadDataTest, BlockBelongsToTheThread) {
    brt_thread_data *t = brt_thread();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->thread_id, GetCurrentThreadId());
    EXPECT_EQ(*__threadid_(), static_cast<int>(GetCurrentThreadId()));
    EXPECT_EQ(static_cast<void *>(t), __MultipleThread_());
    EXPECT_EQ(&t->errno_value, __get_errno_ptr_());
    EXPECT_EQ(&t->doserrno_value, __get_doserrno_ptr_());
    EXPECT_EQ(t->block_size, brt::__ThreadDataSize);
}

struct thread_view {
    brt_thread_data *block;
    unsigned seed;
    int errno_seen;
    unsigned id;
};

DWORD WINAPI look_at_block(LPVOID param) {
    auto *v = static_cast<thread_view *>(param);
    v->block = brt_thread();
    v->seed = v->block->rand_seed;
    brt_errno() = 42;
    // Read back in the same thread, to show that the write went to a block that stays the same
    // between lookups.
    v->errno_seen = brt_errno();
    v->id = v->block->thread_id;
    return 0;
}

TEST(ThreadDataTest, EachThreadHasItsOwnBlockAndErrno) {
    brt_errno() = 7;
    thread_view v{};
    HANDLE h = CreateThread(nullptr, 0, look_at_block, &v, 0, nullptr);
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
    EXPECT_NE(v.block, brt_thread());
    EXPECT_EQ(v.seed, 1u);
    EXPECT_EQ(v.errno_seen, 42);
    EXPECT_NE(v.id, GetCurrentThreadId());
    EXPECT_EQ(brt_errno(), 7) << "another thread's errno does not leak";
}

// A thread the library has not seen (as one created before it was loaded):
// its block is taken away through the thread-detach entry, and its first
// lookup must create a fresh one.
DWORD WINAPI lookup_without_block(LPVOID param) {
    auto *v = static_cast<thread_view *>(param);
    // Calls the entry point by hand on this thread, because detach works on the calling thread's
    // block.
    library_entry()(GetModuleHandleA("brimrt.dll"), DLL_THREAD_DETACH, nullptr);
    v->block = brt_thread();
    // The null checks let a failed lookup reach the test's ASSERT_NE instead of crashing in this
    // thread.
    v->seed = v->block ? v->block->rand_seed : 0;
    v->id = v->block ? v->block->thread_id : 0;
    return 0;
}

TEST(ThreadDataTest, ThreadWithoutBlockGetsOneOnFirstUse) {
    thread_view v{};
    HANDLE h = CreateThread(nullptr, 0, lookup_without_block, &v, 0, nullptr);
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
    ASSERT_NE(v.block, nullptr);
    EXPECT_EQ(v.seed, 1u);
    EXPECT_NE(v.id, GetCurrentThreadId());
}

// Two events make the threads take turns: done says the block exists at its old size, go says the
// larger size is registered and offset is filled in.
struct wait_pair {
    HANDLE go;
    HANDLE done;
    unsigned offset;
    bool zeros;
    int errno_kept;
};

DWORD WINAPI look_after_resize(LPVOID param) {
    auto *w = static_cast<wait_pair *>(param);
    // This first access makes sure the thread has a block before the size grows, and 99 is the
    // value that must survive.
    brt_errno() = 99;
    (void)brt_thread();
    SetEvent(w->done);
    WaitForSingleObject(w->go, INFINITE);
    // Looks the block up again instead of keeping an earlier pointer, since growing may move it.
    auto *bytes = reinterpret_cast<unsigned char *>(brt_thread());
    w->zeros = true;
    for (unsigned i = 0; i < 8; ++i) w->zeros &= bytes[w->offset + i] == 0;
    w->errno_kept = brt_errno();
    return 0;
}

TEST(ThreadDataTest, RegisteredSizeReachesExistingThreads) {
    // The remaining members start as zero, so zeros is false until the thread has really looked.
    wait_pair w{CreateEventA(nullptr, TRUE, FALSE, nullptr), CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    HANDLE h = CreateThread(nullptr, 0, look_after_resize, &w, 0, nullptr);
    WaitForSingleObject(w.done, INFINITE);
    brt_errno() = 5;
    unsigned before = brt::__ThreadDataSize;
    // Returns the old size, which is where the new bytes begin. If the size were 100, k would be
    // 100, the new size 108, and the added bytes 100 to 107.
    unsigned k = __RegisterThreadDataSize_(8);
    EXPECT_EQ(k, before);
    EXPECT_EQ(brt::__ThreadDataSize, before + 8);
    w.offset = k;
    SetEvent(w.go);
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
    EXPECT_TRUE(w.zeros) << "the other thread finds 8 zero bytes at offset k";
    EXPECT_EQ(w.errno_kept, 99);
    // This lookup is also where the calling thread's own pending growth must have been carried
    // out.
    brt_thread_data *mine = brt_thread();
    EXPECT_EQ(mine->block_size, before + 8);
    EXPECT_EQ(mine->resize_pending, 0);
    EXPECT_EQ(brt_errno(), 5) << "earlier fields survive the resize";
    auto *bytes = reinterpret_cast<unsigned char *>(mine);
    for (unsigned i = 0; i < 8; ++i) EXPECT_EQ(bytes[k + i], 0);
}

int hook_calls;
int (*previous_init)(void *);
// Passes each block on to the library's own hook. Until previous_init is filled in, it reports 0
// without chaining.
int counting_init(void *block) {
    ++hook_calls;
    return previous_init ? previous_init(block) : 0;
}

DWORD WINAPI do_nothing(LPVOID) { return 0; }

TEST(ThreadDataTest, InitHookSeesNewBlocks) {
    int (*mine)(void *) = counting_init;
    // The pointer argument works both ways: the new hook goes in and the former one comes back in
    // the same variable.
    __RegisterThreadData_(nullptr, nullptr, &mine);
    previous_init = mine;  // the library handed back its own hook
    ASSERT_NE(previous_init, nullptr);
    HANDLE h = CreateThread(nullptr, 0, do_nothing, nullptr, 0, nullptr);
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
    EXPECT_GE(hook_calls, 1);
    // Puts the library's hook back so later tests run without the counter; getting counting_init
    // in return proves it was the one installed.
    int (*restore)(void *) = previous_init;
    __RegisterThreadData_(nullptr, nullptr, &restore);
    EXPECT_EQ(restore, counting_init);
}

}  // namespace
