// Guarded blocks as compiled code builds them (tests/support/try_frame.S):
// filters and their verdicts, termination blocks on every way out of a
// scope, nesting in one frame and across frames, exceptions raised by
// RaiseException and by the processor, in both forms of the entries.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <vector>
#include "brt_except.h"

namespace {

void *chain_head() {
    void *h;
    __asm__ volatile("movl %%fs:0, %0" : "=r"(h));
    return h;
}

// What one frame does: the scopes its body enters, the verdict of each
// filter, and what the body does inside the innermost scope.
struct frame_plan {
    std::vector<try_scope> table;
    const char *enter = "";
    int verdict[4] = {1, 1, 1, 1};
    void (*action)(try_script *, try_rec *) = nullptr;
    try_script *inner = nullptr;  // run by the action run_inner
};

struct run_state {
    std::string log;
    DWORD code = 0;
    bool pointers_in_place = false;
    bool unwinding_set = true;
};
run_state *state;

void log_event(char kind, int scope) {
    state->log += kind;
    state->log += char('0' + scope);
    state->log += ' ';
}

int filter(try_script *s, int scope, void *pointers) {
    auto *p = static_cast<EXCEPTION_POINTERS *>(pointers);
    try_rec *r = s->record;
    log_event('f', scope);
    state->code = p->ExceptionRecord->ExceptionCode;
    // Where compiled code finds the pointers, as each form keeps them.
    if (s->form == 1)
        state->pointers_in_place = r->exception_information == &r->exception_pointers &&
                                   r->exception_pointers == pointers;
    else
        state->pointers_in_place = r->exception_information == p->ExceptionRecord &&
                                   r->exception_pointers == p->ContextRecord;
    EXPECT_EQ(r->target, scope);
    return static_cast<frame_plan *>(s->user)->verdict[scope];
}

void termination(try_script *, int scope, try_rec *r) {
    log_event('t', scope);
    if (r->unwinding != 1) state->unwinding_set = false;
}

void body(try_script *s, try_rec *r) {
    auto *plan = static_cast<frame_plan *>(s->user);
    for (const char *c = plan->enter; *c; ++c) r->current = static_cast<unsigned char>(*c - '0');
    if (plan->action) plan->action(s, r);
    state->log += "end ";
}

try_script script_for(frame_plan &plan, int form) {
    try_script s{};
    s.scopes = plan.table.data();
    s.form = form;
    s.body = body;
    s.filter = filter;
    s.termination = termination;
    s.user = &plan;
    return s;
}

try_scope filter_scope(int form, int k, unsigned char enclosing) {
    return {enclosing, 0, (form == 1 ? try_filters1 : try_filters2)[k]};
}
try_scope termination_scope(int k, unsigned char enclosing) {
    return {enclosing, 1, try_terminations[k]};
}

void note_handler_block(try_script *, int scope, try_rec *) { log_event('h', scope); }

void raise_continuable(try_script *, try_rec *) { RaiseException(0xE0000001, 0, 0, nullptr); }
void raise_fatal(try_script *, try_rec *) {
    RaiseException(0xE0000002, EXCEPTION_NONCONTINUABLE, 0, nullptr);
}
volatile int zero = 0;
void divide_by_zero(try_script *, try_rec *) { state->log += char('0' + 10 / zero); }
void write_to_null(try_script *, try_rec *) { *static_cast<volatile int *>(nullptr) = 1; }
void run_inner(try_script *s, try_rec *) {
    int r = try_frame_run(static_cast<frame_plan *>(s->user)->inner);
    state->log += "inner" + std::to_string(r) + " ";
}
void leave_all(try_script *, try_rec *) { __TryUnwind(0xFF); }
void leave_to_0(try_script *, try_rec *) { __TryUnwind2(0); }

class TryFrames : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override { state = &st; }
    run_state st;
    int form() const { return GetParam(); }
};

