#ifndef _PROCESS_H_INCLUDED
#define _PROCESS_H_INCLUDED
#include <_brt_begin.h>
#include <_brt.h>
#include <stdlib.h>

/* Modes of the spawn functions. SPAWN_WAIT runs the child and returns its
 * exit code; SPAWN_NOWAIT (and any other value but SPAWN_OVERLAY) returns
 * a handle to the running child for cwait; SPAWN_OVERLAY behaves as the
 * matching exec function. */
#define SPAWN_WAIT    0
#define SPAWN_NOWAIT  1
#define SPAWN_OVERLAY 2
#define P_WAIT        SPAWN_WAIT
#define P_NOWAIT      SPAWN_NOWAIT
#define P_OVERLAY     SPAWN_OVERLAY
#define _P_WAIT       SPAWN_WAIT
#define _P_NOWAIT     SPAWN_NOWAIT
#define _P_OVERLAY    SPAWN_OVERLAY

/* The one action cwait knows: wait for the child itself. */
#define WAIT_CHILD    0
#define _WAIT_CHILD   0

/* Argument and environment vectors: null-terminated arrays of strings.
 * C callers pass char *argv[] as POSIX programs do; C++ callers may pass
 * arrays of const strings too. */
#ifdef __cplusplus
#define _BRT_VEC(c) const c *const *
#else
#define _BRT_VEC(c) c *const *
#endif

/* A second name for an exported function: NAME is bound to TARGET's
 * export. */
#define _BRT_API_AS(ret, name, target, params) \
    ret __cdecl name params _BRT_FN(target)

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

/* Spawning programs. The program is looked for under its name, then with
 * .com, .exe and .bat appended; the p forms then search PATH. A batch file
 * runs through the interpreter named by COMSPEC. The child's command line
 * is the program's path (quoted when it holds a blank) and the arguments
 * after argv[0], joined by single blanks without quoting, so an argument
 * holding a blank reaches the child as several words. The l forms take the
 * arguments as a list ended by a null pointer (the e forms then the
 * environment vector); the v forms take vectors; without e the child gets
 * the current environment. */
_BRT_API(int, spawnl, (int mode, const char *path, const char *arg0, ...));
_BRT_API(int, spawnle, (int mode, const char *path, const char *arg0, ...));
_BRT_API(int, spawnlp, (int mode, const char *path, const char *arg0, ...));
_BRT_API(int, spawnlpe, (int mode, const char *path, const char *arg0, ...));
_BRT_API(int, spawnv, (int mode, const char *path, _BRT_VEC(char) argv));
_BRT_API(int, spawnve, (int mode, const char *path, _BRT_VEC(char) argv, _BRT_VEC(char) envp));
_BRT_API(int, spawnvp, (int mode, const char *path, _BRT_VEC(char) argv));
_BRT_API(int, spawnvpe, (int mode, const char *path, _BRT_VEC(char) argv, _BRT_VEC(char) envp));
_BRT_API(int, _wspawnl, (int mode, const wchar_t *path, const wchar_t *arg0, ...));
_BRT_API(int, _wspawnle, (int mode, const wchar_t *path, const wchar_t *arg0, ...));
_BRT_API(int, _wspawnlp, (int mode, const wchar_t *path, const wchar_t *arg0, ...));
_BRT_API(int, _wspawnlpe, (int mode, const wchar_t *path, const wchar_t *arg0, ...));
_BRT_API(int, _wspawnv, (int mode, const wchar_t *path, _BRT_VEC(wchar_t) argv));
_BRT_API(int, _wspawnve, (int mode, const wchar_t *path, _BRT_VEC(wchar_t) argv,
                          _BRT_VEC(wchar_t) envp));
_BRT_API(int, _wspawnvp, (int mode, const wchar_t *path, _BRT_VEC(wchar_t) argv));
_BRT_API(int, _wspawnvpe, (int mode, const wchar_t *path, _BRT_VEC(wchar_t) argv,
                           _BRT_VEC(wchar_t) envp));

/* Executing programs: the child starts and the calling process ends; -1
 * when the child cannot be started. */
