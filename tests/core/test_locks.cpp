// Resource locks through the exported lock pointers, and thread creation.
#include <gtest/gtest.h>
#include <windows.h>
#include <atomic>
#include <vector>
#include "brt_core.h"

namespace {

TEST(LocksTest, RecursiveAcquireAndExtraRelease) {
    // A zeroed record is a valid unused lock; the first acquire initialises it.
    brt::__semaphore sem{};
    for (int i = 0; i < 3; ++i) brt::__AccessSema4(&sem);
    EXPECT_EQ(sem.count, 3);
    EXPECT_EQ(sem.owner, GetCurrentThreadId());
    EXPECT_EQ(sem.initialised, 1);
    for (int i = 0; i < 3; ++i) brt::__ReleaseSema4(&sem);
    EXPECT_EQ(sem.count, 0);
    EXPECT_EQ(sem.owner, 0u);
    brt::__ReleaseSema4(&sem);  // a fourth release does nothing
    EXPECT_EQ(sem.count, 0);
    brt::__CloseSema4(&sem);
    EXPECT_EQ(sem.initialised, 0);
}

// Shared by all contending threads of a round. It lives on the test's stack, which is sound
// because the test waits for every thread before leaving the round.
struct contender {
    brt::__semaphore *sem;
    std::atomic<int> *inside;
    std::atomic<int> *max_inside;
    int rounds;
};

DWORD WINAPI contend(LPVOID param) {
    auto *c = static_cast<contender *>(param);
    for (int i = 0; i < c->rounds; ++i) {
        brt::__AccessSema4(c->sem);
        // Taking the lock twice makes the nested release part of the contest: if the first release
        // already let others in, or the second failed to, the rounds would break or hang.
        brt::__AccessSema4(c->sem);
        int now = ++*c->inside;
        int seen = c->max_inside->load();
        // Raises the maximum without a lock. A failed exchange reloads seen, so the loop ends once
        // the stored maximum is at least now.
        while (now > seen && !c->max_inside->compare_exchange_weak(seen, now)) {}
        --*c->inside;
        brt::__ReleaseSema4(c->sem);
        brt::__ReleaseSema4(c->sem);
    }
    return 0;
}

TEST(LocksTest, ExcludesOtherThreadsAndWorksAgainAfterClose) {
    brt::__semaphore sem{};
    for (int round = 0; round < 2; ++round) {
        std::atomic<int> inside{0}, max_inside{0};
        // If the lock holds, the inside counter never passes 1 however the 4 times 20000 rounds
        // interleave.
        contender c{&sem, &inside, &max_inside, 20000};
        HANDLE t[4];
        for (auto &h : t) h = CreateThread(nullptr, 0, contend, &c, 0, nullptr);
        WaitForMultipleObjects(4, t, TRUE, INFINITE);
        for (auto h : t) CloseHandle(h);
        EXPECT_EQ(max_inside.load(), 1) << "round " << round;
        brt::__CloseSema4(&sem);  // re-created lazily in the next round
        EXPECT_EQ(sem.initialised, 0);
    }
}

TEST(LocksTest, BeyondThePoolTheCriticalSectionsComeFromTheHeap) {
    std::vector<brt::__semaphore> sems(100);
    for (auto &s : sems) brt::__AccessSema4(&s);
    for (auto &s : sems) {
        EXPECT_EQ(s.initialised, 1);
        EXPECT_NE(s.critical_section, nullptr);
    }
    // The static pool lies in the library's image; later ones do not.
    HMODULE lib = GetModuleHandleA("brimrt.dll");
    MEMORY_BASIC_INFORMATION m;
    // For an address inside a loaded module, AllocationBase equals the module handle, which tells
    // pool memory from heap memory.
    VirtualQuery(sems.back().critical_section, &m, sizeof m);
    EXPECT_NE(m.AllocationBase, lib);
    for (auto &s : sems) brt::__ReleaseSema4(&s);
    for (auto &s : sems) brt::__CloseSema4(&s);
}

// Filled by the new thread and read by the test after done is signalled.
struct start_report {
    unsigned stack_low;
    unsigned seed;
    int errno_value;
    unsigned char *sp;
    HANDLE done;
};

void report_start(void *param) {
    auto *r = static_cast<start_report *>(param);
    // The address of a local stands in for the stack pointer, slightly below its value at thread
    // start.
    unsigned char here;
    r->sp = &here;
    r->stack_low = brt_thread()->stack_low;
    r->seed = brt_thread()->rand_seed;
    brt_errno() = 33;
    r->errno_value = brt_errno();
    // Has to be the last step, since the test reads the report and ends its lifetime once the
    // event is set.
    SetEvent(r->done);
}

TEST(ThreadsTest, BeginthreadStackLowFollowsTheStackSize) {
    // Sizes go up to whole 4096-byte pages: 70000 needs 18 pages, which is 73728. Size 0 leaves
    // stack_low at 0.
    struct { unsigned size; unsigned rounded; } cases[] = {{0, 0}, {1, 4096}, {65536, 65536}, {70000, 73728}};
    for (auto c : cases) {
        start_report r{};
        r.done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        // The thread stores 33 in its own errno; finding 1 here afterwards shows the two are
        // separate.
        brt_errno() = 1;
        unsigned long h = _beginthread_(report_start, c.size, &r);
        ASSERT_NE(h, 0u);
        WaitForSingleObject(r.done, INFINITE);
        CloseHandle(r.done);
        EXPECT_EQ(r.seed, 1u);
        EXPECT_EQ(r.errno_value, 33);
        EXPECT_EQ(brt_errno(), 1);
        if (c.size == 0) {
            EXPECT_EQ(r.stack_low, 0u);
        } else {
            unsigned sp = reinterpret_cast<unsigned>(r.sp);
            EXPECT_EQ(r.stack_low % 4096, 0u);
            EXPECT_LT(r.stack_low, sp);
            // stack pointer at start minus the rounded size, rounded up
            EXPECT_GE(r.stack_low + c.rounded, sp) << c.size;
            // Allows up to 4096 for rounding and 512 for the frames between thread start and the
            // sampled local. For example, a start at 0x12FF80 with 65536 bytes gives 0x11FF80,
            // rounded up to 0x120000; adding the size back gives 0x130000, 0x80 above the start.
            EXPECT_LE(r.stack_low + c.rounded, sp + 4096 + 512) << c.size;
        }
    }
}

struct ex_report {
    unsigned seed;
    unsigned stack_low;
    unsigned sp;
};

// Returns a nonzero value on purpose for the test below, which expects it not to reach the exit
// code.
unsigned __stdcall return_seven(void *param) {
    auto *r = static_cast<ex_report *>(param);
    unsigned char here;
    r->sp = reinterpret_cast<unsigned>(&here);
    r->seed = brt_thread()->rand_seed;
    r->stack_low = brt_thread()->stack_low;
    return 7;
}

TEST(ThreadsTest, BeginthreadexExitCodeIsZeroAndStackLowIsSet) {
    for (unsigned size : {0u, 100000u}) {
        ex_report r{};
        unsigned id = 0;
        auto h = reinterpret_cast<HANDLE>(_beginthreadex_(nullptr, size, return_seven, &r, 0, &id));
        ASSERT_NE(h, nullptr);
        EXPECT_NE(id, 0u);
        WaitForSingleObject(h, INFINITE);
        // Starts at a value that is not expected, so the 0 must come from GetExitCodeThread.
        DWORD code = 99;
        GetExitCodeThread(h, &code);
        CloseHandle(h);
        EXPECT_EQ(code, 0u) << "the start routine's result is not the exit code";
        EXPECT_EQ(r.seed, 1u);
        if (size == 0) {
            EXPECT_EQ(r.stack_low, 0u);
        } else {
            EXPECT_EQ(r.stack_low % 4096, 0u);
            EXPECT_LT(r.stack_low, r.sp);
            EXPECT_GE(r.stack_low + 102400, r.sp) << "100000 rounds up to 102400";
        }
    }
}

unsigned __stdcall end_with_code(void *) {
    _endthreadex_(12);
    // Reached only if _endthreadex_ returned; the exit code would then not be 12 and the test
    // would fail.
    return 0;
}

TEST(ThreadsTest, EndthreadexSetsTheExitCode) {
    auto h = reinterpret_cast<HANDLE>(_beginthreadex_(nullptr, 0, end_with_code, nullptr, 0, nullptr));
    ASSERT_NE(h, nullptr);
    WaitForSingleObject(h, INFINITE);
    // Starts at 0, so the 12 can only have come from the thread.
    DWORD code = 0;
    GetExitCodeThread(h, &code);
    CloseHandle(h);
    EXPECT_EQ(code, 12u);
}

}  // namespace
