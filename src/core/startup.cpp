// The library entry point, the start-up and shutdown routine tables and
// their runners.
#include <brimrt.h>
#include <malloc.h>
#include <stdlib.h>
#include "core/errors.h"
#include "core/exit.h"
#include "core/locks.h"
#include "core/process_data.h"
#include "core/startup.h"
#include "core/thread_data.h"
#include "win32/win32.h"

namespace brt::startup {
namespace {

void empty_routine() {}
void clear_non_ibm() { __NonIBM = 0; }

}  // namespace

// The init table; its entry 4 is also the exported object _imthread.
struct init_table_layout {
    __rt_entry first[4];
    __rt_entry imthread;
    __rt_entry rest[7];
};

extern "C" init_table_layout brt_init_table;
init_table_layout brt_init_table = {
    {
        {0, 32, clock_start},
        {0, 32, init_streams},
        {0, 32, empty_routine},
        {0, 32, clear_non_ibm},
    },
    {0, 11, locks::multi_thread_switch},
    {
        {0, 10, process::build_argv},
        {0, 32, install_signal_hooks},
        {0, 32, init_multibyte},
        {0, 3, test_division_flaw},
        {0, 32, init_environment},
        {0, 2, init_coprocessor},
        {0, 32, locks::create_window_mutex},
    },
};
__asm__(".globl ___imthread\n\t.set ___imthread, _brt_init_table+24");

namespace {

__rt_entry fini_table[4] = {
    {0, 32, close_streams},
    {0, 10, locks::shutdown},
    {0, 96, exiting::run_exit_list},
    {0, 32, locks::close_window_mutex},
};

constexpr int init_count = sizeof(init_table_layout) / sizeof(__rt_entry);
constexpr int fini_count = sizeof(fini_table) / sizeof(__rt_entry);

__rt_entry *init_entries() { return reinterpret_cast<__rt_entry *>(&brt_init_table); }

}  // namespace

// Lowest priority first; on a tie the later entry.
void run_init(unsigned limit) {
    __rt_entry *table = init_entries();
    for (;;) {
        __rt_entry *pick = nullptr;
        for (int i = 0; i < init_count; ++i) {
            __rt_entry *e = &table[i];
            if (e->status == 2 || e->priority > limit) continue;
            if (!pick || e->priority <= pick->priority) pick = e;
        }
        if (!pick) return;
        if (pick->routine) pick->routine();
        pick->status = 2;
    }
}

// Highest priority first; on a tie the later entry. Entries above hi are
// marked done without running. An entry is marked done after it ran, so
// exit called from inside a shutdown routine finishes that routine's work.
void run_fini(unsigned lo, unsigned hi) {
    for (;;) {
        __rt_entry *pick = nullptr;
        for (int i = 0; i < fini_count; ++i) {
            __rt_entry *e = &fini_table[i];
            if (e->status == 2 || e->priority < lo) continue;
            if (!pick || e->priority >= pick->priority) pick = e;
        }
        if (!pick) return;
        if (pick->priority <= hi && pick->routine) pick->routine();
        pick->status = 2;
    }
}

}  // namespace brt::startup

namespace {

using namespace brt;

int attach_count;
// Set once attach has gone far enough that detach has something to undo;
// the system calls detach after a refused or failed attach too.
bool attached;
char one_process_text[488];

void append(char *buf, unsigned cap, unsigned &len, const char *s) {
    while (*s && len + 1 < cap) buf[len++] = *s++;
    buf[len] = 0;
}

void refuse_second_process(HINSTANCE library) {
    char name[260];
    unsigned len = 0;
    append(one_process_text, sizeof one_process_text, len,
           "This Dynamic Link Library is already in use by:\n");
    name[GetModuleFileNameA(nullptr, name, sizeof name - 1)] = 0;
    append(one_process_text, sizeof one_process_text, len, name);
    append(one_process_text, sizeof one_process_text, len,
           "\n\nThe Brimor WIN32 runtime library does not support attaching more than one "
           "process to a Dynamic Link Library that does not have a separate data space for "
           "each attached process.\n");
    name[GetModuleFileNameA(library, name, sizeof name - 1)] = 0;
    MessageBoxA(nullptr, one_process_text, name, MB_OK);
}

BOOL process_attach(HINSTANCE instance, bool with_program) {
    if (++attach_count > 1) {
        refuse_second_process(instance);
        return 0;
    }
    // Loaded with the program, this is the only thread that can run the
    // library's code until the program starts another.
    if (with_program) locks::start_lone_mode();
    startup::heap_start();
    // The string and fill routines for this processor, chosen before any
    // of them runs, so that no later first call has to choose (the fill
    // entry points promise to keep every register).
    startup::choose_string_kernels();
    locks::init_handle_locks();
    startup::run_init(1);
    threads::initial_block = threads::new_block();
    if (!threads::initial_block) return 0;
    startup::init_std_handles();
    process::capture(instance);
    if (!threads::allocate_slot()) return 0;
    if (!threads::create_block(nullptr)) return 0;
    attached = true;
    startup::run_init(15);
    startup::run_init(255);
    _amblksiz = 32768;
    __sig_init_rtn();
    return 1;
}

BOOL process_detach() {
    if (!attached) return 1;
    attached = false;
    startup::run_fini(16, 255);
    startup::run_fini(0, 15);
    threads::release_current_block();
    --attach_count;
    return 1;
}

}  // namespace

extern "C" BOOL WINAPI brt_dll_entry(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    switch (reason) {
    case DLL_PROCESS_ATTACH: return process_attach(instance, reserved != nullptr);
    case DLL_PROCESS_DETACH:
        // The process is ending (not a FreeLibrary): its other threads are
        // gone, and locks they held are nobody's.
        if (reserved) locks::process_ending = true;
        return process_detach();
    case DLL_THREAD_ATTACH:
        return threads::create_block(nullptr) ? 1 : 0;
    case DLL_THREAD_DETACH:
        threads::release_current_block();
        startup::heap_thread_ending();
        return 1;
    }
    return 0;
}

extern "C" BOOL WINAPI __CRT_INIT(HINSTANCE, DWORD, LPVOID) { return 1; }
