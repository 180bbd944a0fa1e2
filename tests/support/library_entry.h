// The entry point of the loaded brimrt.dll, found through its PE header,
// for tests that call it with attach and detach reasons themselves.
#pragma once
#include <windows.h>

using brt_entry_point = BOOL(WINAPI *)(HINSTANCE, DWORD, LPVOID);

inline brt_entry_point library_entry() {
    HMODULE lib = GetModuleHandleA("brimrt.dll");
    auto *dos = reinterpret_cast<IMAGE_DOS_HEADER *>(lib);
    auto *nt = reinterpret_cast<IMAGE_NT_HEADERS *>(reinterpret_cast<char *>(lib) + dos->e_lfanew);
    return reinterpret_cast<brt_entry_point>(reinterpret_cast<char *>(lib) +
                                             nt->OptionalHeader.AddressOfEntryPoint);
}
