/* The block fill entry points that compiled code and memset call.
 *
 *   __STOSB  EAX destination, ECX count of bytes, EDX pattern (the fill
 *            byte in all four bytes)
 *   __STOSD  EAX destination, ECX count of 32-bit words, EDX pattern
 *
 * Both return the address after the filled area in EAX and keep every
 * other register (the flags excepted); the protocol table is in
 * <brimrt.h>.
 *
 * __STOSB reads the first destination byte, stores single bytes up to a
 * four-byte boundary, hands the aligned words to __STOSD and stores the
 * last 0-3 bytes. __STOSD stores single words up to a 32-byte boundary,
 * then 32-byte blocks, then one 16-byte block, then the last 0-3 words.
 * In each block it reads the byte one block ahead (to start that line's
 * fetch) before storing the block's second half, but only when that byte
 * lies inside the area: reading past it could touch a page that is not
 * there. On a processor with SSE2 the blocks are stored 16 bytes at a
 * time from XMM0, which is saved and restored around the fill.
 */
        .text

        .globl  ___STOSB
___STOSB:
        testl   %ecx, %ecx
        jz      9f
        pushl   %ecx
        cmpb    %dl, (%eax)             /* reads the first byte */
1:      testl   $3, %eax
        jz      2f
        movb    %dl, (%eax)
        incl    %eax
        decl    %ecx
        jnz     1b
        popl    %ecx
        ret
2:      pushl   %ecx
        shrl    $2, %ecx
        call    ___STOSD
        popl    %ecx
        andl    $3, %ecx
        jz      4f
3:      movb    %dl, (%eax)
        incl    %eax
        decl    %ecx
        jnz     3b
4:      popl    %ecx
9:      ret

        .globl  ___STOSD
___STOSD:
        testl   %ecx, %ecx
        jz      9f
        pushl   %ecx
1:      testl   $31, %eax               /* single words up to 32 bytes */
        jz      2f
        movl    %edx, (%eax)
        addl    $4, %eax
        decl    %ecx
        jnz     1b
        popl    %ecx
9:      ret

2:      cmpl    $8, %ecx
        jb      5f
        cmpb    $2, _brt_fill_path
        je      blocks_sse2
        cmpb    $0, _brt_fill_path
        jne     3f
        pushl   %eax                    /* first use: choose the kernels */
        pushl   %ecx
        pushl   %edx
        call    _brt_choose_kernels
        popl    %edx
        popl    %ecx
        popl    %eax
        jmp     2b

3:      movl    %edx, (%eax)            /* 32-byte blocks, 4 bytes a store */
        movl    %edx, 4(%eax)
        movl    %edx, 8(%eax)
        movl    %edx, 12(%eax)
        cmpl    $8, %ecx
        jbe     4f
        cmpb    %dl, 32(%eax)           /* the byte one block ahead */
4:      movl    %edx, 16(%eax)
        movl    %edx, 20(%eax)
        movl    %edx, 24(%eax)
        movl    %edx, 28(%eax)
        addl    $32, %eax
        subl    $8, %ecx
        cmpl    $8, %ecx
        jae     3b

5:      cmpl    $4, %ecx                /* one 16-byte block */
        jb      6f
        movl    %edx, (%eax)
        movl    %edx, 4(%eax)
        movl    %edx, 8(%eax)
        movl    %edx, 12(%eax)
        addl    $16, %eax
        subl    $4, %ecx
6:      testl   %ecx, %ecx              /* the last 0-3 words */
        jz      8f
7:      movl    %edx, (%eax)
        addl    $4, %eax
        decl    %ecx
        jnz     7b
8:      popl    %ecx
        ret

blocks_sse2:                            /* 32-byte blocks, 16 bytes a store */
        subl    $16, %esp
        movdqu  %xmm0, (%esp)
        movd    %edx, %xmm0
        pshufd  $0, %xmm0, %xmm0
        cmpl    $24, %ecx
        jb      1f
0:      movdqa  %xmm0, (%eax)           /* two blocks a pass while both */
        cmpb    %dl, 32(%eax)           /* bytes ahead lie in the area */
        movdqa  %xmm0, 16(%eax)
        movdqa  %xmm0, 32(%eax)
        cmpb    %dl, 64(%eax)
        movdqa  %xmm0, 48(%eax)
        addl    $64, %eax
        subl    $16, %ecx
        cmpl    $24, %ecx
        jae     0b
        cmpl    $8, %ecx
        jb      4f
1:      movdqa  %xmm0, (%eax)
        cmpl    $8, %ecx
        jbe     2f
        cmpb    %dl, 32(%eax)           /* the byte one block ahead */
2:      movdqa  %xmm0, 16(%eax)
        addl    $32, %eax
        subl    $8, %ecx
        cmpl    $8, %ecx
        jae     1b
4:      cmpl    $4, %ecx                /* one 16-byte block */
        jb      3f
        movdqa  %xmm0, (%eax)
        addl    $16, %eax
        subl    $4, %ecx
3:      movdqu  (%esp), %xmm0
        addl    $16, %esp
        jmp     6b