_BRT_API(int, execl, (const char *path, const char *arg0, ...));
_BRT_API(int, execle, (const char *path, const char *arg0, ...));
_BRT_API(int, execlp, (const char *path, const char *arg0, ...));
_BRT_API(int, execlpe, (const char *path, const char *arg0, ...));
_BRT_API(int, execv, (const char *path, _BRT_VEC(char) argv));
_BRT_API(int, execve, (const char *path, _BRT_VEC(char) argv, _BRT_VEC(char) envp));
_BRT_API(int, execvp, (const char *path, _BRT_VEC(char) argv));
_BRT_API(int, execvpe, (const char *path, _BRT_VEC(char) argv, _BRT_VEC(char) envp));
_BRT_API(int, _wexecl, (const wchar_t *path, const wchar_t *arg0, ...));
_BRT_API(int, _wexecle, (const wchar_t *path, const wchar_t *arg0, ...));
_BRT_API(int, _wexeclp, (const wchar_t *path, const wchar_t *arg0, ...));
_BRT_API(int, _wexeclpe, (const wchar_t *path, const wchar_t *arg0, ...));
_BRT_API(int, _wexecv, (const wchar_t *path, _BRT_VEC(wchar_t) argv));
_BRT_API(int, _wexecve, (const wchar_t *path, _BRT_VEC(wchar_t) argv, _BRT_VEC(wchar_t) envp));
_BRT_API(int, _wexecvp, (const wchar_t *path, _BRT_VEC(wchar_t) argv));
_BRT_API(int, _wexecvpe, (const wchar_t *path, _BRT_VEC(wchar_t) argv,
                          _BRT_VEC(wchar_t) envp));

/* Waiting. cwait waits for a child started with SPAWN_NOWAIT, closes its
 * handle and stores its exit code's low byte in bits 8 to 15 of *status;
 * it returns the handle, or -1 with EINVAL (an action other than
 * WAIT_CHILD, or a handle that was already waited for). wait does nothing
 * and returns 0. getpid is the process id (not a handle). */
_BRT_API(int, cwait, (int *status, int process_handle, int action));
_BRT_API(int, wait, (int *status));
_BRT_API(int, getpid, (void));

/* The same functions under the names with a leading underscore. */
#ifndef __BRIMRT_LIBRARY__
_BRT_API_AS(int, _spawnl, spawnl, (int mode, const char *path, const char *arg0, ...));
_BRT_API_AS(int, _spawnle, spawnle, (int mode, const char *path, const char *arg0, ...));
_BRT_API_AS(int, _spawnlp, spawnlp, (int mode, const char *path, const char *arg0, ...));
_BRT_API_AS(int, _spawnlpe, spawnlpe, (int mode, const char *path, const char *arg0, ...));
_BRT_API_AS(int, _spawnv, spawnv, (int mode, const char *path, _BRT_VEC(char) argv));
_BRT_API_AS(int, _spawnve, spawnve,
            (int mode, const char *path, _BRT_VEC(char) argv, _BRT_VEC(char) envp));
_BRT_API_AS(int, _spawnvp, spawnvp, (int mode, const char *path, _BRT_VEC(char) argv));
_BRT_API_AS(int, _spawnvpe, spawnvpe,
            (int mode, const char *path, _BRT_VEC(char) argv, _BRT_VEC(char) envp));
_BRT_API_AS(int, _execl, execl, (const char *path, const char *arg0, ...));
_BRT_API_AS(int, _execle, execle, (const char *path, const char *arg0, ...));
_BRT_API_AS(int, _execlp, execlp, (const char *path, const char *arg0, ...));
_BRT_API_AS(int, _execlpe, execlpe, (const char *path, const char *arg0, ...));
_BRT_API_AS(int, _execv, execv, (const char *path, _BRT_VEC(char) argv));
_BRT_API_AS(int, _execve, execve, (const char *path, _BRT_VEC(char) argv, _BRT_VEC(char) envp));
_BRT_API_AS(int, _execvp, execvp, (const char *path, _BRT_VEC(char) argv));
_BRT_API_AS(int, _execvpe, execvpe,
            (const char *path, _BRT_VEC(char) argv, _BRT_VEC(char) envp));
_BRT_API_AS(int, _cwait, cwait, (int *status, int process_handle, int action));
_BRT_API_AS(int, _getpid, getpid, (void));
#endif
_BRT_END
#include <_brt_end.h>
#endif
