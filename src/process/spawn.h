// Starting programs: the two front doors and the searches around them,
// shared by the spawn, exec and system families and the command pipes.
#pragma once
#include <process.h>
#include <stddef.h>

namespace brt::process {

// The modes are process.h's SPAWN_WAIT, SPAWN_NOWAIT and SPAWN_OVERLAY.

// spawnve and _wspawnve: the child's exit code (SPAWN_WAIT), a handle to
// it for cwait (other modes), or -1 with errno set. SPAWN_OVERLAY ends the
// calling process when the child starts.
int spawn(int mode, const char *path, const char *const *argv, const char *const *envp);
int spawn(int mode, const wchar_t *path, const wchar_t *const *argv, const wchar_t *const *envp);

// spawnvpe and _wspawnvpe: spawn, then the PATH search.
int spawn_searching(int mode, const char *path, const char *const *argv, const char *const *envp);
int spawn_searching(int mode, const wchar_t *path, const wchar_t *const *argv,
                    const wchar_t *const *envp);

// execve and _wexecve: start the child and end the calling process; -1
// when the child cannot be started.
int exec(const char *path, const char *const *argv, const char *const *envp);
int exec(const wchar_t *path, const wchar_t *const *argv, const wchar_t *const *envp);

// execvpe and _wexecvpe: exec, then the PATH search.
int exec_searching(const char *path, const char *const *argv, const char *const *envp);
int exec_searching(const wchar_t *path, const wchar_t *const *argv, const wchar_t *const *envp);

// The current environment of each width (the wide one built first when
// it does not exist yet).
const char *const *current_environment(char);
const wchar_t *const *current_environment(wchar_t);

}  // namespace brt::process
