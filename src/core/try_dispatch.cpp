// The exception handlers of compiled code's registration records: they
// run the filters of the active guarded blocks, unwind to the block whose
// filter takes the exception, and run termination blocks on the way.
#include <brimrt.h>
#include "core/try_frames.h"

namespace brt::frames {

// The layouts that programs see in brimrt.h.
static_assert(sizeof(__try_record) == sizeof(registration));
static_assert(__builtin_offsetof(__try_record, exception_pointers) ==
              __builtin_offsetof(registration, exception_pointers));
static_assert(sizeof(__try_scope) == sizeof(scope_entry));

namespace {

constexpr int continue_execution = 0;
constexpr int continue_search = 1;

// The two forms differ only in where a filter finds the exception
// pointers: behind a pointer to a pair on the handler's stack, or as the
// pair in the record's last two words.
int dispatch(EXCEPTION_RECORD *rec, registration *r, CONTEXT *ctx, bool pair_in_record) {
    if (rec->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)) {
        r->target = no_scope;
        local_unwind(r);
        return continue_search;
    }
    EXCEPTION_POINTERS pointers = {rec, ctx};
    if (pair_in_record) {
        r->exception_information = rec;
        r->exception_pointers = ctx;
    } else {
        r->exception_information = &r->exception_pointers;
        r->exception_pointers = &pointers;
    }
    const bool stack_overflow = rec->ExceptionCode == STATUS_STACK_OVERFLOW;
    for (unsigned s = r->current; s != no_scope; s = r->scopes[s].enclosing) {
        r->target = static_cast<unsigned char>(s);
        const scope_entry &scope = r->scopes[s];
        if (scope.kind != 0) continue;
        void *block;
        int verdict = __brt_run_filter(scope.code, r->frame, &block);
        if (verdict < 0) return continue_execution;
        if (verdict == 0) continue;
        __brt_unwind_chain_to(r);
        local_unwind(r);
        // The handler block is outside its guarded block: an exception
        // there goes to the enclosing blocks, not to this filter again.
        r->current = scope.enclosing;
        __brt_enter_handler_block(block, r->frame, r, stack_overflow);
    }
    return continue_search;
}

bool is_ours(const registration *r) {
    return r != chain_end &&
           (r->handler == reinterpret_cast<void *>(__TryHandler) ||
            r->handler == reinterpret_cast<void *>(__TryHandler2));
}

}  // namespace

void local_unwind(registration *r) {
    r->unwinding = 1;
    while (r->current != no_scope && r->current != r->target) {
        const scope_entry &scope = r->scopes[r->current];
        // Leave the scope before its block runs: should the block raise an
        // exception, the unwind that follows does not run it again.
        r->current = scope.enclosing;
        if (scope.kind != 0) __brt_run_termination(scope.code, r->frame);
    }
    r->unwinding = 0;
}

}  // namespace brt::frames

using namespace brt::frames;

extern "C" {

int __cdecl __TryHandler(void *rec, void *frame, void *ctx, void *) {
    return dispatch(static_cast<EXCEPTION_RECORD *>(rec), static_cast<registration *>(frame),
                    static_cast<CONTEXT *>(ctx), false);
}

int __cdecl __TryHandler2(void *rec, void *frame, void *ctx, void *) {
    return dispatch(static_cast<EXCEPTION_RECORD *>(rec), static_cast<registration *>(frame),
                    static_cast<CONTEXT *>(ctx), true);
}

// __TryUnwind's body: the chain head's record, when it is one of ours.
void __cdecl __brt_try_unwind(unsigned index) {
    registration *r = chain_head();
    if (!is_ours(r)) return;
    r->target = static_cast<unsigned char>(index);
    local_unwind(r);
}

}
