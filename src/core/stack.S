/* Stack checking entry points called by compiled code.
 *
 *   __STK   bytes needed in EAX; all registers preserved
 *   __CHK   bytes needed on the stack (removed by the callee); all
 *           registers preserved
 *   __GRO   bytes on the stack (removed by the callee); touches the
 *           stack every 4096 bytes so that guard pages commit in order
 *   __STKOVERFLOW  reports "Stack Overflow!" and ends the process
 */
        .text

        .globl  ___STK
___STK:
        pushfl
        pushl   %ecx
        pushl   %edx
        pushl   %eax
        leal    20(%esp), %ecx          /* the caller's stack pointer */
        cmpl    %ecx, %eax
        ja      overflow                /* would wrap below 0 */
        subl    %eax, %ecx              /* the new stack pointer */
        pushl   %ecx
        call    *____GetThreadPtr
        popl    %ecx
        cmpl    (%eax), %ecx            /* at or below the stack low? */
        jbe     overflow
        movl    (%esp), %eax
        pushl   %eax
        call    ___GRO
        popl    %eax
        popl    %edx
        popl    %ecx
        popfl
        ret
overflow:
        call    ___STKOVERFLOW
        popl    %eax
        popl    %edx
        popl    %ecx
        popfl
        ret

        .globl  ___CHK
___CHK:
        pushl   %eax
        movl    8(%esp), %eax
        call    ___STK
        popl    %eax
        ret     $4

        .globl  ___GRO
___GRO:
        pushfl
        pushl   %eax
        pushl   %ecx
        movl    16(%esp), %ecx          /* size */
        addl    $4095, %ecx
        jc      1f
        shrl    $12, %ecx               /* ceiling(size / 4096) */
        jnz     2f
1:      movl    $1, %ecx
        cmpl    $0, 16(%esp)
        je      2f
        movl    $0x100000, %ecx         /* size + 4095 overflowed */
2:      leal    -4(%esp), %eax          /* the first free word below the stack */
3:      movl    $0, (%eax)
        subl    $4096, %eax
        decl    %ecx
        jnz     3b
        popl    %ecx
        popl    %eax
        popfl
        ret     $4

        .globl  ___STKOVERFLOW
___STKOVERFLOW:
        pushl   $1
        pushl   $stack_overflow_text
        call    ___fatal_runtime_error_
        addl    $8, %esp
        ret

        .section .rdata
stack_overflow_text:
        .asciz  "Stack Overflow!\r\n"
