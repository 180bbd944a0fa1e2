/* Services of brimrt.dll for compilers and other run-time libraries:
 * fatal errors, thread data, resource locks and the start-up tables. */
#ifndef _BRIMRT_H_INCLUDED
#define _BRIMRT_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>

/* Support entry points that compiled code calls with a register protocol
 * of its own (exported under these names, without decoration):
 *
 *   entry          arguments                        result, preserved
 *   __STK          EAX = bytes of stack needed      all registers and flags
 *   __CHK          bytes needed pushed on the stack all registers; the
 *                                                   callee pops the argument
 *   __GRO          bytes pushed on the stack        all registers; the
 *                                                   callee pops the argument
 *   __STKOVERFLOW  none                             reports the overflow
 */

_BRT_BEGIN

/* A recursive resource lock; zero-initialise before first use. */
typedef struct __semaphore {
    void *critical_section;
    int initialised;
    unsigned long owner;
    int count;
} __semaphore;

typedef void (__cdecl *__sema4_routine)(__semaphore *);
_BRT_DATA(__sema4_routine, __AccessSema4);
_BRT_DATA(__sema4_routine, __ReleaseSema4);
_BRT_DATA(__sema4_routine, __CloseSema4);

/* An entry of the start-up and shutdown routine tables. */
#pragma pack(push, 1)
typedef struct __rt_entry {
    unsigned char status;    /* 0 not yet run, 2 done */
    unsigned char priority;
    void (__cdecl *routine)(void);
} __rt_entry;
#pragma pack(pop)
_BRT_DATA(__rt_entry, _imthread);

/* Thread data */
typedef void *(__cdecl *__thread_ptr_routine)(void);
_BRT_DATA(__thread_ptr_routine, __GetThreadPtr);
_BRT_DATA(unsigned int, __ThreadDataSize);
_BRT_API(void *, __MultipleThread, (void));
_BRT_API(void, __RegisterThreadData, (void *begin_hook, void *end_hook, void *init_hook));
_BRT_API(unsigned int, __RegisterThreadDataSize, (unsigned int size));

/* Fatal errors and the debugger */
_BRT_API(void, __fatal_runtime_error, (const char *msg, unsigned int code));
_BRT_API_NORETURN(__exit_with_msg, (const char *msg, unsigned int code));
_BRT_API(void, _Not_Enough_Memory, (void));
_BRT_API(int, __EnterBRIDBG, (const char *msg));
_BRT_DATA(unsigned char, __BD_Present);

/* Hooks */
typedef void (__cdecl *__process_fini_routine)(unsigned int lo, unsigned int hi);
_BRT_DATA(__process_fini_routine, __process_fini);
typedef void (__cdecl *__sig_routine)(void);
_BRT_DATA(__sig_routine, __sig_init_rtn);
_BRT_DATA(__sig_routine, __sig_fini_rtn);

/* Support entry points of the block fill, called by compiled code with
 * this register protocol (the direction flag clear, as always):
 *
 *   entry    EAX in        ECX            EDX            EAX out
 *   __STOSB  destination   count, bytes   32-bit pattern address after the
 *   __STOSD  destination   count, words   32-bit pattern filled area
 *
 * The pattern holds the fill byte in all four bytes for __STOSB; __STOSD
 * stores it as 32-bit words. Every register but EAX (and the flags) keeps
 * its value; the stack is left as it was.
 */

