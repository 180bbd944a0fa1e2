/* _setjmp and longjmp. Buffer layout (bytes):
 *   0 EBX  4 ECX  8 EDX  12 ESI  16 EDI  20 EBP  24 return address
 *   28 stack pointer after the return  32 ES  34 DS  36 CS  38 FS  40 GS
 *   42 SS  44 exception chain head
 */
        .text

        .globl  __setjmp_
__setjmp_:
        movl    4(%esp), %eax
        movl    %ebx, 0(%eax)
        movl    %ecx, 4(%eax)
        movl    %edx, 8(%eax)
        movl    %esi, 12(%eax)
        movl    %edi, 16(%eax)
        movl    %ebp, 20(%eax)
        movl    (%esp), %ecx
        movl    %ecx, 24(%eax)
        leal    4(%esp), %ecx
        movl    %ecx, 28(%eax)
        movw    %es, 32(%eax)
        movw    %ds, 34(%eax)
        movw    %cs, 36(%eax)
        movw    %fs, 38(%eax)
        movw    %gs, 40(%eax)
        movw    %ss, 42(%eax)
        movl    %fs:0, %ecx
        movl    %ecx, 44(%eax)
        movl    4(%eax), %ecx
        xorl    %eax, %eax
        ret

/* A selector register gets its saved value back when it differs and the
 * processor reports the saved one readable, else 0. */
.macro  restore_selector offset, sreg
        movw    \offset(%edx), %ax
        movw    %\sreg, %cx
        cmpw    %ax, %cx
        je      9f
        verr    %ax
        jz      8f
        xorl    %eax, %eax
8:      movw    %ax, %\sreg
9:
.endm

        .globl  _longjmp_
_longjmp_:
        movl    4(%esp), %edx
        movl    8(%esp), %eax
        cmpl    $1, %eax
        adcl    $0, %eax                /* 0 becomes 1 */
        movl    44(%edx), %ecx
        cmpl    %fs:0, %ecx
        jne     unwind_chain
        leal    4(%esp), %ecx
        cmpl    %ecx, 28(%edx)
        jb      below_caller
handler:
        cmpl    $___brt_no_longjmp_handler, ____longjmp_handler
        je      1f                      /* the empty routine: nothing to call */
        pushl   %eax
        pushl   %edx
        movzwl  42(%edx), %ecx
        pushl   %ecx
        pushl   28(%edx)
        call    *____longjmp_handler
        addl    $8, %esp
        popl    %edx
        popl    %eax
1:      movl    28(%edx), %esp
        pushl   24(%edx)
jump:
        pushl   %eax
        restore_selector 32, es
        restore_selector 38, fs
        restore_selector 40, gs
        movw    %ds, %ax
        cmpw    34(%edx), %ax
        movl    0(%edx), %ebx
        movl    4(%edx), %ecx
        movl    12(%edx), %esi
        movl    16(%edx), %edi
        movl    20(%edx), %ebp
        jne     2f
        movl    8(%edx), %edx
        popl    %eax
        /* Back through a jump rather than ret, which the processor would
         * mispredict: the return address stays in the word just below the
         * stack, which nothing in this thread writes meanwhile. */
        leal    4(%esp), %esp
        jmp     *-4(%esp)
2:      movw    34(%edx), %ax
        movl    8(%edx), %edx
        movw    %ax, %ds                /* last */
        popl    %eax
        ret

/* The target lies below the caller's stack: a frame that has returned
 * when that is still this thread's stack, another stack otherwise. */
below_caller:
        movl    28(%edx), %ecx
        cmpl    %fs:8, %ecx
        jb      handler
        call    ___brt_longjmp_dead_frame

/* Records newer than the saved head are unwound (and the saved head
 * checked) first; the stack guard, should a stack overflow have taken it,
 * is put back on the target stack. */
unwind_chain:
        pushl   %eax
        pushl   %edx
        leal    12(%esp), %ecx
        pushl   %ecx
        pushl   %edx
        call    ___brt_longjmp_unwind
        addl    $8, %esp
        movl    (%esp), %edx
        movzwl  42(%edx), %ecx
        pushl   %ecx
        pushl   28(%edx)
        call    *____longjmp_handler
        addl    $8, %esp
        popl    %edx
        popl    %eax
        movl    28(%edx), %esp
        pushl   24(%edx)
        pushl   %eax
        pushl   %edx
        call    ___brt_rearm_stack_guard
        popl    %edx
        popl    %eax
        jmp     jump
