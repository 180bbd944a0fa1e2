/*
 * Returns the bytes between the stack pointer and the committed bottom, recording a lower bottom
 * in stack_low.
 */
#include <process.h>
#include "core/teb.h"
#include "core/thread_data.h"

extern "C" unsigned int stackavail(void) {
    DWORD sp;
    __asm__ volatile("movl %%esp, %0" : "=r"(sp));
    DWORD limit = brt::teb::stack_limit();
    brt::thread_data *t = brt::current_thread();
    if (limit <= t->stack_low) t->stack_low = limit;
    return sp - limit;
}