/* Exception frames of compiled code's guarded blocks. The registration
 * record (28 bytes, in the function's frame) and the scope table (6-byte
 * entries) have the layouts of __try_record and __try_scope. The entries
 * take their argument on the stack (removed by the caller) and keep every
 * register but EAX:
 *
 *   entry                  does
 *   __TryInit(record)      links the record at the head of the thread's
 *                          exception chain: handler __TryHandler, frame
 *                          = the caller's EBP, no scope active
 *   __TryInit2(record)     the same with __TryHandler2
 *   __TryFini(record)      unlinks it again (head = its next field);
 *                          __TryFini2 is the same
 *   __TryUnwind(index)     runs the termination blocks of the chain head's
 *                          record down to scope index (0xFF: all);
 *                          __TryUnwind2 is the same
 *
 * A filter is entered by a jump, with EBP = the record's frame; it leaves
 * ESP as it found it and ends with "call __Except" (or __Except2), the
 * verdict in EAX: 1 runs the handler block, 0 goes on searching, -1
 * continues execution. The handler block is the code right after that
 * call; it starts with EBP = the frame and ESP = the record's address, the
 * record's current scope already set to the filter's enclosing scope. A
 * termination block is called with EBP = the frame and returns; the
 * record's unwinding byte is 1 while the library runs it. Filters and
 * blocks may change every register but EBP and ESP. In the first form the
 * record's exception information word points at the next word, which
 * points at {exception record, context record}; in the second form the
 * two words are that pair. */
#pragma pack(push, 1)
typedef struct __try_scope {
    unsigned char enclosing;  /* 0xFF: none */
    unsigned char kind;       /* 0: filter and handler block, else termination */
    void *code;
} __try_scope;
#pragma pack(pop)
typedef struct __try_record {
    struct __try_record *next;
    void *handler;
    unsigned long frame;
    const __try_scope *scopes;
    unsigned char current;    /* 0xFF: none */
    unsigned char unwinding;
    unsigned char target;
    unsigned char reserved;
    void *exception_information;
    void *exception_pointers;
} __try_record;
void __cdecl __TryInit(__try_record *record);
void __cdecl __TryInit2(__try_record *record);
void __cdecl __TryFini(__try_record *record);
void __cdecl __TryFini2(__try_record *record);
void __cdecl __TryUnwind(unsigned int index);
void __cdecl __TryUnwind2(unsigned int index);
int __cdecl __TryHandler(void *exception_record, void *frame, void *context, void *dispatcher);
int __cdecl __TryHandler2(void *exception_record, void *frame, void *context, void *dispatcher);
void __cdecl __Except(void);
void __cdecl __Except2(void);

/* Software floating-point entries, called by code compiled without
 * coprocessor instructions, with this register protocol (a is the first
 * operand, b the second; a double's high word is in the first register
 * named):
 *
 *   entry                      a          b          result
 *   __FDA __FDS __FDM __FDD    EDX:EAX    ECX:EBX    EDX:EAX
 *   __FDN                      EDX:EAX    -          EDX:EAX
 *   __FDC                      EDX:EAX    ECX:EBX    EAX = -1, 0, 1
 *   __FSA __FSS __FSM __FSD    EAX        EDX        EAX
 *   __FSN                      EAX        -          EAX
 *   __FSC                      EAX        EDX        EAX = -1, 0, 1
 *   __FSFD                     EAX        -          EDX:EAX
 *   __FDFS                     EDX:EAX    -          EAX
 *   __I4FD __U4FD              EAX        -          EDX:EAX
 *   __I4FS __U4FS              EAX        -          EAX
 *   __FDI4 __FDU4 __RDI4 __RDU4 EDX:EAX   -          EAX
 *   __FSI4 __FSU4 __FSI2 __FSU2 __FSI1 __FSU1
 *                              EAX        -          EAX (32-bit value)
 *   F8DivZero F8InvalidOp F8OverFlow (= F8RetInf_ = _F8RetInf_)
 *                              EDX bit 31: the sign   EDX:EAX = +-infinity
 *   F8UnderFlow                -          -          EDX:EAX = +0.0
 *   F4DivZero F4OverFlow       EAX bit 31: the sign   EAX = +-infinity
 *   F4UnderFlow                -          -          EAX = +0.0
 *
 * Every general register that does not carry the result keeps its value
 * (EDX too for the entries with a 32-bit result); the flags and, where the
 * processor has SSE2, XMM0 and XMM1 do not (the XMM registers are not
 * kept across any call on 32-bit Windows). Add, multiply
 * and divide use the coprocessor when _real87 is non-zero, and then need
 * two free coprocessor registers; they leave the coprocessor stack and
 * control word as they found them. Both ways round to nearest, ties to
 * even, with denormal results, and give the same bits.
 *
 * Checked divides, called in place of the coprocessor's divide and the
 * instructions built on it. They take and leave their values on the
 * coprocessor stack as the instruction they replace; a memory operand is
 * pushed on the processor stack (a single as 4 bytes, a double as 8) and
 * removed by the callee; every processor register keeps its value, the
 * flags do not.
 *
 *   __fdiv_chk                 ST(0) / ST(1), both popped, quotient pushed
 *   __fdiv_m32 __fdiv_m64      ST(0) = ST(0) / operand
 *   __fdiv_m32r __fdiv_m64r    ST(0) = operand / ST(0)
 *   __fdiv_fpr                 the register form 8 * i + form, pushed as a
 *                              32-bit word: 0 ST(0) = ST(0) / ST(i),
 *                              2 ST(0) = ST(i) / ST(0), 4 ST(i) = ST(i) /
 *                              ST(0), 5 the same and pop, 6 ST(i) = ST(0) /
 *                              ST(i), 7 the same and pop; forms 1 and 3
 *                              raise the invalid-opcode trap
 *   __fprem_chk __fprem1_chk   as FPREM and FPREM1
 *   __fptan_chk                as FPTAN
 *   __fpatan_chk               as FPATAN
 *   __fpatan_wrap              as FPATAN, for a stack holding only y and x
 *
 * They correct their operands only when the start-up test found the
 * division flaw (bit 0 of __chipbug); otherwise they run the plain
 * instruction.
 */
