// Structured exceptions and console control events: the records the
// system passes to an exception handler and the services around them.
#pragma once
#include "win32/types.h"

#define EXCEPTION_NONCONTINUABLE 0x1
#define EXCEPTION_UNWINDING 0x2
#define EXCEPTION_EXIT_UNWIND 0x4
#define EXCEPTION_CONTINUE_EXECUTION (-1)

#define CTRL_C_EVENT 0
#define CTRL_BREAK_EVENT 1

struct EXCEPTION_RECORD {
    DWORD ExceptionCode;
    DWORD ExceptionFlags;
    EXCEPTION_RECORD *ExceptionRecord;
    void *ExceptionAddress;
    DWORD NumberParameters;
    ULONG_PTR ExceptionInformation[15];
};

struct FLOATING_SAVE_AREA {
    DWORD ControlWord;
    DWORD StatusWord;
    DWORD TagWord;
    DWORD ErrorOffset;
    DWORD ErrorSelector;
    DWORD DataOffset;
    DWORD DataSelector;
    BYTE RegisterArea[80];
    DWORD Cr0NpxState;
};

// The i386 context record up to the coprocessor state, which is all the
// library reads or changes.
struct CONTEXT {
    DWORD ContextFlags;
    DWORD Dr0, Dr1, Dr2, Dr3, Dr6, Dr7;
    FLOATING_SAVE_AREA FloatSave;
};

struct EXCEPTION_POINTERS {
    EXCEPTION_RECORD *ExceptionRecord;
    CONTEXT *ContextRecord;
};

typedef LONG(WINAPI *LPTOP_LEVEL_EXCEPTION_FILTER)(EXCEPTION_POINTERS *);
WIN32_IMPORT LPTOP_LEVEL_EXCEPTION_FILTER WINAPI
SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter);
WIN32_IMPORT LONG WINAPI UnhandledExceptionFilter(EXCEPTION_POINTERS *pointers);

typedef BOOL(WINAPI *PHANDLER_ROUTINE)(DWORD event);
WIN32_IMPORT BOOL WINAPI SetConsoleCtrlHandler(PHANDLER_ROUTINE routine, BOOL add);

// Unwinding the exception chain and the stack's guard page.
#define STATUS_STACK_OVERFLOW 0xC00000FD
#define PAGE_GUARD 0x100
WIN32_IMPORT void WINAPI RtlUnwind(void *target_frame, void *target_ip,
                                   EXCEPTION_RECORD *record, void *return_value);
WIN32_IMPORT BOOL WINAPI VirtualProtect(LPVOID address, SIZE_T size, DWORD protect,
                                        DWORD *old_protect);
