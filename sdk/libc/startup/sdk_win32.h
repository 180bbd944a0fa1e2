/* The few Win32 functions that the SDK's static library calls, declared
 * from the documented API (programs may include <windows.h>, the library
 * does not). */
#ifndef SDK_WIN32_H
#define SDK_WIN32_H

#define SDK_WINAPI __attribute__((stdcall))
#define SDK_PAGE_EXECUTE_READWRITE 0x40

__declspec(dllimport) int SDK_WINAPI VirtualProtect(void *address, unsigned long size,
                                                    unsigned long protect, unsigned long *old_protect);

#endif
