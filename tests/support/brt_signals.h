// Signals of brimrt.dll as a test calls them: through their exported names.
#pragma once

extern "C" {
typedef void (*brt_sig_func)(int);
brt_sig_func signal_(int sig, brt_sig_func handler);
int raise_(int sig);
int __sigfpe_handler_(int code);
void __NewExceptionHandler_(void *record);
void __DoneExceptionHandler_(void);
unsigned sleep_(unsigned seconds);
void delay_(unsigned ms);
typedef int (*brt_fpe_routine)(int);
__declspec(dllimport) extern brt_fpe_routine brt_FPE_handler __asm__("___FPE_handler");
__declspec(dllimport) extern brt_fpe_routine brt_FPE_handler_twin __asm__("__FPE_handler");
}

#define BRT_SIG_IGN ((brt_sig_func)1)
#define BRT_SIG_DFL ((brt_sig_func)2)
#define BRT_SIG_ERR ((brt_sig_func)3)
