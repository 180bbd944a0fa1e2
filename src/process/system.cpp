// system and _wsystem: one command line through the command interpreter.
#include <stdlib.h>
#include "process/spawn.h"

namespace {

template <class C>
int run_command(const C *interpreter, const C *command) {
    // The existence of the interpreter is not tested.
    if (!command) return 1;
    static const C fallback[] = {'C', 'M', 'D', '.', 'E', 'X', 'E', 0};
    static const C name[] = {'C', 'M', 'D', 0};
    static const C slash_c[] = {'/', 'c', 0};
    const C *argv[] = {name, slash_c, command, nullptr};
    return brt::process::spawn_searching(SPAWN_WAIT,
                                         interpreter ? interpreter : fallback, argv, nullptr);
}

}  // namespace

extern "C" {
int system(const char *command) { return run_command(getenv("ComSpec"), command); }
int _wsystem(const wchar_t *command) { return run_command(_wgetenv(L"ComSpec"), command); }
}
