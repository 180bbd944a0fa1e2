// signal and raise inside one process: handler tables, one-shot handlers,
// the shared console signals and faults on threads the library started.
#include <gtest/gtest.h>
#include <windows.h>
#include "brt_core.h"
#include "brt_signals.h"

namespace {

// Checks handler registration and delivery by calling the library's signal and raise directly and
// comparing what they return with what the recording handlers left in file-level counters. The
// fixture zeroes those counters before each fixture test, while the handler table outlives a test,
// so the tests put back the handlers they found. Thread tests pass data through one global view:
// the test fills in the request, the thread writes its findings, and waiting for the thread's end
// makes them readable without a lock. A separate timing test covers the two sleep calls.
enum : int { ABRT = 1, FPE = 2, ILL = 3, INT = 4, SEGV = 5, TERM = 6, BREAK = 7, IDIVZ = 11, IOVFL = 12 };

int calls, last_sig, last_code;
void record(int sig) { ++calls; last_sig = sig; }
// Counts nothing, so a test can tell it from record both by address and by an unchanged calls.
void other(int) {}
void record_fpe(int sig, int code) { ++calls; last_sig = sig; last_code = code; }

struct SignalTest : ::testing::Test {
    void SetUp() override { calls = last_sig = last_code = 0; }
};

TEST_F(SignalTest, BadNumbersAreRefused) {
    for (int sig : {0, -1, 13, 100}) {
        *__get_errno_ptr_() = 0;
        // errno is zeroed on each pass, so the 9 has to come from this very call.
        EXPECT_EQ(signal_(sig, record), BRT_SIG_ERR) << sig;
        EXPECT_EQ(*__get_errno_ptr_(), 9) << sig;
        EXPECT_EQ(raise_(sig), -1) << sig;
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(SignalTest, SignalReturnsThePreviousHandler) {
    struct { int sig; brt::__sig_func initial; } cases[] = {
        {ABRT, BRT_SIG_DFL}, {FPE, BRT_SIG_IGN}, {ILL, BRT_SIG_DFL}, {INT, BRT_SIG_DFL},
        {SEGV, BRT_SIG_DFL}, {TERM, BRT_SIG_DFL}, {BREAK, BRT_SIG_DFL}, {8, BRT_SIG_IGN},
        {10, BRT_SIG_IGN}, {IDIVZ, BRT_SIG_DFL}, {IOVFL, BRT_SIG_IGN},
    };
    // Installing a SIGFPE handler changes the coprocessor's control word, so it is saved here and
    // reloaded after the loop.
    unsigned short cw;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    for (auto &c : cases) {
        EXPECT_EQ(signal_(c.sig, record), c.initial) << c.sig;
        EXPECT_EQ(signal_(c.sig, other), record) << c.sig;
        // Puts the initial handler back, which also proves that the previous call stored other.
        EXPECT_EQ(signal_(c.sig, c.initial), other) << c.sig;
    }
    // fnclex comes first because fldcw checks for pending unmasked exceptions and could trap on a
    // stale flag.
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(cw));
}

TEST_F(SignalTest, RaiseCallsTheHandlerOnceWithItsNumber) {
    // FPE is left out because its handler takes a second argument; it has its own test.
    for (int sig : {int(ILL), int(INT), int(SEGV), int(TERM), int(BREAK), 8, int(IDIVZ), int(IOVFL)}) {
        brt::__sig_func before = signal_(sig, record);
        calls = 0;
        EXPECT_EQ(raise_(sig), 0) << sig;
        EXPECT_EQ(calls, 1) << sig;
        EXPECT_EQ(last_sig, sig);
        // One-shot: the handler was reset to SIG_DFL, whose action is none.
        EXPECT_EQ(raise_(sig), 0) << sig;
        EXPECT_EQ(calls, 1) << sig;
        EXPECT_EQ(signal_(sig, before), BRT_SIG_DFL) << sig;
    }
}

TEST_F(SignalTest, IgnoredAndDefaultSignalsReturnAndStay) {
    for (int sig : {ILL, INT, SEGV, TERM, BREAK, IDIVZ}) {
        for (brt::__sig_func h : {BRT_SIG_IGN, BRT_SIG_DFL}) {
            brt::__sig_func before = signal_(sig, h);
            EXPECT_EQ(raise_(sig), 0) << sig;
            // Getting h back shows that raise used up neither setting, unlike a real handler,
            // which is reset to SIG_DFL.
            EXPECT_EQ(signal_(sig, before), h) << sig;
        }
    }
}

TEST_F(SignalTest, FloatingPointSignalCarriesItsCode) {
    unsigned short cw, now;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    EXPECT_EQ(__sigfpe_handler_(131), -1);  // SIG_IGN by default
    signal_(FPE, (brt::__sig_func)record_fpe);
    // Read before the saved word is reloaded, since that reload would hide the change signal made.
    __asm__ volatile("fnstcw %0" : "=m"(now));
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(cw));
    // The low five bits mask invalid, denormal, zero-divide, overflow and underflow; a clear bit
    // lets that exception trap. The precision mask, bit 5, is not checked.
    EXPECT_EQ(now & 0x1F, 0) << "the coprocessor exceptions trap";
    EXPECT_EQ(raise_(FPE), 0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(last_sig, FPE);
    // raise has no code argument, so the library supplies 140 itself.
    EXPECT_EQ(last_code, 140);
    EXPECT_EQ(__sigfpe_handler_(131), -1) << "reset to SIG_DFL";
    // The handler is one-shot, so it is installed again before each further delivery, and the
    // control word is reloaded each time.
    signal_(FPE, (brt::__sig_func)record_fpe);
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(cw));
    EXPECT_EQ(__sigfpe_handler_(133), 0);
    EXPECT_EQ(last_code, 133);
    EXPECT_EQ(calls, 2);
    // The software floating-point hook is one object under two names; it
    // delivers nothing until the program stores __sigfpe_handler in it.
    EXPECT_EQ(&brt::__FPE_handler, &brt::_FPE_handler);
    brt::__fpe_routine saved = brt::__FPE_handler;
    signal_(FPE, (brt::__sig_func)record_fpe);
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(cw));
    // A handler is installed here, yet calls stays at 2. The handler is therefore still in place
    // for the delivery of 132 below.
    EXPECT_EQ(brt::__FPE_handler(131), 0);
    EXPECT_EQ(calls, 2);
    brt::__FPE_handler = __sigfpe_handler_;
    brt::__FPE_handler(132);
    EXPECT_EQ(last_code, 132);
    EXPECT_EQ(calls, 3);
    brt::__FPE_handler = saved;
    signal_(FPE, BRT_SIG_IGN);
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(cw));
}

