/* Non-local jumps. The jump buffer holds EBX, ECX, EDX, ESI, EDI, EBP, the
 * return address and the stack pointer, the ES, DS, CS, FS, GS and SS
 * selectors and the head of the thread's exception chain: 48 bytes.
 * longjmp takes off the exception chain every record newer than the saved
 * head, running their termination blocks, and ends the program with a
 * message when the buffer's frame has returned. */
#ifndef _SETJMP_H_INCLUDED
#define _SETJMP_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>

_BRT_BEGIN

#define _JBLEN 12
typedef unsigned int jmp_buf[_JBLEN];

/* Returns 0, and once more with the value given to longjmp. Locals that
 * change between the two must be volatile, as C requires. */
__attribute__((returns_twice)) _BRT_API(int, _setjmp, (jmp_buf env));
_BRT_API_NORETURN(longjmp, (jmp_buf env, int value));
#define setjmp(env) _setjmp(env)

/* Called by longjmp just before the jump with the target stack pointer
 * and stack selector; an empty routine unless a program stores its own. */
typedef void (__cdecl *__longjmp_routine)(void *stack_pointer, unsigned int stack_selector);
_BRT_DATA(__longjmp_routine, __longjmp_handler);

_BRT_END

#include <_brt_end.h>
#endif
