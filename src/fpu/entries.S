/* The software floating-point entry points, in the register protocol that
 * <brimrt.h> documents:
 *
 *   double a in EDX:EAX (high word in EDX), double b in ECX:EBX,
 *   single a in EAX, single b in EDX, integers in EAX;
 *   the result in EAX (EDX:EAX for a double); every other register is
 *   kept, the flags are not.
 *
 * Add, multiply and divide take the zero short-cuts first, then use the
 * coprocessor when _real87 is non-zero and the integer routines of
 * soft_*.cpp otherwise. Both paths round to nearest, ties to even, with
 * gradual underflow, and an arithmetic result of -0.0 becomes +0.0, so a
 * program gets the same bits either way. The coprocessor computes with an
 * extended exponent, so a double product or quotient that ends up denormal
 * would be rounded twice (to 53 bits, then on the store); such results are
 * computed again with one operand scaled by 2^-15360, which makes the
 * coprocessor round once, at the denormal's own last bit.
 *
 * The single add, multiply and divide go through three pointers that the
 * first call of any of them sets, once, to the coprocessor or the software
 * routines.
 */
/* _real87, with the flag of the double entries' SSE2 path in the next
 * byte (0xFF where they use it) and two zero bytes: one word that the
 * double entries compare at once. */
        .data
        .p2align 2
        .globl  ___real87, _brt_fpu_sse2
___real87:      .byte   0
_brt_fpu_sse2:  .byte   0
                .byte   0, 0

        .text

/* ------------------------------------------------------------------ */
/* Exceptional results                                                 */

        .globl  _F8DivZero
        .globl  _F8InvalidOp
_F8DivZero:
_F8InvalidOp:
        pushl   %ecx
        movl    %edx, %eax              /* bit 31: the sign of the infinity */
        call    _brt_fpu_d_divzero
        popl    %ecx
        ret

        .globl  _F8OverFlow
        .globl  _F8RetInf_
        .globl  __F8RetInf_
_F8OverFlow:
_F8RetInf_:
__F8RetInf_:
        pushl   %ecx
        movl    %edx, %eax
        call    _brt_fpu_d_overflow
        popl    %ecx
        ret

        .globl  _F8UnderFlow
_F8UnderFlow:
        xorl    %eax, %eax
        xorl    %edx, %edx
        ret

        .globl  _F4DivZero
_F4DivZero:
        pushl   %ecx
        pushl   %edx
        call    _brt_fpu_s_divzero
        popl    %edx
        popl    %ecx
        ret

        .globl  _F4OverFlow
_F4OverFlow:
        pushl   %ecx
        pushl   %edx
        call    _brt_fpu_s_overflow
        popl    %edx
        popl    %ecx
        ret

        .globl  _F4UnderFlow
_F4UnderFlow:
        xorl    %eax, %eax
        ret

/* ------------------------------------------------------------------ */
/* Calls of the integer routines (regparm: EAX, EDX, ECX in; EAX, EDX  */
/* out; ECX clobbered).                                                */

/* Two doubles in, a double out: b goes on the stack. */
.macro  soft_dd name, routine
        .p2align 4
\name:
        pushl   %ecx
        pushl   %ecx
        pushl   %ebx
        call    \routine
        addl    $8, %esp
        popl    %ecx
        ret
.endm

/* A 32-bit result: EDX and ECX are kept. */
.macro  soft_32 name, routine
        .p2align 4
\name:
        pushl   %ecx
        pushl   %edx
        call    \routine
        popl    %edx
        popl    %ecx
        ret
.endm

/* A double result from a 32-bit operand: ECX is kept. */
.macro  soft_64 name, routine
        .p2align 4
\name:
        pushl   %ecx
        call    \routine
        popl    %ecx
        ret
.endm

        soft_dd soft_dadd, _brt_soft_dadd
        soft_dd soft_dmul, _brt_soft_dmul
        soft_dd soft_ddiv, _brt_soft_ddiv

/* ------------------------------------------------------------------ */
/* Double add, subtract, multiply, divide, negate, compare             */

