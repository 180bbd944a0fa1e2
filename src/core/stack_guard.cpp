// Putting back the stack's guard page after a stack overflow. When the
// guard page at the bottom of the committed stack is touched with no room
// left below it, the system raises the overflow and the guard is gone; a
// later overflow would then run into the end of the stack unreported.
#include "core/try_frames.h"

namespace {

constexpr DWORD page = 4096;

void set_stack_limit(DWORD limit) { __asm__ volatile("movl %0, %%fs:0x08" : : "r"(limit)); }

DWORD stack_limit() {
    DWORD v;
    __asm__ volatile("movl %%fs:0x08, %0" : "=r"(v));
    return v;
}

}  // namespace

extern "C" void __cdecl __brt_rearm_stack_guard(void) {
    DWORD sp;
    __asm__ volatile("movl %%esp, %0" : "=r"(sp));
    MEMORY_BASIC_INFORMATION m;
    if (!VirtualQuery(reinterpret_cast<void *>(sp), &m, sizeof m)) return;
    DWORD p = reinterpret_cast<DWORD>(m.AllocationBase);
    // The lowest committed page that is neither a guard nor the no-access
    // end some systems keep below the stack.
    for (;;) {
        if (p >= sp || !VirtualQuery(reinterpret_cast<void *>(p), &m, sizeof m)) return;
        if (m.State == MEM_COMMIT) {
            if (m.Protect & PAGE_GUARD) return;  // still armed
            if (m.Protect != PAGE_NOACCESS) break;
        }
        p += m.RegionSize;
    }
    // Leave the page alone when the stack pointer is about to need it.
    if (p + 2 * page > (sp & ~(page - 1))) return;
    DWORD old;
    if (!VirtualProtect(reinterpret_cast<void *>(p), page, PAGE_READWRITE | PAGE_GUARD, &old)) return;
    if (stack_limit() < p + page) set_stack_limit(p + page);
}
