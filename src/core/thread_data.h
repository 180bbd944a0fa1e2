// The per-thread data block and the services that find, grow and release it.
#pragma once
#include <time.h>
#include "win32/win32.h"

namespace brt {

#pragma pack(push, 1)
struct far_ptr {
    void *offset;
    unsigned short selector;
};

struct signal_slot {
    void *handler;
    DWORD exception_code;
};

// Field order and widths are shared with other libraries of the compiler;
// extension areas registered through __RegisterThreadDataSize follow.
struct thread_data {
    DWORD stack_low;
    int errno_value;
    int doserrno_value;
    unsigned rand_seed;
    char *strtok_pos;
    struct tm time_record;
    char time_text[52];
    unsigned char owned;
    unsigned char resize_pending;
    void *exception_registration;
    signal_slot signals[13];
    far_ptr fstrtok_pos;
    char cvt_buffer[20];
    DWORD thread_id;
    unsigned char *mbstok_pos;
    far_ptr fmbstok_pos;
    wchar_t *wcstok_pos;
    DWORD block_size;
};
#pragma pack(pop)

// The block of the calling thread; never null.
thread_data *current_thread();

namespace threads {
extern DWORD tls_slot;
extern bool lookup_through_slot;

// Replaceable through __RegisterThreadData.
using begin_routine = unsigned long (*)(void (*)(void *), unsigned, void *);
using end_routine = void (*)();
using init_routine = int (*)(thread_data *);
extern begin_routine begin_hook;
extern end_routine end_hook;
extern init_routine init_hook;
// The library's own implementations of the first two.
unsigned long begin_thread(void (*start)(void *), unsigned stack_size, void *arg);
[[noreturn]] void end_thread();

extern thread_data *initial_block;

bool allocate_slot();
void free_slot();
// Creates (when existing is null), registers and stores the calling thread's
// block. Returns false on failure; the block is then freed.
bool create_block(thread_data *existing);
// Allocates a zeroed, owned block that is not registered anywhere.
thread_data *new_block();
bool register_block(thread_data *block);
void release_current_block();
void free_all();
// Makes the initial block the calling thread's and switches the lookup to
// the thread-local storage slot.
void adopt_initial_block();
}  // namespace threads

}  // namespace brt