// What a thread started by the library sees, and what it leaves behind.
struct thread_view {
    brt::__sig_func segv, intr;
    int fault;
    int faulted_sig;
};
thread_view view;

unsigned __stdcall look(void *) {
    // Each call reads the handler this thread found and leaves other behind, so the caller can
    // tell whether the change reached its own table.
    view.segv = signal_(SEGV, other);
    view.intr = signal_(INT, other);
    return 0;
}

// Returns void because the ASSERT macros need it; a failed one leaves only this helper, and the
// calling test goes on.
void run_thread(unsigned(__stdcall *start)(void *)) {
    HANDLE t = (HANDLE)_beginthreadex_(nullptr, 0, start, nullptr, 0, nullptr);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(WaitForSingleObject(t, 10000), WAIT_OBJECT_0);
    CloseHandle(t);
}

DWORD WINAPI look_foreign(void *) {
    look(nullptr);
    view.fault = raise_(SEGV);  // its own handler: other, which returns
    return 0;
}

TEST_F(SignalTest, ThreadsOwnTheirHandlersButShareTheConsoleOnes) {
    brt::__sig_func old_segv = signal_(SEGV, record);
    brt::__sig_func old_int = signal_(INT, record);
    run_thread(look);
    EXPECT_EQ(view.segv, BRT_SIG_DFL) << "a new thread starts from the defaults";
    EXPECT_EQ(view.intr, record) << "SIGINT is shared";
    EXPECT_EQ(signal_(SEGV, record), record) << "the thread's SIGSEGV was its own";
    // This call also installs record again, which is what the second thread must find for SIGINT.
    EXPECT_EQ(signal_(INT, record), BRT_SIG_DFL) << "the thread's end resets the shared ones";

    // A thread the library did not start gets the defaults too; it does not
    // end through the library, so the shared handler stays.
    view = thread_view{};
    HANDLE t = CreateThread(nullptr, 0, look_foreign, nullptr, 0, nullptr);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(WaitForSingleObject(t, 10000), WAIT_OBJECT_0);
    CloseHandle(t);
    EXPECT_EQ(view.segv, BRT_SIG_DFL);
    EXPECT_EQ(view.intr, record);
    EXPECT_EQ(view.fault, 0);
    // Still 0 because the raise in the thread ran that thread's own other, not the record
    // installed here.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(signal_(SEGV, old_segv), record);
    // The second thread's other is still there: its end did not reset SIGINT, as the first
    // thread's did.
    EXPECT_EQ(signal_(INT, old_int), other);
}

