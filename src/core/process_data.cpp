// Process data captured at attach: program name, command line and its
// tail, environment block, operating-system version, argument vector.
#include <brimrt.h>
#include <ctype.h>
#include <process.h>
#include <stdlib.h>
#include <string.h>
#include "core/allocator.h"
#include "core/process_data.h"
#include "core/teb.h"

extern "C" {
char *_LpPgmName;
char *_LpCmdLine;
void *_Envptr;
unsigned char _osmajor;
unsigned char _osminor;
unsigned short _osbuild;
int _argc;
char **_argv;
int ___Argc;
char **___Argv;
char **environ;
int __NonIBM;
__process_fini_routine __process_fini;
unsigned char __BD_Present;
unsigned int _STACKLOW, _STACKTOP, _ASTACKSIZ, _ASTACKPTR, _cbyte2, _child;
unsigned short _Envseg;
}

namespace brt::teb {
bool nt_layout;
}  // namespace brt::teb

namespace brt::process {

HINSTANCE module;

namespace {

// Returns null only when a debugger took the out-of-memory message and let the program go on, so
// callers still have to cope with null.
char *heap_copy(const char *s) {
    size_t n = 0;
    while (s[n]) ++n;
    auto *copy = static_cast<char *>(heap::allocate(n + 1));
    if (!copy) {
        _Not_Enough_Memory();
        return nullptr;
    }
    for (size_t i = 0; i <= n; ++i) copy[i] = s[i];
    return copy;
}

// One pass of argument splitting. With a vector, arguments are stored into
// argv[1..n] and split in place; without, the text is only counted.
int split_arguments(char *p, char **argv) {
    int n = 0;
    for (;;) {
        while (*p == ' ' || *p == '\t') ++p;
        if (!*p) break;
        bool quoted = *p == '"';
        if (quoted) ++p;
        // out never gets ahead of p, since an escaped quote reads two characters and writes one;
        // that is what makes splitting in place possible.
        char *start = p, *out = p;
        for (;;) {
            char c = *p;
            if (!c) break;
            if (c == '\\' && p[1] == '"') {  // a literal double quote
                if (argv) *out = '"';
                ++out;
                p += 2;
                continue;
            }
            // A closing quote ends the argument even with no blank after it: "a b"c yields a b and
            // then c. A quote inside an unquoted argument is kept as text.
            if (quoted ? c == '"' : (c == ' ' || c == '\t')) break;
            if (argv) *out = c;
            ++out;
            ++p;
        }
        ++n;
        // Read before the terminator is stored: out may equal p, and the zero would then look like
        // the end of the text and drop the remaining arguments.
        char ended_by = *p;
        if (argv) {
            argv[n] = start;
            *out = 0;
        }
        if (!ended_by) break;
        ++p;
    }
    return n;
}

}  // namespace

// Skips the program name, quoted or not, and the blanks after it: "C:\My App\a.exe" x y leaves x
// y. The result points into p's own text.
char *command_tail(char *p) {
    if (*p == '"') {
        ++p;
        while (*p && *p != '"') ++p;
        if (*p == '"') ++p;
    } else {
        while (*p && !isspace(static_cast<unsigned char>(*p))) ++p;
    }
    while (*p && isspace(static_cast<unsigned char>(*p))) ++p;
    return p;
}

void capture(HINSTANCE library) {
    module = library;
    _Envptr = GetEnvironmentStringsA();
    environ = nullptr;
    char name[260];
    DWORD len = GetModuleFileNameA(nullptr, name, sizeof name - 1);
    name[len < sizeof name ? len : sizeof name - 1] = 0;
    _LpPgmName = heap_copy(name);
    char *cmdline = heap_copy(GetCommandLineA());
    // Points inside the heap copy, not at its start, so it can't be passed to the heap's release.
    _LpCmdLine = cmdline ? command_tail(cmdline) : nullptr;
    DWORD version = GetVersion();
    _osmajor = static_cast<unsigned char>(version);
    _osminor = static_cast<unsigned char>(version >> 8);
    _osbuild = static_cast<unsigned short>(version >> 16);
    // Bit 15 here is the top bit of GetVersion's result, which is clear on NT systems.
    teb::nt_layout = !(_osbuild & 0x8000);
}

void build_argv() {
    char *tail = _LpCmdLine ? _LpCmdLine : const_cast<char *>("");
    int n = split_arguments(tail, nullptr);
    size_t text = strlen(tail) + 1;
    size_t padded = (text + 3) & ~size_t(3);
    // One block holds the text, padding to a multiple of 4, then n + 2 pointers: program name,
    // arguments and closing null. For the tail a b that is 4 + 16 = 20 bytes.
    size_t size = (4 * (n + 2) + text + 3) & ~size_t(3);
    if (size < padded + 4 * (n + 2)) size = padded + 4 * (n + 2);
    auto *block = static_cast<char *>(heap::allocate(size));
    if (!block) {
        _argv = ___Argv = nullptr;
        _argc = ___Argc = 0;
        return;
    }
    memcpy(block, tail, text);
    auto **argv = reinterpret_cast<char **>(block + padded);
    argv[0] = _LpPgmName;
    // Splits the copy, leaving _LpCmdLine whole; the same text gives the same count as the first
    // pass, so the vector fits.
    int stored = split_arguments(block, argv);
    argv[stored + 1] = nullptr;
    _argc = ___Argc = stored + 1;
    _argv = ___Argv = argv;
}

}  // namespace brt::process

extern "C" char *_cmdname(char *buf) {
    // Before build_argv has run, or if it got no memory, the name comes from capture. buf must
    // have room for the whole name, as no length is checked.
    strcpy(buf, _argv ? _argv[0] : _LpPgmName ? _LpPgmName : "");
    return buf;
}
