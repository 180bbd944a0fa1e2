// The core of brimrt.dll as the tests look inside it: the standard fields
// of a thread data block, and errno through its exported accessors.
#pragma once
#include "brt_api.h"

#pragma pack(push, 1)
struct brt_thread_data {
    unsigned stack_low;
    int errno_value;
    int doserrno_value;
    unsigned rand_seed;
    char *strtok_pos;
    int tm[9];
    char time_text[52];
    unsigned char owned;
    unsigned char resize_pending;
    void *exception_registration;
    struct { void *handler; unsigned code; } signals[13];
    char fstrtok_pos[6];
    char cvt_buffer[20];
    unsigned thread_id;
    unsigned char *mbstok_pos;
    char fmbstok_pos[6];
    wchar_t *wcstok_pos;
    unsigned block_size;
};
#pragma pack(pop)

inline int &brt_errno() { return *__get_errno_ptr_(); }
inline int &brt_doserrno() { return *__get_doserrno_ptr_(); }
inline brt_thread_data *brt_thread() { return static_cast<brt_thread_data *>(brt::__GetThreadPtr()); }
