#include "io/stack_room.h"
#include "core/teb.h"
#include "core/thread_data.h"

namespace brt::io {

namespace {
// The last pages of a reservation are never committed: the guard page
// there raises the stack-overflow exception.
constexpr DWORD reservation_guard = 3 * 4096;
// What the system call under a transfer may itself take from the stack.
constexpr DWORD system_call_reserve = 1024;

DWORD reservation_bottom() {
    DWORD v;
    __asm__ volatile("movl %%fs:0xE0C, %0" : "=r"(v));  // DeallocationStack
    return v;
}
}  // namespace

unsigned stack_room() {
    DWORD sp;
    __asm__ volatile("movl %%esp, %0" : "=r"(sp));
    DWORD bottom = teb::stack_limit();
    DWORD reserved = reservation_bottom();
    if (reserved && reserved + reservation_guard < bottom) bottom = reserved + reservation_guard;
    DWORD low = current_thread()->stack_low;
    if (low > bottom) bottom = low;
    bottom += system_call_reserve;
    return sp > bottom ? sp - bottom : 0;
}

}  // namespace brt::io
