// A process that starts threads while its first thread is inside the
// stream functions: every byte written or read goes through exactly once.
// Each run of the probe crosses from one thread to several once, so the
// probe runs many times.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "run_program.h"
#include "scratch_files.h"

namespace {

void run_probe(const char *mode, int runs) {
    for (int i = 0; i < runs; ++i) {
        scratch_file f(std::string("lock_") + mode);
        program_result r =
            run_program(program_path("lock_probe.exe"), std::string("lock_probe ") + mode + " " + f.path);
        ASSERT_EQ(r.exit_code, 0u) << "run " << i << ": " << r.out;
        ASSERT_EQ(r.out, "ok\r\n") << "run " << i;
    }
}

TEST(ThreadsJoinAStream, NoWrittenByteIsLostOrDoubled) { run_probe("write", 12); }

TEST(ThreadsJoinAStream, EveryByteIsReadOnce) { run_probe("read", 12); }

// The lock the first thread took alone is a lock for the thread that
// arrives while it is held.
TEST(ThreadsJoinAStream, ANewThreadWaitsForALockTakenBeforeItStarted) { run_probe("held", 3); }

}  // namespace

namespace {

// At the end of the process the other threads are gone: a stream lock one
// of them held is taken over by the shutdown, which still writes the
// stream's pending output, instead of waiting for ever.
TEST(ThreadsJoinAStream, ShutdownTakesOverALockOfAThreadThatIsGone) {
    scratch_file f("lock_orphan");
    HANDLE process = start_program(program_path("lock_probe.exe"), "lock_probe orphan " + f.path,
                                   nullptr, nullptr, nullptr);
    ASSERT_NE(process, nullptr);
    DWORD waited = WaitForSingleObject(process, 20000);
    if (waited != WAIT_OBJECT_0) TerminateProcess(process, 99);
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    ASSERT_EQ(waited, WAIT_OBJECT_0) << "the process did not end";
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(file_bytes(f.path), "kept");
}

}  // namespace