_BRT_DATA(unsigned long, __chipbug);
_BRT_DATA(unsigned long, _chipbug);

/* Save and restore the whole coprocessor state in a 108-byte area; empty
 * routines unless a coprocessor was found. The state stays in effect
 * after a save. */
typedef void (__cdecl *__fpu_state_routine)(void *area);
_BRT_DATA(__fpu_state_routine, __Save8087);
_BRT_DATA(__fpu_state_routine, __Rest8087);

/* Initialises the coprocessor, loads control_word and returns the class
 * (2 projective, 3 affine infinity). */
_BRT_API(int, __init_80x87, (unsigned int control_word));
/* Sets bit 0 of __chipbug when the coprocessor divides 4195835 by
 * 3145727 wrongly; run at start-up. */
_BRT_API(void, verify_pentium_fdiv_bug, (void));
/* The remainder of a / b (the sign of a, +0.0 for zero) and the low 32
 * bits of the truncated quotient. */
_BRT_API(void, __fprem, (double a, double b, int *quotient, double *remainder));
/* The processor's interrupt flag cannot be changed by a program: these
 * return without doing anything. */
_BRT_API(void, _enable, (void));
_BRT_API(void, _disable, (void));
/* Runs the start-up coprocessor detection again (it does nothing while
 * _8087 is non-zero) and lets the next single add, multiply or divide
 * choose its routines again. For tests; call it while no other thread
 * uses floating point. */
_BRT_API(void, __brt_fpu_restart, (void));

/* The string kernels in use: request 0 reports them, 1 installs the 386
 * kernels, 2 the SSE2 kernels where the processor has SSE2 (else the 386
 * ones). Returns the kind in use afterwards, 1 or 2. For tests; the
 * environment variable BRIMRT_CPU=386 makes the library keep the 386
 * kernels from the start. Switch only while no other thread is inside a
 * string function. */
_BRT_API(int, __brt_string_cpu, (int request));

/* Compatibility data */
_BRT_DATA(int, __NonIBM);
_BRT_DATA(unsigned int, _STACKLOW);
_BRT_DATA(unsigned int, _STACKTOP);
_BRT_DATA(unsigned int, _ASTACKSIZ);
_BRT_DATA(unsigned int, _ASTACKPTR);
_BRT_DATA(unsigned int, _cbyte2);
_BRT_DATA(unsigned int, _child);
_BRT_DATA(unsigned short, _Envseg);

_BRT_END
#include <_brt_end.h>
#endif
