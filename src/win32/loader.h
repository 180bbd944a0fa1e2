// The module loader as the library's delay-load helper uses it, and the
// delay-import record of the PE format that the linker lays out for each
// DLL loaded on first use.
#pragma once
#include "win32/kernel.h"

WIN32_IMPORT BOOL WINAPI FreeLibrary(HMODULE module);
WIN32_IMPORT HMODULE WINAPI GetModuleHandleA(LPCSTR name);
WIN32_IMPORT LONG WINAPI InterlockedCompareExchange(LONG volatile *target, LONG value,
                                                    LONG comparand);

// One DLL's entry in the delay-import directory. With the attribute bit
// set every address is an RVA (relative to the image base), else a virtual
// address. The name table runs parallel to the address table: entry i
// names the function whose address goes to slot i, either as an RVA of a
// hint word followed by the name or, with the top bit set, as an ordinal.
#define DELAY_ATTRIBUTE_RVA 0x00000001
#define IMAGE_ORDINAL_FLAG32 0x80000000UL
struct IMAGE_DELAYLOAD_DESCRIPTOR {
    DWORD Attributes;
    DWORD DllNameRVA;
    DWORD ModuleHandleRVA;
    DWORD ImportAddressTableRVA;
    DWORD ImportNameTableRVA;
    DWORD BoundImportAddressTableRVA;
    DWORD UnloadInformationTableRVA;
    DWORD TimeDateStamp;
};
