// _setjmp and longjmp: results, registers, deep recursion, and jumps out
// of frames that hold registration records.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "brt_except.h"

namespace {

// Reads fs:0, the head of the thread's list of exception registration records. Taken before and
// after a jump, it shows whether any record of an abandoned frame is still linked.
void *chain_head() {
    void *h;
    __asm__ volatile("movl %%fs:0, %0" : "=r"(h));
    return h;
}

brt::jmp_buf env;

TEST(Jumps, ValueComesBackFromSetjmp) {
    for (int value : {0, 1, 5, -3}) {
        // Changed between _setjmp_ and longjmp_, so it must be volatile to keep its value over the
        // jump. It reads 0 on the first pass and 1 on the second, ending at 2.
        volatile int round = 0;
        int r = _setjmp_(env);
        if (round++ == 0) {
            EXPECT_EQ(r, 0);
            longjmp_(env, value);
        }
        EXPECT_EQ(r, value == 0 ? 1 : value);
        EXPECT_EQ(round, 2);
    }
}

TEST(Jumps, BufferLayout) {
    unsigned short ds, ss, cs;
    __asm__ volatile("movw %%ds, %0\n\tmovw %%ss, %1\n\tmovw %%cs, %2" : "=r"(ds), "=r"(ss), "=r"(cs));
    ASSERT_EQ(_setjmp_(env), 0);
    // Selectors are 16-bit halves of the 32-bit slots from env[8] on: sel[1] is the upper half of
    // env[8], sel[2] the lower half of env[9], sel[5] the upper half of env[10].
    const unsigned short *sel = reinterpret_cast<unsigned short *>(&env[8]);
    EXPECT_EQ(sel[1], ds);
    EXPECT_EQ(sel[2], cs);
    EXPECT_EQ(sel[5], ss);
    EXPECT_EQ(env[11], reinterpret_cast<unsigned>(chain_head()));
}

// The registers the caller keeps across calls come back as _setjmp saw
// them, whatever the code between clobbered:
// void keep_registers(unsigned before[4], unsigned after[4], brt::jmp_buf env)
extern "C" void keep_registers(unsigned *before, unsigned *after, unsigned *env);
// Offsets follow the pushes: four saved registers and the return address put the first argument at
// 20(%esp) and env at 28, or at 32 once the 9 is pushed. The second return from __setjmp_ passes
// through the same addl, then the nonzero 9 takes the branch to 1, where the registers are stored
// without being reloaded.
__asm__(
    "_keep_registers:\n\t"
    "pushl %ebp\n\tpushl %ebx\n\tpushl %esi\n\tpushl %edi\n\t"
    "movl 20(%esp), %eax\n\t"
    "movl $0x11111111, %ebx\n\tmovl $0x22222222, %esi\n\tmovl $0x33333333, %edi\n\t"
    "movl $0x55555555, %ebp\n\t"
    "movl %ebx, 0(%eax)\n\tmovl %esi, 4(%eax)\n\tmovl %edi, 8(%eax)\n\tmovl %ebp, 12(%eax)\n\t"
    "pushl 28(%esp)\n\t"
    "call __setjmp_\n\t"
    "addl $4, %esp\n\t"
    "testl %eax, %eax\n\t"
    "jnz 1f\n\t"
    "xorl %ebx, %ebx\n\txorl %esi, %esi\n\txorl %edi, %edi\n\tmovl $0x44444444, %ebp\n\t"
    "pushl $9\n\tpushl 32(%esp)\n\t"
    "call _longjmp_\n"
    "1:\n\t"
    "movl 24(%esp), %eax\n\t"
    "movl %ebx, 0(%eax)\n\tmovl %esi, 4(%eax)\n\tmovl %edi, 8(%eax)\n\tmovl %ebp, 12(%eax)\n\t"
    "popl %edi\n\tpopl %esi\n\tpopl %ebx\n\tpopl %ebp\n\t"
    "ret\n");

TEST(Jumps, RegistersComeBack) {
    // The arrays start out different, so they cannot match unless the assembly has stored to them.
    unsigned before[4] = {}, after[4] = {1, 1, 1, 1};
    keep_registers(before, after, env);
    EXPECT_EQ(before[0], 0x11111111u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], before[i]) << i;
}