TEST_P(TryFrames, FilterExecutesTheHandlerBlock) {
    struct { void (*action)(try_script *, try_rec *); DWORD code; } cases[] = {
        {raise_continuable, 0xE0000001},
        {raise_fatal, 0xE0000002},
        {write_to_null, EXCEPTION_ACCESS_VIOLATION},
        {divide_by_zero, EXCEPTION_INT_DIVIDE_BY_ZERO},
    };
    for (auto &c : cases) {
        st = run_state{};
        frame_plan plan;
        plan.table = {filter_scope(form(), 0, 0xFF)};
        plan.enter = "0";
        plan.action = c.action;
        try_script s = script_for(plan, form());
        void *head = chain_head();
        EXPECT_EQ(try_frame_run(&s), 0);
        EXPECT_EQ(st.log, "f0 ");
        EXPECT_EQ(st.code, c.code);
        EXPECT_TRUE(st.pointers_in_place);
        // The handler block runs on the function's stack, outside its scope.
        EXPECT_EQ(s.block_sp, reinterpret_cast<unsigned long>(s.record));
        EXPECT_EQ(s.record->current, 0xFF);
        EXPECT_EQ(chain_head(), head);
    }
}

// A filter that answers continue-execution resumes where the exception
// was raised; for a fault it first repairs the context.
int repair_and_continue(try_script *s, int scope, void *pointers) {
    auto *p = static_cast<EXCEPTION_POINTERS *>(pointers);
    static int cell = 77;
    state->log += "f ";
    if (p->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION)
        p->ContextRecord->Ecx = reinterpret_cast<DWORD>(&cell);
    return -1;
}

void load_through_ecx(try_script *, try_rec *) {
    int v;
    __asm__ volatile("xorl %%ecx, %%ecx\n\tmovl (%%ecx), %0" : "=r"(v) : : "ecx");
    state->log += std::to_string(v) + " ";
}

TEST_P(TryFrames, FilterContinuesExecution) {
    for (auto action : {raise_continuable, load_through_ecx}) {
        st = run_state{};
        frame_plan plan;
        plan.table = {filter_scope(form(), 0, 0xFF)};
        plan.enter = "0";
        plan.action = action;
        try_script s = script_for(plan, form());
        s.filter = repair_and_continue;
        EXPECT_EQ(try_frame_run(&s), -1);
        EXPECT_EQ(st.log, action == raise_continuable ? "f end " : "f 77 end ");
    }
}

// Scopes 0 (filter) > 1 (termination) > 2 (filter) in one frame: the inner
// filter passes, the outer one takes the exception, and the termination
// block between them runs before the handler block.
TEST_P(TryFrames, NestedScopesInOneFrame) {
    frame_plan plan;
    plan.table = {filter_scope(form(), 0, 0xFF), termination_scope(1, 0),
                  filter_scope(form(), 2, 1)};
    plan.enter = "012";
    plan.verdict[2] = 0;
    plan.action = raise_continuable;
    try_script s = script_for(plan, form());
    s.handler_block = note_handler_block;
    EXPECT_EQ(try_frame_run(&s), 0);
    EXPECT_EQ(st.log, "f2 f0 t1 h0 ");
    EXPECT_TRUE(st.unwinding_set);
    EXPECT_EQ(s.record->unwinding, 0);
}

// No filter of the frame takes it: the search goes on to the caller's
// frame, whose filter takes it; the inner frame's termination blocks run
// during the unwind, before the outer handler block.
TEST_P(TryFrames, NestedAcrossFrames) {
    frame_plan inner_plan;
    inner_plan.table = {termination_scope(0, 0xFF), filter_scope(form(), 1, 0)};
    inner_plan.enter = "01";
    inner_plan.verdict[1] = 0;
    inner_plan.action = write_to_null;
    try_script inner = script_for(inner_plan, form());

    frame_plan outer_plan;
    outer_plan.table = {filter_scope(form(), 0, 0xFF)};
    outer_plan.enter = "0";
    outer_plan.action = run_inner;
    outer_plan.inner = &inner;
    try_script outer = script_for(outer_plan, form());
    outer.handler_block = note_handler_block;
    void *head = chain_head();
    EXPECT_EQ(try_frame_run(&outer), 0);
    EXPECT_EQ(st.log, "f1 f0 t0 h0 ");
    EXPECT_EQ(st.code, EXCEPTION_ACCESS_VIOLATION);
    EXPECT_TRUE(st.unwinding_set);
    EXPECT_EQ(chain_head(), head);
}

