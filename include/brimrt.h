/* Services of brimrt.dll for compilers and other run-time libraries:
 * fatal errors, thread data, resource locks and the start-up tables. */
#ifndef _BRIMRT_H_INCLUDED
#define _BRIMRT_H_INCLUDED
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
#endif
