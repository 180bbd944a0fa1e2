// The inherited-handle entry C_FILE_INFO that a parent passes to its
// children, as the spawn functions and command pipes use it.
#pragma once
#include "win32/win32.h"

namespace brt::io {

// While a command pipe starts its command, the child's standard input or
// output is the pipe, not what the parent's handle of that number holds:
// the entry then describes handle `number` as `os` with `flags`. number is
// -1 when nothing is redirected. The pipe's start lock guards it.
struct inherit_redirection {
    int number;
    HANDLE os;
    unsigned flags;
};
extern inherit_redirection redirected_for_child;

}  // namespace brt::io

namespace brt::io {
// __FormPosixHandleStr and __wFormPosixHandleStr: the whole entry, prefix
// included, in a heap block the caller frees; null without memory.
char *form_inherited_entry(char);
wchar_t *form_inherited_entry(wchar_t);
}  // namespace brt::io