/* The double entries' hot path runs straight through: the zero
 * short-cuts and the choice of path branch away only in the rare case,
 * to code that each entry places after its hot path. */

/* Falls through when neither double is +0.0 or -0.0; ends in
 * zero_checks_cold, which reaches \b_zero or \a_zero. */
.macro  zero_checks
        testl   $0x7FFFFFFF, %ecx
        jz      30f
31:     testl   $0x7FFFFFFF, %edx
        jz      32f
33:
.endm
.macro  zero_checks_cold b_zero, a_zero
30:     testl   %ebx, %ebx
        jnz     31b
        jmp     \b_zero
32:     testl   %eax, %eax
        jnz     33b
        jmp     \a_zero
.endm

/* Falls through with a in ST(0) and b in the 8-byte frame at (%esp),
 * when _real87 is non-zero and the processor has SSE2; then each double
 * goes to the frame as one 64-bit store, through XMM0 and XMM1 (which the
 * protocol does not keep): the coprocessor's 64-bit load of two separate
 * 32-bit stores would wait for them to reach the cache, which costs more
 * than the operation. b takes a's place once a is loaded. _real87 and
 * the SSE2 flag are adjacent bytes of one word, so one compare decides,
 * and takes the software path to \soft at once. x87_operands_cold does
 * the same with 32-bit stores where the processor lacks SSE2. */
.macro  x87_operands soft
        cmpl    $0xFF00, ___real87
        jb      34f                     /* no SSE2 */
        je      \soft                   /* SSE2, no coprocessor */
        subl    $8, %esp
        movd    %eax, %xmm0
        movd    %edx, %xmm1
        punpckldq %xmm1, %xmm0
        movq    %xmm0, (%esp)
        fldl    (%esp)
        movd    %ebx, %xmm0
        movd    %ecx, %xmm1
        punpckldq %xmm1, %xmm0
        movq    %xmm0, (%esp)
35:
.endm
.macro  x87_operands_cold soft
34:     cmpb    $0, ___real87
        je      \soft
        subl    $8, %esp
        movl    %eax, (%esp)
        movl    %edx, 4(%esp)
        fldl    (%esp)
        movl    %ebx, (%esp)
        movl    %ecx, 4(%esp)
        jmp     35b
.endm

        .p2align 4
        .globl  ___FDA
___FDA:
        zero_checks
        x87_operands soft_dadd
        faddl   (%esp)
        fstpl   (%esp)
        popl    %eax
        popl    %edx
        ret
        zero_checks_cold 9f, 8f
        x87_operands_cold soft_dadd
9:      ret                             /* b is zero: a unchanged */
8:      movl    %ebx, %eax              /* a is zero: b */
        movl    %ecx, %edx
        ret

        .p2align 4
        .globl  ___FDS
___FDS:
        xorl    $0x80000000, %ecx
        call    ___FDA
        xorl    $0x80000000, %ecx
        ret

/* The coprocessor's product or quotient of a and b in ST(0), the 8-byte
 * frame at (%esp), a and b still in their registers: stores the result
 * and returns it from the entry. A result at or below the smallest
 * normal (exponent field 0 or 1) is computed again with a scaled, at
 * 53-bit precision, in a 24-byte frame: b at (%esp), a at 8(%esp), the
 * control words at 16(%esp); op applies b. -0.0 becomes +0.0. */
.macro  x87_result op
        fstpl   (%esp)
        testl   $0x7FE00000, 4(%esp)
        jz      36f
        popl    %eax
        popl    %edx
        ret
