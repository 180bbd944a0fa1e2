// The core of brimrt.dll as a test calls it: through its exported names.
#pragma once
#include <cstddef>

extern "C" {
int *__get_errno_ptr_(void);
int *__get_doserrno_ptr_(void);
void __set_errno_(int);
void __set_doserrno_(int);
void __set_EDOM_(void);
void __set_ERANGE_(void);
int __set_EINVAL_(void);
int __set_errno_dos_(unsigned);
int __set_errno_nt_(void);
char *strerror_(int);
wchar_t *wcserror_(int);
void *__MultipleThread_(void);
int *__threadid_(void);
unsigned __RegisterThreadDataSize_(unsigned);
void __RegisterThreadData_(void *begin, void *end, void *init);
unsigned stackavail_(void);
unsigned long _beginthread_(void (*start)(void *), unsigned stack, void *arg);
void _endthread_(void);
unsigned long _beginthreadex_(void *security, unsigned stack, unsigned(__stdcall *start)(void *),
                              void *arg, unsigned flags, unsigned *id);
void _endthreadex_(unsigned);

struct brt_semaphore {
    void *critical_section;
    int initialised;
    unsigned long owner;
    int count;
};
typedef void (*brt_sema4_routine)(brt_semaphore *);
__declspec(dllimport) extern brt_sema4_routine brt_AccessSema4 __asm__("___AccessSema4");
__declspec(dllimport) extern brt_sema4_routine brt_ReleaseSema4 __asm__("___ReleaseSema4");
__declspec(dllimport) extern brt_sema4_routine brt_CloseSema4 __asm__("___CloseSema4");
__declspec(dllimport) extern void *(*brt_GetThreadPtr)(void) __asm__("___GetThreadPtr");
__declspec(dllimport) extern unsigned brt_ThreadDataSize __asm__("___ThreadDataSize");
__declspec(dllimport) extern int brt_argc __asm__("__argc");
__declspec(dllimport) extern char **brt_argv __asm__("__argv");
__declspec(dllimport) extern unsigned short brt_osbuild __asm__("__osbuild");
__declspec(dllimport) extern char *brt_LpPgmName __asm__("__LpPgmName");
}

// The standard fields of a thread data block, for tests that look inside.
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
inline brt_thread_data *brt_thread() { return static_cast<brt_thread_data *>(brt_GetThreadPtr()); }
