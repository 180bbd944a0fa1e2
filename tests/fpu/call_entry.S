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
