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
