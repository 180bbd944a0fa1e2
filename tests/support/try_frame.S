/* The compiled-code side of guarded blocks, for tests (see try_frame.h).
 * Frame of try_frame_run: EBP-4..-12 saved EBX, ESI, EDI; the record at
 * EBP-40, the bottom of the frame; the script at EBP+8. */
        .text
        .set    REC, -40

        .globl  _try_frame_run
_try_frame_run:
        pushl   %ebp
        movl    %esp, %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        subl    $28, %esp
        movl    8(%ebp), %ecx
        leal    REC(%ebp), %eax
        movl    %eax, 28(%ecx)          /* script->record */
        movl    (%ecx), %edx
        movl    %edx, REC+12(%ebp)      /* the scope table */
        pushl   %eax
        cmpl    $2, 4(%ecx)
        je      1f
        call    ___TryInit
        jmp     2f
1:      call    ___TryInit2
2:      addl    $4, %esp
        leal    REC(%ebp), %eax
        pushl   %eax
        pushl   8(%ebp)
        movl    8(%ebp), %ecx
        call    *8(%ecx)                /* body(script, record) */
        addl    $8, %esp
        movl    $-1, %eax
finish:
        pushl   %eax
        leal    REC(%ebp), %eax
        pushl   %eax
        call    ___TryFini
        addl    $4, %esp
        popl    %eax
        leal    -12(%ebp), %esp
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        ret

/* A filter: the verdict from the script, then __Except; the handler block
 * follows the call. */
.macro  filter form, k, pointers, except
filter\form\()_\k:
        \pointers
        pushl   %eax
        pushl   $\k
        pushl   8(%ebp)
        movl    8(%ebp), %ecx
        call    *12(%ecx)
        addl    $12, %esp
        call    \except
        movl    8(%ebp), %ecx
        movl    %esp, 24(%ecx)          /* script->block_sp */
        movl    32(%ecx), %eax
        testl   %eax, %eax
        jz      1f
        leal    REC(%ebp), %edx
        pushl   %edx
        pushl   $\k
        pushl   %ecx
        call    *%eax                   /* script->handler_block */
        addl    $12, %esp
1:      movl    $\k, %eax
        jmp     finish
.endm

.macro  termination k
termination_\k:
        leal    REC(%ebp), %eax
        pushl   %eax
        pushl   $\k
        pushl   8(%ebp)
        movl    8(%ebp), %ecx
        call    *16(%ecx)
        addl    $12, %esp
        ret
.endm

.irp    k, 0, 1, 2, 3
        filter  1, \k, "movl REC+24(%ebp), %eax", ___Except
        filter  2, \k, "leal REC+20(%ebp), %eax", ___Except2
        termination \k
.endr

        .section .rdata
        .globl  _try_filters1
        .globl  _try_filters2
        .globl  _try_terminations
_try_filters1:
        .long   filter1_0, filter1_1, filter1_2, filter1_3
_try_filters2:
        .long   filter2_0, filter2_1, filter2_2, filter2_3
_try_terminations:
        .long   termination_0, termination_1, termination_2, termination_3
