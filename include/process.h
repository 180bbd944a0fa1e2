#ifndef _PROCESS_H_INCLUDED
#define _PROCESS_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>
#include <stdlib.h>

_BRT_BEGIN
_BRT_API_NORETURN(__exit, (int status));
_BRT_API(char *, _cmdname, (char *buf));
_BRT_API(unsigned int, stackavail, (void));
_BRT_API(int *, __threadid, (void));
#define _threadid (__threadid())

/* Threads */
_BRT_API(unsigned long, _beginthread,
         (void (__cdecl *start)(void *), unsigned stack_size, void *arg));
_BRT_API_NORETURN(_endthread, (void));
_BRT_API(unsigned long, _beginthreadex,
         (void *security, unsigned stack_size,
          unsigned (__stdcall *start)(void *), void *arg,
          unsigned flags, unsigned *thread_id));
_BRT_API_NORETURN(_endthreadex, (unsigned code));

/* Process data */
_BRT_DATA(char *, _LpPgmName);
_BRT_DATA(char *, _LpCmdLine);
_BRT_DATA(void *, _Envptr);
_BRT_END
#include <_brt_end.h>
#endif
