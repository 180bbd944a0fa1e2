// The floating-point text hooks and helpers of brimrt.dll, through their
// exported names.
#pragma once

extern "C" {
char *__CVTBuffer_(void);
void __ZBuf2F_(const char *digits, double *out);
void __ZBuf2LD_(const char *digits, void *out);
void __ModF_(double *value, double *ipart);
void __Rnd2Int_(void *value);
int __CmpBigInt_(int n, const unsigned long long *value);
void __Bin2String_(const unsigned long long *value, char *buf, int n);
__declspec(dllimport) extern void *brt_EFG_printf __asm__("___EFG_printf");
__declspec(dllimport) extern void *brt_EFG_scanf __asm__("___EFG_scanf");
}