// The inner frame takes the exception itself: the outer filter is never
// asked and the outer body goes on.
TEST_P(TryFrames, InnerFrameHandlesFirst) {
    frame_plan inner_plan;
    inner_plan.table = {filter_scope(form(), 0, 0xFF)};
    inner_plan.enter = "0";
    inner_plan.action = divide_by_zero;
    try_script inner = script_for(inner_plan, form());
    frame_plan outer_plan;
    outer_plan.table = {filter_scope(form(), 0, 0xFF)};
    outer_plan.enter = "0";
    outer_plan.action = run_inner;
    outer_plan.inner = &inner;
    try_script outer = script_for(outer_plan, form());
    EXPECT_EQ(try_frame_run(&outer), -1);
    EXPECT_EQ(st.log, "f0 inner0 end ");
}

TEST_P(TryFrames, TerminationBlocksOnLeavingScopes) {
    struct { void (*action)(try_script *, try_rec *); const char *log; unsigned char current; } cases[] = {
        // Leaving every scope normally runs every termination block, innermost first.
        {leave_all, "t2 t1 end ", 0xFF},
        // A jump out of scopes 2 and 1 into scope 0 runs just those two.
        {leave_to_0, "t2 t1 end ", 0},
        // Leaving nothing runs nothing.
        {nullptr, "end ", 2},
    };
    for (auto &c : cases) {
        st = run_state{};
        frame_plan plan;
        plan.table = {filter_scope(form(), 0, 0xFF), termination_scope(1, 0),
                      termination_scope(2, 1)};
        plan.enter = "012";
        plan.action = c.action;
        try_script s = script_for(plan, form());
        EXPECT_EQ(try_frame_run(&s), -1);
        EXPECT_EQ(st.log, c.log);
        EXPECT_EQ(s.record->current, c.current);
        EXPECT_TRUE(st.unwinding_set);
    }
}

// A filter that passes sends the search on past its frame (whose
// termination block does not run); the caller's filter then continues
// execution, and the inner body goes on after RaiseException.
TEST_P(TryFrames, NoFilterTakesIt) {
    frame_plan plan;
    plan.table = {filter_scope(form(), 0, 0xFF), termination_scope(1, 0)};
    plan.enter = "01";
    plan.verdict[0] = 0;
    plan.action = raise_continuable;
    try_script s = script_for(plan, form());

    frame_plan outer_plan;
    outer_plan.table = {filter_scope(form(), 0, 0xFF)};
    outer_plan.enter = "0";
    outer_plan.action = run_inner;
    outer_plan.inner = &s;
    outer_plan.verdict[0] = -1;  // continue execution: RaiseException returns
    try_script outer = script_for(outer_plan, form());
    EXPECT_EQ(try_frame_run(&outer), -1);
    EXPECT_EQ(st.log, "f0 f0 end inner-1 end ");
}

// An exception in a handler block goes to the enclosing blocks, not to
// the filter whose handler block is running.
void raise_again(try_script *, int scope, try_rec *r) {
    state->log += "h" + std::to_string(scope) + "-" + std::to_string(r->current) + " ";
    RaiseException(0xE0000003, 0, 0, nullptr);
}

TEST_P(TryFrames, ExceptionInHandlerBlockGoesOutward) {
    frame_plan inner_plan;
    inner_plan.table = {filter_scope(form(), 0, 0xFF)};
    inner_plan.enter = "0";
    inner_plan.action = raise_continuable;
    try_script inner = script_for(inner_plan, form());
    inner.handler_block = raise_again;
    frame_plan outer_plan;
    outer_plan.table = {filter_scope(form(), 0, 0xFF)};
    outer_plan.enter = "0";
    outer_plan.action = run_inner;
    outer_plan.inner = &inner;
    try_script outer = script_for(outer_plan, form());
    EXPECT_EQ(try_frame_run(&outer), 0);
    EXPECT_EQ(st.log, "f0 h0-255 f0 ");
    EXPECT_EQ(st.code, 0xE0000003u);
}

// A termination block that raises an exception has left its scope: the
// unwind that the exception causes does not run it a second time.
void termination_that_raises(try_script *, int scope, try_rec *) {
    log_event('t', scope);
    RaiseException(0xE0000004, 0, 0, nullptr);
}

