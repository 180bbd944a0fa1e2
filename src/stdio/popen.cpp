// Command pipes: _popen runs a command through the command interpreter
// with its standard output or input on a pipe and returns a stream on the
// program's end; _pclose closes that stream and waits for the command.
#include <ctype.h>
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <stdio.h>
#include <wctype.h>
#include "core/errors.h"
#include "core/locks.h"
#include "heap/heap.h"
#include "io/handle_table.h"
#include "io/inherited.h"
#include "io/open_modes.h"
#include "process/spawn.h"
#include "process/start_lock.h"
#include "stdio/stream.h"
#include "win32/processes.h"

namespace brt::io {
int adopt(long os, int mode);                      // osfhandle.cpp
int make_pipe(int *fds, unsigned size, int mode);  // pipe.cpp
}  // namespace brt::io

namespace brt::stdio {

namespace {

template <class C> struct pipe_api;

template <> struct pipe_api<char> {
    static bool is_space(char c) { return isspace(static_cast<unsigned char>(c)) != 0; }
    static FILE *open_stream(int h, const char *mode) { return fdopen(h, mode); }
    static const char *interpreter() {
        OSVERSIONINFOA info = {};
        info.dwOSVersionInfoSize = sizeof info;
        if (GetVersionExA(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS)
            return "command.com";
        return "cmd.exe";
    }
    static const char *slash_c() { return "/c"; }
};

template <> struct pipe_api<wchar_t> {
    static bool is_space(wchar_t c) { return iswspace(static_cast<wint_t>(c)) != 0; }
    static FILE *open_stream(int h, const wchar_t *mode) { return _wfdopen(h, mode); }
    static const wchar_t *interpreter() {
        OSVERSIONINFOW info = {};
        info.dwOSVersionInfoSize = sizeof info;
        if (GetVersionExW(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS)
            return L"command.com";
        return L"cmd.exe";
    }
    static const wchar_t *slash_c() { return L"/c"; }
};

// Runs the interpreter with /c and the command's words (split at white
// space, no quoting), with the standard handle `which` on the Win32
// handle of handle number `child_end` for the time of the start. The
// child's process handle, or null.
template <class C>
HANDLE start_command(const C *command, DWORD which, int child_end) {
    size_t len = 0;
    while (command[len]) ++len;
    auto *words = static_cast<C *>(heap::allocate((len + 1) * sizeof(C)));
    // At most one word for every two characters, then interpreter, /c and
    // the null pointer.
    auto **argv = static_cast<const C **>(heap::allocate((len / 2 + 4) * sizeof(C *)));
    HANDLE child = nullptr;
    if (words && argv) {
        size_t n = 0;
        argv[n++] = pipe_api<C>::interpreter();
        argv[n++] = pipe_api<C>::slash_c();
        for (size_t i = 0; i <= len; ++i) words[i] = command[i];
        for (size_t i = 0; i < len;) {
            while (i < len && pipe_api<C>::is_space(words[i])) words[i++] = 0;
            if (i == len) break;
            argv[n++] = words + i;
            while (i < len && !pipe_api<C>::is_space(words[i])) ++i;
        }
        argv[n] = nullptr;

        HANDLE old = GetStdHandle(which);
        HANDLE end = io::os_handle(child_end);
        if (old != INVALID_HANDLE_VALUE) {
            if (SetStdHandle(which, end)) {
                // A child that takes the parent's handle table finds the
                // pipe under its standard number too.
                io::redirected_for_child = {which == STD_INPUT_HANDLE ? 0 : 1, end,
                                            io::get_handle_flags(child_end)};
                int r = process::spawn_searching(SPAWN_NOWAIT, argv[0], argv, nullptr);
                io::redirected_for_child.number = -1;
                if (r != -1) child = reinterpret_cast<HANDLE>(static_cast<long>(r));
            }
            SetStdHandle(which, old);
        }
    } else {
        set_errno(ENOMEM);
    }
    heap::release(words);
    heap::release(argv);
    return child;
}

template <class C>
FILE *open_pipe(const C *command, const C *mode) {
    if (!command || !mode) return nullptr;
    bool reading = mode[0] == 'r';
    if (!reading && mode[0] != 'w') return nullptr;
    bool binary = mode[1] == 'b' ? true : mode[1] == 't' ? false : _fmode == io::OPEN_BINARY_FLAG;
    int kind = binary ? io::OPEN_BINARY_FLAG : io::OPEN_TEXT_FLAG;

    // From the making of the pipe until the child's end is closed here, no
    // other start sees the redirection or inherits the pipe's ends.
    process::start_guard hold;
    int fds[2];
    if (io::make_pipe(fds, 0, kind) < 0) return nullptr;
    int mine = reading ? fds[0] : fds[1];
    int theirs = reading ? fds[1] : fds[0];

    // The program's end must not reach the command, or the command would
    // never see the end of its input.
    HANDLE self = GetCurrentProcess(), private_end;
    if (!DuplicateHandle(self, io::os_handle(mine), self, &private_end, 0, FALSE,
                         DUPLICATE_SAME_ACCESS)) {
        fail_nt();
        io::close_number(mine);
        io::close_number(theirs);
        return nullptr;
    }
    io::close_number(mine);
    mine = io::adopt(reinterpret_cast<long>(private_end), kind | (reading ? 0 : O_WRONLY));
    if (mine < 0) {
        CloseHandle(private_end);
        io::close_number(theirs);
        return nullptr;
    }
    FILE *fp = pipe_api<C>::open_stream(mine, mode);
    if (!fp) {
        io::close_number(mine);
        io::close_number(theirs);
        return nullptr;
    }
    fp->link->is_pipe = 1;
    fp->link->child_process = reinterpret_cast<HANDLE>(-1);

    HANDLE child = start_command(command, reading ? STD_OUTPUT_HANDLE : STD_INPUT_HANDLE, theirs);
    io::close_number(theirs);
    if (!child) {
        fp->link->is_pipe = 0;
        int saved = errno_value();
        fclose(fp);
        set_errno(saved);
        return nullptr;
    }
    fp->link->child_process = child;
    return fp;
}

// The stream's command, or null when fp is not an open stream made by
// _popen; the stream stops being a pipe stream.
HANDLE take_child(FILE *fp) {
    locks::stream_table_guard hold;
    if (!fp || !on_list(open_streams, fp) || !fp->link || !fp->link->is_pipe) return nullptr;
    HANDLE child = fp->link->child_process;
    fp->link->is_pipe = 0;
    fp->link->child_process = reinterpret_cast<HANDLE>(-1);
    return child;
}

}  // namespace

}  // namespace brt::stdio

using namespace brt::stdio;

extern "C" {

FILE *_popen(const char *command, const char *mode) { return open_pipe(command, mode); }
FILE *_wpopen(const wchar_t *command, const wchar_t *mode) { return open_pipe(command, mode); }

// The command is waited for even when closing the stream failed, so that
// its handle is not left behind.
int _pclose(FILE *fp) {
    HANDLE child = take_child(fp);
    if (!child) return -1;
    int closed = fclose(fp);
    int status;
    int waited = cwait(&status, static_cast<int>(reinterpret_cast<long>(child)), WAIT_CHILD);
    if (closed || waited == -1) return -1;
    return (status >> 8) & 0xFF;
}

}
