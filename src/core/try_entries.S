/* Entry points of the exception frames that compiled code calls, and the
 * assembly half of running filters, termination blocks and handler blocks
 * (try_dispatch.cpp has the rest).
 *
 * Every entry takes its argument on the stack (the caller removes it) and
 * keeps every register but EAX; the flags may change.
 *
 *   __TryInit(record)     links the record (handler __TryHandler)
 *   __TryInit2(record)    the same with __TryHandler2
 *   __TryFini(record)     unlinks it: the chain head becomes its next field
 *   __TryUnwind(index)    runs the chain head's termination blocks down to
 *                         scope index (both forms share the code)
 *   __Except, __Except2   where a filter returns: "call __Except" with the
 *                         verdict in EAX, its handler block right after
 *                         the call
 */
        .text

        .globl  ___TryInit
___TryInit:
        movl    4(%esp), %eax
        movl    $___TryHandler, 4(%eax)
link_record:
        movl    %ebp, 8(%eax)           /* the caller's frame */
        movw    $0x00FF, 16(%eax)       /* no scope active, not unwinding */
        pushl   %fs:0
        popl    (%eax)
        movl    %eax, %fs:0
        ret

        .globl  ___TryInit2
___TryInit2:
        movl    4(%esp), %eax
        movl    $___TryHandler2, 4(%eax)
        jmp     link_record

        .globl  ___TryFini
        .globl  ___TryFini2
___TryFini:
___TryFini2:
        movl    4(%esp), %eax
        pushl   (%eax)
        popl    %fs:0
        ret

        .globl  ___TryUnwind
        .globl  ___TryUnwind2
___TryUnwind:
___TryUnwind2:
        pushl   %ecx
        pushl   %edx
        pushl   12(%esp)
        call    ___brt_try_unwind
        addl    $4, %esp
        popl    %edx
        popl    %ecx
        ret

/* int __brt_run_filter(code, frame, &block): the filter runs on this
 * stack with EBP = frame and must leave ESP as it found it; the registers
 * the system expects a handler to keep are saved here. */
        .globl  ___brt_run_filter
___brt_run_filter:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        movl    20(%esp), %eax
        movl    24(%esp), %ebp
        cld
        jmp     *%eax

        .globl  ___Except
        .globl  ___Except2
___Except:
___Except2:
        popl    %ecx                    /* the handler block */
        movl    28(%esp), %edx
        movl    %ecx, (%edx)
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        ret

/* void __brt_run_termination(code, frame) */
        .globl  ___brt_run_termination
___brt_run_termination:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        movl    20(%esp), %eax
        movl    24(%esp), %ebp
        cld
        call    *%eax
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        ret

/* void __brt_enter_handler_block(block, frame, record, rearm): the handler
 * block starts with EBP = frame and ESP = the record's address (compiled
 * code keeps the record at the bottom of its frame, or sets ESP itself). */
        .globl  ___brt_enter_handler_block
___brt_enter_handler_block:
        movl    4(%esp), %ebx
        movl    8(%esp), %esi
        movl    16(%esp), %ecx
        movl    12(%esp), %esp
        testl   %ecx, %ecx
        jz      1f
        call    ___brt_rearm_stack_guard
1:      movl    %esi, %ebp
        cld
        jmp     *%ebx

/* void __brt_unwind_chain_to(target): the system's unwind routine comes
 * back to the label after its call. */
        .globl  ___brt_unwind_chain_to
___brt_unwind_chain_to:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        pushl   $0                      /* return value */
        pushl   $0                      /* no exception record */
        pushl   $1f                     /* where to come back */
        pushl   32(%esp)                /* the target frame */
        call    *__imp__RtlUnwind@16
1:      popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        ret
