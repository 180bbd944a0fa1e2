// The exception registration record and scope table that compiled code
// builds for a function with guarded blocks, and the library's side of
// running its filters and termination blocks.
#pragma once
#include "win32/win32.h"

namespace brt::frames {

constexpr unsigned char no_scope = 0xFF;

// One guarded block of a function: its enclosing block and either an
// exception filter (kind 0; its handler block follows the filter's call
// of __Except) or a termination block (any other kind).
#pragma pack(push, 1)
struct scope_entry {
    unsigned char enclosing;
    unsigned char kind;
    void *code;
};
#pragma pack(pop)
static_assert(sizeof(scope_entry) == 6);

// Lives in the function's frame; its first two words are a system
// registration record. One byte of padding follows the target scope, so
// the last two words are aligned and, in the second form, make up an
// exception-pointers pair.
struct registration {
    registration *next;
    void *handler;
    DWORD frame;  // the function's frame pointer
    const scope_entry *scopes;
    unsigned char current;
    unsigned char unwinding;
    unsigned char target;
    unsigned char reserved;
    void *exception_information;
    void *exception_pointers;
};
static_assert(sizeof(registration) == 28);
static_assert(__builtin_offsetof(registration, current) == 16);
static_assert(__builtin_offsetof(registration, exception_information) == 20);

// The end of the thread's exception chain.
inline registration *const chain_end = reinterpret_cast<registration *>(-1);

inline registration *chain_head() {
    registration *r;
    __asm__ volatile("movl %%fs:0, %0" : "=r"(r));
    return r;
}

// Runs the termination blocks of r from its current scope down to (not
// including) its target scope.
void local_unwind(registration *r);

// Makes the page below the committed stack a guard page again after a
// stack overflow took it, so that the next overflow is reported too. The
// stack pointer must lie well above it.
extern "C" void __cdecl __brt_rearm_stack_guard(void);

}  // namespace brt::frames

// The assembly side (try_entries.S).
extern "C" {
// Jumps to the filter at `code` with the frame pointer `frame`; returns its
// verdict and stores the address of the handler block (the return address
// of the filter's call of __Except) in *block.
int __cdecl __brt_run_filter(void *code, DWORD frame, void **block);
// Calls the termination block at `code` with the frame pointer `frame`.
void __cdecl __brt_run_termination(void *code, DWORD frame);
// Continues in a handler block: the stack pointer becomes the record's
// address and the frame pointer `frame`; with `rearm` set the stack guard
// is put back first, on the function's stack.
[[noreturn]] void __cdecl __brt_enter_handler_block(void *block, DWORD frame, void *record,
                                                    int rearm);
// Runs the handlers of every record newer than `target` with the unwind
// flag and takes them off the chain, through the system's unwind routine;
// a null target unwinds them all.
void __cdecl __brt_unwind_chain_to(void *target);
}