// Ends the thread from inside the handler, because returning would run the faulting instruction
// again.
void leave_thread(int sig) {
    view.faulted_sig = sig;
    _endthreadex_(0);
}

// Here view.fault is an input, the signal to provoke. Reaching the return means no fault ended the
// thread, and faulted_sig then keeps the caller's 0.
unsigned __stdcall fault(void *) {
    signal_(view.fault, leave_thread);
    switch (view.fault) {
    case SEGV: *(volatile int *)0 = 1; break;
    case ILL: __asm__ volatile("ud2"); break;
    case IDIVZ: {
        // volatile keeps the division for run time, and storing the quotient gives it a use.
        volatile int zero = 0;
        view.segv = (brt::__sig_func)(10 / zero);
        break;
    }
    }
    return 0;
}

// Uses ExitThread, not the library's call, to match a thread made by CreateThread.
void leave_foreign(int sig) {
    view.faulted_sig = sig;
    ExitThread(0);
}

// A thread the library did not start links the handler itself.
DWORD WINAPI foreign_fault(void *) {
    // Must stay in this frame while the fault is handled, because the thread's exception chain
    // points to it.
    void *registration[2];
    __NewExceptionHandler_(registration);
    signal_(SEGV, leave_foreign);
    *(volatile int *)0 = 1;
    return 0;
}

TEST_F(SignalTest, ProcessorFaultsOnALibraryThreadReachTheirSignals) {
    // The test program's own last-chance filter stays out of the way.
    LPTOP_LEVEL_EXCEPTION_FILTER top = SetUnhandledExceptionFilter(nullptr);
    for (int sig : {SEGV, ILL, IDIVZ}) {
        view.fault = sig;
        // Cleared on each pass so that a number left by the previous fault cannot satisfy the
        // check.
        view.faulted_sig = 0;
        run_thread(fault);
        EXPECT_EQ(view.faulted_sig, sig);
    }
    view.faulted_sig = 0;
    HANDLE t = CreateThread(nullptr, 0, foreign_fault, nullptr, 0, nullptr);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(WaitForSingleObject(t, 10000), WAIT_OBJECT_0);
    CloseHandle(t);
    EXPECT_EQ(view.faulted_sig, SEGV);
    // Restores the filter for the whole process, after the last thread that faults on purpose.
    SetUnhandledExceptionFilter(top);
}

TEST(SleepTest, SleepAndDelayWait) {
    // The lower limits sit under the nominal times (150 for 200 ms, 900 for 1 s) because
    // GetTickCount advances in coarse steps. There is no upper limit, as a busy machine may wake
    // the thread late.
    struct { bool seconds; unsigned amount; DWORD least; } cases[] = {
        {false, 200, 150}, {true, 1, 900}};
    for (auto &c : cases) {
        DWORD start = GetTickCount();
        if (c.seconds) sleep_(c.amount); else delay_(c.amount);
        // Unsigned subtraction gives the right span even if the tick count wraps in between.
        DWORD took = GetTickCount() - start;
        EXPECT_GE(took, c.least);
    }
}

}  // namespace