36:     subl    $16, %esp
        movl    %ebx, (%esp)
        movl    %ecx, 4(%esp)
        movl    %eax, 8(%esp)
        movl    %edx, 12(%esp)
        fnstcw  16(%esp)
        movw    16(%esp), %ax
        andw    $0xFCFF, %ax
        orw     $0x0200, %ax            /* 53-bit precision */
        movw    %ax, 18(%esp)
        fldcw   18(%esp)
        fldt    two_m15360
        fmull   8(%esp)
        \op
        fldt    two_p15360
        fmulp   %st, %st(1)
        fstpl   8(%esp)
        fldcw   16(%esp)
        addl    $8, %esp
        popl    %eax
        popl    %edx
        addl    $8, %esp
        cmpl    $0x80000000, %edx
        jne     37f
        testl   %eax, %eax
        jnz     37f
        xorl    %edx, %edx
37:     ret
.endm

        .p2align 4
        .globl  ___FDM
___FDM:
        zero_checks
        x87_operands soft_dmul
        fmull   (%esp)
        x87_result "fmull (%esp)"
        zero_checks_cold 9f, 9f
        x87_operands_cold soft_dmul
9:      xorl    %eax, %eax              /* a zero operand: +0.0 */
        xorl    %edx, %edx
        ret

/* ST(0) = ST(0) / b, b at (%esp) before the call: the checked divide
 * when the division flaw was found. */
x87_divide:
        testb   $1, ____chipbug
        jnz     1f
        fdivl   4(%esp)
        ret
1:      pushl   8(%esp)
        pushl   8(%esp)
        call    ___fdiv_m64
        ret

        .p2align 4
        .globl  ___FDD
___FDD:
        zero_checks
        x87_operands soft_ddiv
        testb   $1, ____chipbug
        jnz     5f
        fdivl   (%esp)
4:      x87_result "call x87_divide"
5:      call    x87_divide
        jmp     4b
        zero_checks_cold 8f, 9f
        x87_operands_cold soft_ddiv
9:      xorl    %eax, %eax
        xorl    %edx, %edx
        ret
8:      xorl    %ecx, %edx              /* the sign of the quotient */
        jmp     _F8DivZero

        .globl  ___FDN
___FDN:
        testl   %edx, %edx
        jnz     1f
        testl   %eax, %eax
        jz      2f                      /* +0.0 stays +0.0 */
1:      xorl    $0x80000000, %edx
2:      ret

        .globl  ___FDC
___FDC:
        pushl   %ecx
        pushl   %edx
        pushl   %ecx
        pushl   %ebx
        call    _brt_soft_fdc
        addl    $8, %esp
        popl    %edx
        popl    %ecx
        ret

/* ------------------------------------------------------------------ */
/* Single add, subtract, multiply, divide, negate, compare             */

        .data
        .p2align 2
single_add:      .long   first_single_add
single_multiply: .long   first_single_multiply
single_divide:   .long   first_single_divide
        .text

/* The coprocessor routines behind the single pointers: op applies b (at
 * 4(%esp)) to a (in ST(0)). */
.macro  x87_single op
        pushl   %edx
        pushl   %eax
        flds    (%esp)
        \op
        fstps   (%esp)
        popl    %eax
        popl    %edx
        cmpl    $0x80000000, %eax
        jne     1f
        xorl    %eax, %eax
1:      ret
.endm

/* Continues through \pointer. The coprocessor routine \routine and the
 * call \soft of the integer routine \soft_routine stand in the entry
 * itself, so that when the pointer holds either a compare takes the place
 * of the indirect jump. */
.macro  through pointer, routine, op, soft, soft_routine
        cmpl    $\routine, \pointer
        jne     3f
\routine:
        x87_single "\op"
3:      cmpl    $\soft, \pointer
        jne     4f
\soft:
        pushl   %ecx
        pushl   %edx
        call    \soft_routine
        popl    %edx
        popl    %ecx
        ret
4:      jmp     *\pointer
.endm

        .p2align 4
        .globl  ___FSA
___FSA:
        testl   %edx, %edx
        jz      9f                      /* b is +0.0: a */
        testl   %eax, %eax
        jz      8f                      /* a is +0.0: b */
        through single_add, x87_sadd, "fadds 4(%esp)", soft_sadd, _brt_soft_sadd
8:      movl    %edx, %eax
9:      ret

        .p2align 4
        .globl  ___FSS
