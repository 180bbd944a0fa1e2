// The slow path of longjmp: the exception chain has records newer than
// the one the jump buffer saw, or the target lies below the caller.
#include <brimrt.h>
#include <process.h>
#include "core/teb.h"
#include "core/try_frames.h"

namespace {

[[noreturn]] void dead_frame() {
    __fatal_runtime_error("longjmp to a frame that has returned\r\n", 1);
    __exit(1);
}

}  // namespace

using namespace brt;
using namespace brt::frames;

extern "C" {

// Called when the target stack pointer lies below the caller's on this
// thread's stack: that frame has returned.
void __cdecl __brt_longjmp_dead_frame(void) { dead_frame(); }

// `buffer` is the jump buffer, `caller_sp` the stack pointer of longjmp's
// caller. The saved head must still be on the chain (records sit on the
// stack, each older one at a higher address); installing a record of a
// frame that has returned would send the next exception into garbage.
void __cdecl __brt_longjmp_unwind(const DWORD *buffer, DWORD caller_sp) {
    DWORD target_sp = buffer[7];
    auto *saved = reinterpret_cast<registration *>(buffer[11]);
    if (target_sp < caller_sp && target_sp >= teb::stack_limit()) dead_frame();
    for (registration *r = chain_head(); r != saved; r = r->next)
        if (r == chain_end || r > saved) dead_frame();
    __brt_unwind_chain_to(saved == chain_end ? nullptr : saved);
}

}
