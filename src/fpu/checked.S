/* The checked divides and the checked instructions built on division.
 * Compiled code calls them in place of the coprocessor instructions; they
 * take and leave their values on the coprocessor stack exactly as the
 * instruction would, memory operands on the processor stack (removed
 * here). Every processor register keeps its value; the flags do not.
 *
 * Unless the start-up test found the division flaw (bit 0 of __chipbug),
 * each runs the plain instruction. With the flaw, the whole coprocessor
 * state is saved (FNSAVE) and a routine of checked_divide.cpp or
 * checked_trig.cpp works on the saved image: it moves a divisor with one
 * of the flawed bit patterns off them by scaling both operands, writes the
 * result into the image and returns 0; or it returns 1 and the plain
 * instruction runs on the restored state.
 *
 * The plain register divides are written as bytes: the assembler's
 * mnemonics for the popping forms swap fdiv and fdivr.
 */
        .text

/* Calls \routine(\op, area, operand address) on the saved state; the
 * operand lies at \arg(%esp) on entry, and EAX holds its address when \op
 * is pushed. Jumps to \plain when asked to,
 * else returns with \bytes removed. */
.macro  corrected routine, op, arg, bytes, plain
        pushal
        subl    $108, %esp
        fnsave  (%esp)
        movl    %esp, %ebx
        leal    140+\arg(%esp), %eax
        pushl   %eax
        pushl   %ebx
        pushl   \op
        call    \routine
        addl    $12, %esp
        frstor  (%esp)
        addl    $108, %esp
        testl   %eax, %eax
        popal
        jnz     \plain
        ret     $\bytes
.endm

.macro  flawed plain
        testb   $1, ____chipbug
        jz      \plain
.endm

        .globl  ___fdiv_chk
___fdiv_chk:
        flawed  1f
        corrected _brt_fpu_checked_divide, $68, 4, 0, 1f
1:      .byte   0xDE, 0xF1              /* fdivrp st(1), st: ST(0) / ST(1) */
        ret

        .globl  ___fdiv_m32
___fdiv_m32:
        flawed  1f
        corrected _brt_fpu_checked_divide, $64, 4, 4, 1f
1:      fdivs   4(%esp)
        ret     $4

        .globl  ___fdiv_m64
___fdiv_m64:
        flawed  1f
        corrected _brt_fpu_checked_divide, $65, 4, 8, 1f
1:      fdivl   4(%esp)
        ret     $8

        .globl  ___fdiv_m32r
___fdiv_m32r:
        flawed  1f
        corrected _brt_fpu_checked_divide, $66, 4, 4, 1f
1:      fdivrs  4(%esp)
        ret     $4

        .globl  ___fdiv_m64r
___fdiv_m64r:
        flawed  1f
        corrected _brt_fpu_checked_divide, $67, 4, 8, 1f
1:      fdivrl  4(%esp)
        ret     $8

/* __fdiv_fpr: the register form 8 * i + form, pushed by the caller. */
        .globl  ___fdiv_fpr
___fdiv_fpr:
        cmpl    $63, 4(%esp)
        ja      invalid_form
        testb   $1, ____chipbug
        jz      plain_register
        pushl   %eax
        movl    8(%esp), %eax
        andl    $5, %eax
        cmpl    $1, %eax                /* forms 1 and 3 */
        popl    %eax
        je      plain_register
        corrected _brt_fpu_checked_divide, (%eax), 4, 4, plain_register
plain_register:
        pushl   %eax
        movl    8(%esp), %eax
        movl    register_forms(,%eax,4), %eax
        xchgl   %eax, (%esp)
        ret                             /* to the form's code */
invalid_form:
        ud2

/* One entry a form: the plain instruction, then return over the index. */
.macro  register_divide first, second
        .byte   \first, \second
        ret     $4
.endm
.macro  register_row i
        .p2align 2
form_\i\()_0: register_divide 0xD8, 0xF0+\i   /* fdiv   st, st(i) */
form_\i\()_1: ud2
form_\i\()_2: register_divide 0xD8, 0xF8+\i   /* fdivr  st, st(i) */
form_\i\()_3: ud2
form_\i\()_4: register_divide 0xDC, 0xF8+\i   /* fdiv   st(i), st */
form_\i\()_5: register_divide 0xDE, 0xF8+\i   /* fdivp  st(i), st */
form_\i\()_6: register_divide 0xDC, 0xF0+\i   /* fdivr  st(i), st */
form_\i\()_7: register_divide 0xDE, 0xF0+\i   /* fdivrp st(i), st */
.endm
        register_row 0
        register_row 1
        register_row 2
        register_row 3
        register_row 4
        register_row 5
        register_row 6
        register_row 7

        .section .rdata, "dr"
        .p2align 2
register_forms:
.irp i, 0, 1, 2, 3, 4, 5, 6, 7
        .long   form_\i\()_0, form_\i\()_1, form_\i\()_2, form_\i\()_3
        .long   form_\i\()_4, form_\i\()_5, form_\i\()_6, form_\i\()_7
.endr
        .text

        .globl  ___fprem_chk
___fprem_chk:
        flawed  1f
        corrected _brt_fpu_checked_remainder, $0, 4, 0, 1f
1:      fprem
        ret

        .globl  ___fprem1_chk
___fprem1_chk:
        flawed  1f
        corrected _brt_fpu_checked_remainder, $1, 4, 0, 1f
1:      fprem1
        ret

        .globl  ___fptan_chk
___fptan_chk:
        flawed  1f
        corrected _brt_fpu_checked_tangent_entry, $0, 4, 0, 1f
1:      fptan
        ret

        .globl  ___fpatan_chk
___fpatan_chk:
        flawed  1f
        corrected _brt_fpu_checked_arctangent_entry, $0, 4, 0, 1f
1:      fpatan
        ret

/* __fpatan_wrap: y and x are all the stack holds. x is popped, the state
 * (now holding y alone) saved; __fpatan_chk runs on y and x on the empty
 * coprocessor; its exception flags join the saved status and its C1
 * replaces the saved one, its result replaces y, and the state is loaded
 * back. */
        .globl  ___fpatan_wrap
___fpatan_wrap:
        pushl   %eax
        subl    $120, %esp
        fstpt   108(%esp)               /* x */
        fnsave  (%esp)
        fldt    28(%esp)                /* y, ST(0) of the saved state */
        fldt    108(%esp)
        call    ___fpatan_chk
        fnstsw  %ax
        fstpt   28(%esp)
        orb     %al, 4(%esp)            /* the exception flags */
        andb    $0x02, %ah              /* and C1, which tells how it rounded */
        andb    $0xFD, 5(%esp)
        orb     %ah, 5(%esp)
        frstor  (%esp)
        addl    $120, %esp
        popl    %eax
        ret
