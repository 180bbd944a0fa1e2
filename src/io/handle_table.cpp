// The handle table and the routines every handle operation shares.
#include "io/handle_table.h"
#include <stdlib.h>
#include "core/errors.h"
#include "core/exit.h"
#include "core/locks.h"
#include "core/startup.h"
#include "heap/heap.h"
#include "io/console_hooks.h"

extern "C" {
int _fmode = 0x100;  // text mode
int _fileinfo;       // pass the handle table to child programs when set
}

namespace brt::io {

namespace {
unsigned initial_flags[20] = {
    HF_READ, HF_WRITE, HF_WRITE, HF_READ | HF_WRITE, HF_WRITE,
};
}  // namespace

HANDLE *os_handles;
unsigned os_handle_count;
unsigned *handle_flags = initial_flags;
unsigned handle_table_size = 20;

HANDLE os_handle(int h) {
    if (h == -1) return INVALID_HANDLE_VALUE;
    if (h < 0 || static_cast<unsigned>(h) >= os_handle_count) return nullptr;
    return os_handles[h];
}

bool terminal_test(int h) {
    locks::handle_guard hold(h);
    if (window::find_console && window::find_console(h)) return true;
    return GetFileType(os_handle(h)) == FILE_TYPE_CHAR;
}

unsigned get_handle_flags(int h) {
    if (h < 0 || static_cast<unsigned>(h) >= handle_table_size) return 0;
    unsigned flags = handle_flags[h];
    // The standard handles learn whether they are terminals on first use.
    if (h <= 2 && flags && !(flags & HF_INUSE)) {
        flags |= HF_INUSE;
        handle_flags[h] = flags;
        if (terminal_test(h)) handle_flags[h] = flags |= HF_ISTTY;
    }
    return flags;
}

void set_handle_flags(int h, unsigned flags) {
    handle_flags[h] = flags ? flags | HF_INUSE : 0;
}

namespace {
// Grows os_handles to at least count slots, new ones null.
bool grow_os_handles(unsigned count) {
    if (count <= os_handle_count) return true;
    if (count > 0x3FFFFFFF) return false;
    auto *grown = static_cast<HANDLE *>(heap::reallocate(os_handles, count * sizeof(HANDLE)));
    if (!grown) return false;
    for (unsigned i = os_handle_count; i < count; ++i) grown[i] = nullptr;
    os_handles = grown;
    os_handle_count = count;
    return true;
}
}  // namespace

int allocate_handle(HANDLE os) {
    locks::handle_table_guard hold;
    for (unsigned h = 0; h < os_handle_count; ++h) {
        if (!os_handles[h]) {
            os_handles[h] = os;
            return static_cast<int>(h);
        }
    }
    unsigned h = os_handle_count;
    if (!grow_os_handles(h + 1)) return -1;
    os_handles[h] = os;
    return static_cast<int>(h);
}

bool set_handle_at(HANDLE os, int h) {
    static const DWORD std_ids[3] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
    if (h < 0) return false;
    locks::handle_table_guard hold;
    if (!grow_os_handles(static_cast<unsigned>(h) + 1)) return false;
    if (h <= 2) SetStdHandle(std_ids[h], os);
    os_handles[h] = os;
    return true;
}

void release_handle(int h) {
    locks::handle_table_guard hold;
    if (h > 0 && static_cast<unsigned>(h) < os_handle_count) os_handles[h] = nullptr;
}

bool handle_table_full() {
    if (os_handle_count < handle_table_size) return false;
    for (unsigned h = 0; h < os_handle_count; ++h)
        if (!os_handles[h]) return false;
    return true;
}

int register_handle(HANDLE os, bool close_on_failure) {
    int h = allocate_handle(os);
    if (h >= 0 && static_cast<unsigned>(h) < handle_table_size) return h;
    if (close_on_failure) CloseHandle(os);
    if (h >= 0) release_handle(h);
    return fail(ENOMEM);
}

}  // namespace brt::io

// Each standard handle keeps its own number even when one before it is
// missing: a program started without standard input still writes its
// output through handle 1. Missing ones leave their slot free.
void brt::startup::init_std_handles() {
    using namespace brt::io;
    os_handle_count = 0;
    os_handles = nullptr;
    if (!grow_os_handles(3)) return;
    os_handles[0] = GetStdHandle(STD_INPUT_HANDLE);
    os_handles[1] = GetStdHandle(STD_OUTPUT_HANDLE);
    os_handles[2] = GetStdHandle(STD_ERROR_HANDLE);
}

HANDLE brt::exiting::error_output_handle() { return io::os_handle(2); }