// The volatile pad and the addition after the call keep every level's frame on the stack; depth
// 100 makes 101 frames for the jump to discard.
int descend(int n) {
    volatile char pad[64];
    pad[0] = static_cast<char>(n);
    if (n == 0) longjmp_(env, 42);
    return descend(n - 1) + pad[0];
}

TEST(Jumps, OutOfDeepRecursion) {
    void *head = chain_head();
    for (int depth : {1, 100, 5000}) {
        int r = _setjmp_(env);
        if (r == 0) descend(depth);
        EXPECT_EQ(r, 42);
        EXPECT_EQ(chain_head(), head);
    }
}

// Jumping out of frames with active guarded blocks: their termination
// blocks run innermost first, and their records leave the chain.
std::string jump_log;

void note_termination(try_script *, int scope, try_rec *r) {
    jump_log += "t" + std::to_string(scope) + (r->unwinding ? "u " : " ");
}
int take_nothing(try_script *, int, void *) { return 0; }

struct nest {
    try_script script;
    nest *inner;
    const char *enter;
};

void nest_body(try_script *s, try_rec *r) {
    auto *n = static_cast<nest *>(s->user);
    // Each digit becomes the current scope in turn, so "012" leaves the record in scope 2, nested
    // in 1 and 0.
    for (const char *c = n->enter; *c; ++c) r->current = static_cast<unsigned char>(*c - '0');
    if (n->inner) try_frame_run(&n->inner->script);
    else longjmp_(env, 3);
    jump_log += "not here ";
}

TEST(Jumps, AcrossFramesWithGuardedBlocks) {
    for (int form : {1, 2}) {
        jump_log.clear();
        void *const *filters = form == 1 ? try_filters1 : try_filters2;
        // Each row gives the enclosing scope (0xFF for none), 1 for a termination block or 0 for a
        // filter, and the routine, whose index matches the row.
        const try_scope outer_table[] = {{0xFF, 1, try_terminations[0]}, {0, 0, filters[1]}};
        const try_scope inner_table[] = {{0xFF, 0, filters[0]}, {0, 1, try_terminations[1]},
                                         {1, 1, try_terminations[2]}};
        nest inner{{inner_table, form, nest_body, take_nothing, note_termination, nullptr, 0, nullptr},
                   nullptr, "012"};
        inner.script.user = &inner;
        nest outer{{outer_table, form, nest_body, take_nothing, note_termination, nullptr, 0, nullptr},
                   &inner, "01"};
        outer.script.user = &outer;
        void *head = chain_head();
        if (_setjmp_(env) == 0) try_frame_run(&outer.script);
        // The inner frame goes from scope 2 to 1 and passes over filter 0; the outer one passes
        // over filter 1 and ends with termination block 0.
        EXPECT_EQ(jump_log, "t2u t1u t0u ") << form;
        EXPECT_EQ(chain_head(), head) << form;
    }
}

// The routine longjmp calls before the jump sees the target stack.
void *seen_sp;
unsigned seen_ss;
void note_jump(void *sp, unsigned ss) {
    seen_sp = sp;
    seen_ss = ss;
}

TEST(Jumps, HandlerSeesTheTargetStack) {
    auto saved = brt::__longjmp_handler;
    brt::__longjmp_handler = note_jump;
    if (_setjmp_(env) == 0) descend(10);
    // Put back before the checks, so that later jumps do not call note_jump.
    brt::__longjmp_handler = saved;
    unsigned short ss;
    __asm__ volatile("movw %%ss, %0" : "=r"(ss));
    EXPECT_EQ(seen_sp, reinterpret_cast<void *>(env[7]));
    EXPECT_EQ(seen_ss, ss);
}

}  // namespace
