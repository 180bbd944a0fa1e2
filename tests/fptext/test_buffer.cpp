// The per-thread conversion buffer sits just before the thread id in the
// caller's own thread data block.
#include <gtest/gtest.h>
#include <windows.h>
#include <cstddef>
#include "brt_core.h"
#include "brt_api.h"

namespace {

// Compares the conversion buffer address that two threads get with the fields of their own thread
// blocks; a second thread reports its pair of pointers through a result that the test owns.
struct result { char *buffer; void *block; };

DWORD WINAPI other_thread(void *p) {
    auto *r = static_cast<result *>(p);
    r->buffer = __CVTBuffer_();
    r->block = brt_thread();
    return 0;
}

TEST(CVTBufferTest, IsTheCallersOwnBlockField) {
    char *mine = __CVTBuffer_();
    brt_thread_data *block = brt_thread();
    EXPECT_EQ(mine, block->cvt_buffer);
    EXPECT_EQ(mine + 20, reinterpret_cast<char *>(&block->thread_id));
    EXPECT_EQ(block->thread_id, GetCurrentThreadId());

    result other{};
    HANDLE t = CreateThread(nullptr, 0, other_thread, &other, 0, nullptr);
    ASSERT_NE(t, nullptr);
    // other lives in this stack frame and the thread writes to it, so its fields are read only
    // after the wait.
    WaitForSingleObject(t, INFINITE);
    CloseHandle(t);
    EXPECT_NE(other.buffer, mine);
    EXPECT_EQ(other.buffer, static_cast<brt_thread_data *>(other.block)->cvt_buffer);
}

}  // namespace