___FSS:
        testl   %edx, %edx
        jz      9f
        xorl    $0x80000000, %edx
        call    ___FSA
        xorl    $0x80000000, %edx
9:      ret

        .p2align 4
        .globl  ___FSM
___FSM:
        testl   %edx, %edx
        jz      9f
        testl   %eax, %eax
        jz      9f
        through single_multiply, x87_smul, "fmuls 4(%esp)", soft_smul, _brt_soft_smul
9:      xorl    %eax, %eax
        ret

        .p2align 4
        .globl  ___FSD
___FSD:
        testl   $0x7FFFFFFF, %edx
        jz      8f
        testl   $0x7FFFFFFF, %eax
        jz      9f
        through single_divide, x87_sdiv, "fdivs 4(%esp)", soft_sdiv, _brt_soft_sdiv
9:      xorl    %eax, %eax
        ret
8:      xorl    %edx, %eax              /* the sign of the quotient */
        jmp     _F4DivZero

        .globl  ___FSN
___FSN:
        testl   %eax, %eax
        jz      1f
        xorl    $0x80000000, %eax
1:      ret

        soft_32 ___FSC, _brt_soft_fsc

/* The checked divide behind the single divide pointer. */
x87_sdiv_checked:
        x87_single "pushl 4(%esp); call ___fdiv_m32"

/* The first single add, multiply or divide chooses all three routines. */
choose_single:
        cmpb    $0, ___real87
        je      1f
        movl    $x87_sadd, single_add
        movl    $x87_smul, single_multiply
        movl    $x87_sdiv, single_divide
        testb   $1, ____chipbug
        jz      2f
        movl    $x87_sdiv_checked, single_divide
        ret
1:      movl    $soft_sadd, single_add
        movl    $soft_smul, single_multiply
        movl    $soft_sdiv, single_divide
2:      ret

first_single_add:
        call    choose_single
        jmp     *single_add
first_single_multiply:
        call    choose_single
        jmp     *single_multiply
first_single_divide:
        call    choose_single
        jmp     *single_divide

/* Puts the three pointers back to their first-use state. */
        .globl  _brt_fpu_rearm_single
_brt_fpu_rearm_single:
        movl    $first_single_add, single_add
        movl    $first_single_multiply, single_multiply
        movl    $first_single_divide, single_divide
        ret

/* ------------------------------------------------------------------ */
/* Conversions                                                         */

        soft_64 ___FSFD, _brt_soft_fsfd
        soft_32 ___FDFS, _brt_soft_fdfs
        soft_64 ___I4FD, _brt_soft_i4fd
        soft_64 ___U4FD, _brt_soft_u4fd
        soft_32 ___I4FS, _brt_soft_i4fs
        soft_32 ___U4FS, _brt_soft_u4fs
        soft_32 ___FDI4, _brt_soft_fdi4
        soft_32 ___FDU4, _brt_soft_fdu4
        soft_32 ___RDI4, _brt_soft_rdi4
        soft_32 ___RDU4, _brt_soft_rdu4

/* Single to an integer: EDX carries the bits of magnitude. */
.macro  single_to_int name, bits
        .globl  \name
\name:
        pushl   %ecx
        pushl   %edx
        movl    $\bits, %edx
        call    _brt_soft_fs_int
        popl    %edx
        popl    %ecx
        ret
.endm
        single_to_int ___FSI4, 31
        single_to_int ___FSU4, 32
        single_to_int ___FSI2, 15
        single_to_int ___FSU2, 16
        single_to_int ___FSI1, 7
        single_to_int ___FSU1, 8

        .globl  ___FSC, ___FSFD, ___FDFS, ___I4FD, ___U4FD, ___I4FS, ___U4FS
        .globl  ___FDI4, ___FDU4, ___RDI4, ___RDU4

        .section .rdata, "dr"
        .p2align 2
two_m15360:
        .quad   0x8000000000000000
        .word   0x03FF
        .p2align 2
two_p15360:
        .quad   0x8000000000000000
        .word   0x7BFF
