// The front doors spawnve and _wspawnve: find the program file (the name
// as given, then with .com, .exe and .bat appended), build the child's
// environment block and command line, create the process and, in the
// waiting mode, collect its exit code. Batch files run through the
// interpreter named by COMSPEC.
#include <direct.h>
#include <errno.h>
#include <io.h>
#include <malloc.h>
#include <process.h>
#include <stdlib.h>
#include "core/errors.h"
#include "env/table.h"
#include "heap/heap.h"
#include "io/inherited.h"
#include "process/coprocessor_hooks.h"
#include "process/spawn.h"
#include "process/start_lock.h"
#include "win32/processes.h"
#include "win32/win32.h"

namespace brt::process {

const char *const *current_environment(char) { return environ; }
const wchar_t *const *current_environment(wchar_t) {
    if (!_wenviron) env::create_wide();
    return _wenviron;
}

namespace {

constexpr unsigned ERROR_ARGUMENTS_TOO_LONG = 10;  // the code behind E2BIG

template <class C> struct api;

template <> struct api<char> {
    using startup_info = STARTUPINFOA;
    static constexpr DWORD creation_flags = 0;
    static bool exists(const char *p) { return access(p, 0) == 0; }
    static void split(const char *path, char *buf, char **parts) {
        _splitpath2(path, buf, &parts[0], &parts[1], &parts[2], &parts[3]);
    }
    static void join(char *out, char *const *parts) {
        _makepath(out, parts[0], parts[1], parts[2], parts[3]);
    }
    static const char *interpreter() { return getenv("COMSPEC"); }
    static BOOL create(char *line, void *block, startup_info *si, PROCESS_INFORMATION *pi) {
        return CreateProcessA(nullptr, line, nullptr, nullptr, TRUE, creation_flags, block,
                              nullptr, si, pi);
    }
    // The narrow form takes the extension in any letter case.
    static bool is_batch(const char *ext) {
        static const char bat[] = ".bat";
        for (int i = 0; i < 4; ++i) {
            char c = ext[i];
            if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
            if (c != bat[i]) return false;
        }
        return !ext[4];
    }
};

template <> struct api<wchar_t> {
    using startup_info = STARTUPINFOW;
    static constexpr DWORD creation_flags = CREATE_UNICODE_ENVIRONMENT;
    static bool exists(const wchar_t *p) { return _waccess(p, 0) == 0; }
    static void split(const wchar_t *path, wchar_t *buf, wchar_t **parts) {
        _wsplitpath2(path, buf, &parts[0], &parts[1], &parts[2], &parts[3]);
    }
    static void join(wchar_t *out, wchar_t *const *parts) {
        _wmakepath(out, parts[0], parts[1], parts[2], parts[3]);
    }
    static const wchar_t *interpreter() { return _wgetenv(L"COMSPEC"); }
    static BOOL create(wchar_t *line, void *block, startup_info *si, PROCESS_INFORMATION *pi) {
        return CreateProcessW(nullptr, line, nullptr, nullptr, TRUE, creation_flags, block,
                              nullptr, si, pi);
    }
    // The wide form takes the lower-case extension only.
    static bool is_batch(const wchar_t *ext) {
        return ext[0] == '.' && ext[1] == 'b' && ext[2] == 'a' && ext[3] == 't' && !ext[4];
    }
};

template <class C> size_t length(const C *s) {
    size_t n = 0;
    while (s[n]) ++n;
    return n;
}

template <class C> C *copy(C *out, const C *s) {
    while (*s) *out++ = *s++;
    return out;
}

template <class C> bool has_blank(const C *s) {
    for (; *s; ++s)
        if (*s == ' ' || *s == '\t') return true;
    return false;
}

// The program's path as the first word of a command line: quoted when it
// holds a blank, so that the system starts exactly that file and not the
// file named by the text before the blank.
template <class C> C *put_program(C *out, const C *path) {
    bool quote = has_blank(path);
    if (quote) *out++ = '"';
    out = copy(out, path);
    if (quote) *out++ = '"';
    return out;
}

// argv[1], argv[2] ... joined by single blanks, as they are (no quoting).
template <class C> C *put_arguments(C *out, const C *const *argv) {
    if (!argv || !argv[0]) return out;
    for (size_t i = 1; argv[i]; ++i) {
        if (i > 1) *out++ = ' ';
        out = copy(out, argv[i]);
    }
    return out;
}

template <class C> size_t argument_units(const C *const *argv) {
    size_t n = 0;
    if (argv && argv[0])
        for (size_t i = 1; argv[i]; ++i) n += length(argv[i]) + 1;
    return n;
}

// The child's environment block: each string with its terminator, then
// one more; built with the heap's growth increment lowered so that a spawn
// does not leave a large arena behind.
template <class C> C *environment_block(const C *const *vector) {
    size_t units = 1, n = 0;
    if (vector)
        for (; vector[n]; ++n) units += length(vector[n]) + 1;
    units += 15;
    unsigned saved = _amblksiz;
    _amblksiz = 16;
    auto *block = static_cast<C *>(heap::allocate(units * sizeof(C)));
    if (!block) block = static_cast<C *>(heap::allocate(units * sizeof(C)));
    _amblksiz = saved;
    if (!block) return nullptr;
    C *out = block;
    for (size_t i = 0; i < n; ++i) {
        out = copy(out, vector[i]);
        *out++ = 0;
    }
    // An empty block still ends in two terminators, as the system wants.
    if (!n) *out++ = 0;
    *out = 0;
    return block;
}

// Memory from the heap, or from the caller's stack (through the macro
// below) when the heap has none and the stack can spare it.
struct work_memory {
    void *p = nullptr;
    bool on_heap = false;
    ~work_memory() {
        if (on_heap) heap::release(p);
    }
};
#define BRT_TAKE_WORK_MEMORY(mem, bytes)                                              \
    do {                                                                              \
        (mem).p = heap::allocate(bytes);                                              \
        (mem).on_heap = (mem).p != nullptr;                                           \
        if (!(mem).p && (bytes) < stackavail()) (mem).p = __builtin_alloca(bytes);    \
    } while (0)

bool searching_goes_on() {
    int e = errno_value();
    return e == ENOENT || e == EINVAL;
}

// One creation attempt with the candidate path.
template <class C>
int attempt(int mode, const C *candidate, const C *const *argv, C *block, C *line) {
    C *out = put_program(line, candidate);
    *out++ = ' ';
    out = put_arguments(out, argv);
    *out = 0;

    typename api<C>::startup_info si = {};
    si.cb = sizeof si;
    si.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION pi;
    BOOL created;
    DWORD code;
    {
        start_guard hold;
        created = api<C>::create(line, block, &si, &pi);
        code = created ? 0 : GetLastError();
    }
    if (!created) {
        // A file that is not a program, or not reachable, is taken as
        // missing, so that the next candidate is tried.
        if (code == ERROR_ACCESS_DENIED || code == ERROR_BAD_PATHNAME || code == ERROR_BAD_EXE_FORMAT)
            code = ERROR_FILE_NOT_FOUND;
        return fail_dos(code);
    }
    if (mode == SPAWN_WAIT) {
        int result;
        DWORD exit_code = 0;
        if (!(_osbuild & 0x8000)) {
            if (WaitForSingleObject(pi.hProcess, INFINITE) != WAIT_OBJECT_0 ||
                !GetExitCodeProcess(pi.hProcess, &exit_code))
                result = fail_nt();
            else
                result = static_cast<int>(exit_code);
        } else {
            // Systems outside the NT family: poll the exit code.
            Sleep(1000);
            for (;;) {
                if (!GetExitCodeProcess(pi.hProcess, &exit_code)) {
                    exit_code = static_cast<DWORD>(fail_nt());
                    break;
                }
                if (exit_code != STILL_ACTIVE) break;
                Sleep(100);
            }
            result = static_cast<int>(exit_code);
        }
        CloseHandle(pi.hProcess);
        CloseHandle(pi.hThread);
        return result;
    }
    HANDLE self = GetCurrentProcess(), copy_of_process;
    if (DuplicateHandle(self, pi.hProcess, self, &copy_of_process, 0, FALSE, DUPLICATE_SAME_ACCESS))
        CloseHandle(pi.hProcess);
    else
        copy_of_process = pi.hProcess;
    CloseHandle(pi.hThread);
    return static_cast<int>(reinterpret_cast<long>(copy_of_process));
}

// The batch file runs as the interpreter with /c, the batch file's path
// and the arguments, in the process's current environment.
template <class C>
int run_batch(int mode, const C *batch, const C *const *argv, C *line);

template <class C>
int launch(int mode, const C *path, const C *const *argv, const C *const *vector,
           bool interpreter_call) {
    C *block = environment_block(vector);
    if (!block) {
        set_doserrno(ERROR_NOT_ENOUGH_MEMORY);
        return fail(ENOMEM);
    }
    // The name work area: the rebuilt path with room for an appended
    // extension, then the parts the path is split into.
    size_t len = length(path);
    size_t name_units = len + 8;
    size_t area_bytes = (name_units + len + 8) * sizeof(C);
    if (area_bytes < (len + 270) * sizeof(C)) area_bytes = (len + 270) * sizeof(C);
    work_memory area;
    BRT_TAKE_WORK_MEMORY(area, area_bytes);
    if (!area.p) {
        heap::release(block);
        return -1;
    }
    C *name = static_cast<C *>(area.p);
    C *parts[4];
    api<C>::split(path, name + name_units, parts);
    // A network name (two separators first) keeps its server part whole.
    if ((path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/'))
        *copy(name, path) = 0;
    else
        api<C>::join(name, parts);
    const C *extension = parts[3];

    unsigned char coprocessor[coprocessor_state_size];
    __Save8087(coprocessor);

    // The command line: the program's path (quoted when it holds a blank,
    // with room for an appended extension), a blank and the arguments.
    size_t path_units = length(name) + 4 + 3;
    if (path_units < 264) path_units = 264;
    size_t line_bytes = (argument_units(argv) + path_units + 1) * sizeof(C);
    work_memory line_memory;
    BRT_TAKE_WORK_MEMORY(line_memory, line_bytes);
    int result = -1;
    if (!line_memory.p) {
        set_doserrno(ERROR_ARGUMENTS_TOO_LONG);
        set_errno(E2BIG);
        heap::release(block);
        __Rest8087(coprocessor);
        return -1;
    }
    C *line = static_cast<C *>(line_memory.p);

    bool batch = false;
    set_errno(ENOENT);
    if (extension[0]) {
        if (!api<C>::is_batch(extension)) {
            set_errno(0);
            result = attempt(mode, name, argv, block, line);
        } else if (api<C>::exists(name)) {
            batch = true;
        }
    }
    // Extensions are appended to the name as it is (a.x gives a.x.com).
    static const C appended[3][5] = {{'.', 'c', 'o', 'm', 0}, {'.', 'e', 'x', 'e', 0},
                                     {'.', 'b', 'a', 't', 0}};
    size_t end = length(name);
    for (int k = 0; k < 3 && !batch && searching_goes_on(); ++k) {
        *copy(name + end, appended[k]) = 0;
        set_errno(0);
        if (k < 2)
            result = attempt(mode, name, argv, block, line);
        else if (api<C>::exists(name))
            batch = true;
    }
    heap::release(block);
    if (batch) {
        // An interpreter that is itself a batch file would run itself
        // without end.
        result = interpreter_call ? fail(ENOEXEC) : run_batch(mode, name, argv, line);
    }
    __Rest8087(coprocessor);
    return result;
}

template <class C>
int front_door(int mode, const C *path, const C *const *argv, const C *const *envp,
               bool interpreter_call) {
    if (!path) return fail(EINVAL);
    // The overlay passes the caller's vector on: the start it makes adds
    // the inherited-handle entry itself, once.
    if (mode == SPAWN_OVERLAY) return exec(path, argv, envp);
    const C *const *vector = envp ? envp : current_environment(C());
    C *entry = nullptr;
    const C **with_entry = nullptr;
    if (_fileinfo && (entry = io::form_inherited_entry(C()))) {
        size_t n = 0;
        if (vector)
            while (vector[n]) ++n;
        with_entry = static_cast<const C **>(heap::allocate((n + 2) * sizeof(C *)));
        if (with_entry) {
            for (size_t i = 0; i < n; ++i) with_entry[i] = vector[i];
            with_entry[n] = entry;
            with_entry[n + 1] = nullptr;
            vector = with_entry;
        } else {
            heap::release(entry);
            entry = nullptr;
        }
    }
    int result = launch(mode, path, argv, vector, interpreter_call);
    heap::release(with_entry);
    heap::release(entry);
    return result;
}

template <class C>
int run_batch(int mode, const C *batch, const C *const *argv, C *line) {
    const C *interpreter = api<C>::interpreter();
    if (!interpreter) return fail(ENOENT);
    C *joined = line;
    C *out = put_arguments(joined, argv);
    *out++ = 0;
    C *quoted = out;
    *put_program(quoted, batch) = 0;
    static const C command[] = {'C', 'O', 'M', 'M', 'A', 'N', 'D', 0};
    static const C slash_c[] = {'/', 'c', 0};
    const C *list[] = {command, slash_c, quoted, joined, nullptr};
    return front_door<C>(mode, interpreter, list, nullptr, true);
}

}  // namespace

int spawn(int mode, const char *path, const char *const *argv, const char *const *envp) {
    return front_door(mode, path, argv, envp, false);
}
int spawn(int mode, const wchar_t *path, const wchar_t *const *argv, const wchar_t *const *envp) {
    return front_door(mode, path, argv, envp, false);
}

}  // namespace brt::process
