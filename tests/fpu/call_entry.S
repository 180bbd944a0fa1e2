/* call_entry(entry, regs): loads EAX, EBX, ECX, EDX, ESI, EDI and EBP
 * from regs, calls entry, and stores all seven back. */
        .text
        .globl  _call_entry
_call_entry:
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        movl    20(%esp), %eax
        movl    %eax, entry_slot
        movl    24(%esp), %eax
        movl    %eax, regs_slot
        movl    4(%eax), %ebx
        movl    8(%eax), %ecx
        movl    12(%eax), %edx
        movl    16(%eax), %esi
        movl    20(%eax), %edi
        movl    24(%eax), %ebp
        movl    (%eax), %eax
        call    *entry_slot
        pushl   %eax
        movl    regs_slot, %eax
        popl    (%eax)
        movl    %ebx, 4(%eax)
        movl    %ecx, 8(%eax)
        movl    %edx, 12(%eax)
        movl    %esi, 16(%eax)
        movl    %edi, 20(%eax)
        movl    %ebp, 24(%eax)
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        ret

        .bss
        .p2align 2
entry_slot:     .long   0
regs_slot:      .long   0

/* call_entry_xmm0(entry, regs, xmm0): call_entry with the 64 bits at
 * xmm0 in the low half of XMM0 before the call, stored back after it. */
        .text
        .globl  _call_entry_xmm0
_call_entry_xmm0:
        movl    12(%esp), %eax
        movq    (%eax), %xmm0
        pushl   8(%esp)
        pushl   8(%esp)
        call    _call_entry
        addl    $8, %esp
        movl    12(%esp), %eax
        movq    %xmm0, (%eax)
        ret

/* x87_build(image, control word, values, n): an empty coprocessor with
 * that control word and values[n-1] ... values[0] pushed (values[0] ends
 * as ST(0); each value is 10 bytes in a 16-byte slot), saved with FNSAVE
 * into image. */
        .text
        .globl  _x87_build
_x87_build:
        movl    16(%esp), %ecx
        movl    12(%esp), %edx
        fninit
        fldcw   8(%esp)
1:      testl   %ecx, %ecx
        jz      2f
        decl    %ecx
        movl    %ecx, %eax
        shll    $4, %eax
        fldt    (%edx,%eax)
        jmp     1b
2:      movl    4(%esp), %eax
        fnsave  (%eax)
        ret

/* x87_run(in, fn, args, nargs, out): loads the state in (FRSTOR), pushes
 * args[nargs-1] ... args[0], calls fn, and saves the state into out. */
        .globl  _x87_run
_x87_run:
        pushl   %ebp
        movl    %esp, %ebp
        pushl   %esi
        pushl   %edi
        pushl   %ebx
        movl    8(%ebp), %eax
        frstor  (%eax)
        movl    20(%ebp), %ecx
        movl    16(%ebp), %esi
1:      testl   %ecx, %ecx
        jz      2f
        decl    %ecx
        pushl   (%esi,%ecx,4)
        jmp     1b
2:      call    *12(%ebp)
        movl    24(%ebp), %eax
        fnsave  (%eax)
        leal    -12(%ebp), %esp
        popl    %ebx
        popl    %edi
        popl    %esi
        popl    %ebp
        ret

/* The plain instructions that the checked entries replace, with the same
 * calling form, as references. */
        .globl  _plain_fdiv_chk, _plain_fdiv_m32, _plain_fdiv_m64, _plain_fdiv_m32r, _plain_fdiv_m64r
        .globl  _plain_fprem, _plain_fprem1, _plain_fptan, _plain_fpatan
_plain_fdiv_chk:
        .byte   0xDE, 0xF1
        ret
_plain_fdiv_m32:
        fdivs   4(%esp)
        ret     $4
_plain_fdiv_m64:
        fdivl   4(%esp)
        ret     $8
_plain_fdiv_m32r:
        fdivrs  4(%esp)
        ret     $4
_plain_fdiv_m64r:
        fdivrl  4(%esp)
        ret     $8
_plain_fprem:
        fprem
        ret
_plain_fprem1:
        fprem1
        ret
_plain_fptan:
        fptan
        ret
_plain_fpatan:
        fpatan
        ret