TEST_P(TryFrames, TerminationBlockThatRaisesRunsOnce) {
    frame_plan inner_plan;
    inner_plan.table = {termination_scope(0, 0xFF)};
    inner_plan.enter = "0";
    inner_plan.action = leave_all;
    try_script inner = script_for(inner_plan, form());
    inner.termination = termination_that_raises;
    frame_plan outer_plan;
    outer_plan.table = {filter_scope(form(), 0, 0xFF)};
    outer_plan.enter = "0";
    outer_plan.action = run_inner;
    outer_plan.inner = &inner;
    try_script outer = script_for(outer_plan, form());
    EXPECT_EQ(try_frame_run(&outer), 0);
    EXPECT_EQ(st.log, "t0 f0 ");
}

INSTANTIATE_TEST_SUITE_P(BothForms, TryFrames, ::testing::Values(1, 2));

TEST(TryFrameLayout, InitLinksAndFiniUnlinks) {
    try_rec r{};
    void *head = chain_head();
    unsigned long ebp;
    __asm__ volatile("movl %%ebp, %0" : "=r"(ebp));
    r.current = 7;
    r.unwinding = 1;
    __TryInit(&r);
    EXPECT_EQ(chain_head(), &r);
    EXPECT_EQ(r.next, head);
    EXPECT_EQ(r.handler,
              reinterpret_cast<void *>(GetProcAddress(GetModuleHandleA("brimrt.dll"), "__TryHandler")));
    EXPECT_EQ(r.frame, ebp);
    EXPECT_EQ(r.current, 0xFF);
    EXPECT_EQ(r.unwinding, 0);
    __TryFini(&r);
    EXPECT_EQ(chain_head(), head);
    // Used again, the record does not point at itself.
    __TryInit(&r);
    EXPECT_EQ(r.next, head);
    __TryFini(&r);
    EXPECT_EQ(chain_head(), head);
}

// A stack overflow caught by a filter puts the guard page back, so the next
// overflow on the same thread is caught too.
int recurse(int n) {
    volatile char block[512];
    block[0] = static_cast<char>(n);
    return recurse(n + 1) + block[0];
}
void overflow(try_script *, try_rec *) { recurse(0); }

DWORD WINAPI overflow_three_times(void *param) {
    auto *st = static_cast<run_state *>(param);
    state = st;
    for (int i = 0; i < 3; ++i) {
        frame_plan plan;
        plan.table = {filter_scope(1, 0, 0xFF)};
        plan.enter = "0";
        plan.action = overflow;
        try_script s = script_for(plan, 1);
        if (try_frame_run(&s) != 0 || st->code != EXCEPTION_STACK_OVERFLOW) return i;
        st->code = 0;
    }
    return 3;
}

// The same with a filter that leaves by longjmp, as older programs do.
brt::jmp_buf overflow_env;
int jump_out(try_script *, int, void *pointers) {
    auto *p = static_cast<EXCEPTION_POINTERS *>(pointers);
    state->log += "j ";
    longjmp_(overflow_env, static_cast<int>(p->ExceptionRecord->ExceptionCode == EXCEPTION_STACK_OVERFLOW));
}

DWORD WINAPI overflow_and_jump_three_times(void *param) {
    auto *st = static_cast<run_state *>(param);
    state = st;
    static void *head;
    static int round;
    head = chain_head();
    for (round = 0; round < 3; ++round) {
        static frame_plan plan;
        plan.table = {filter_scope(2, 0, 0xFF)};
        plan.enter = "0";
        plan.action = overflow;
        static try_script s;
        s = script_for(plan, 2);
        s.filter = jump_out;
        if (_setjmp_(overflow_env) == 0) try_frame_run(&s);
        else if (chain_head() != head) return 100;
        else continue;
        return round;  // the body returned
    }
    return 3;
}

TEST(TryFrameStack, OverflowCaughtAgainAndAgain) {
    for (auto routine : {overflow_three_times, overflow_and_jump_three_times}) {
        run_state st;
        HANDLE t = CreateThread(nullptr, 256 * 1024, routine, &st,
                                STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(WaitForSingleObject(t, 60000), WAIT_OBJECT_0);
        DWORD caught = 0;
        GetExitCodeThread(t, &caught);
        CloseHandle(t);
        EXPECT_EQ(caught, 3u);
        EXPECT_EQ(st.log, routine == overflow_three_times ? "f0 f0 f0 " : "j j j ");
    }
}

}  // namespace
