// The library's exception handler: processor faults and coprocessor
// exceptions become signals, and a fault no handler takes is reported to
// the user before the system ends the program.
#include <signal.h>
#include <stdio.h>
#include "core/exit.h"
#include "core/signals_hooks.h"
#include "core/thread_data.h"
#include "signals/signal_table.h"
#include "win32/loader.h"
#include "win32/win32.h"

namespace brt::signals {

namespace {

struct registration {
    registration *next;
    void *handler;
};

constexpr int continue_execution = 0;
constexpr int continue_search = 1;

registration *chain_head() {
    registration *r;
    __asm__ volatile("movl %%fs:0, %0" : "=r"(r));
    return r;
}

void set_chain_head(registration *r) { __asm__ volatile("movl %0, %%fs:0" : : "r"(r) : "memory"); }

void mask_coprocessor() {
    unsigned short cw;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    cw |= 0x3F;
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(cw));
}

bool console_output_available() {
    HANDLE h = CreateFileA("conout$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    CloseHandle(h);
    return true;
}

bool show_in_box(const char *report) {
    HMODULE user = LoadLibraryA("user32.dll");
    if (!user) return false;
    auto box = reinterpret_cast<message_box_ex_routine>(GetProcAddress(user, "MessageBoxExA"));
    if (!box) return false;
    char caption[19 + 261] = "Application Error: ";
    DWORD n = GetModuleFileNameA(nullptr, caption + 19, 261);
    caption[19 + (n < 261 ? n : 260)] = 0;
    char text[256 + 44];
    _bprintf(text, sizeof text, "%s\n\nClick on OK to terminate the application", report);
    // No box without a display or a desktop: the report goes to standard
    // error then.
    return box(nullptr, text, caption, MB_ICONSTOP | MB_TASKMODAL, 0) > 0;
}

// Whether the calling thread has an active window. user32 is loaded on
// first use, and a thread can have a window only once it is in the
// process: asking through its module handle does not load it for a
// program that never showed one, and stays within the few kilobytes of
// stack that a stack overflow leaves.
bool thread_has_active_window() {
    HMODULE user = GetModuleHandleA("user32.dll");
    if (!user) return false;
    auto active = reinterpret_cast<active_window_routine>(GetProcAddress(user, "GetActiveWindow"));
    return active && active() != nullptr;
}

// `active_window`: whether the faulting thread has one (asked there).
void show_report(const char *report, bool active_window) {
    if ((active_window || !console_output_available()) && show_in_box(report)) return;
    exiting::write_error_output(report);
}

void show_report(const char *report) { show_report(report, thread_has_active_window()); }

// The coprocessor exceptions: the report and the floating-point code, or
// false when the exception is not one of them.
bool coprocessor_fault(const EXCEPTION_RECORD *rec, const CONTEXT *ctx, const char **text,
                       int *code) {
    const FLOATING_SAVE_AREA &fp = ctx->FloatSave;
    switch (rec->ExceptionCode) {
    case 0xC000008D:
        *text = "The instruction at 0x%08lx caused a denormal operand floating point\nexception.\n";
        *code = FPE_DENORMAL;
        return true;
    case 0xC000008E:
        *text = "The instruction at 0x%08lx caused a division by zero floating point\nexception.\n";
        *code = FPE_ZERODIVIDE;
        return true;
    case 0xC000008F:
        *text = "The instruction at 0x%08lx caused an inexact value floating point\nexception.\n";
        *code = FPE_INEXACT;
        return true;
    case 0xC0000090: {
        *text = "The instruction at 0x%08lx caused an invalid operation floating point\n"
                "exception.\n";
        const unsigned char *op = reinterpret_cast<const unsigned char *>(fp.ErrorOffset);
        unsigned char b0 = op ? op[0] : 0, b1 = op ? op[1] : 0;
        unsigned reg_bits = (b1 >> 4) & 3;
        if (b0 == 0xD9 && b1 == 0xFA) *code = FPE_SQRTNEG;
        else if (b0 == 0xD9 && b1 == 0xF1) *code = FPE_LOGERR;
        else if ((b0 == 0xDB || b0 == 0xDF) && reg_bits == 1) *code = FPE_IOVERFLOW;
        else *code = FPE_INVALID;
        if (op && !(b0 & 1) && reg_bits == 3) {
            unsigned top = (fp.StatusWord >> 11) & 7;
            if ((fp.TagWord >> (2 * top)) & 1) *code = FPE_ZERODIVIDE;
        }
        return true;
    }
    case 0xC0000091:
        *text = "The instruction at 0x%08lx caused an overflow floating point exception.\n";
        *code = FPE_OVERFLOW;
        return true;
    case 0xC0000092:
        if (fp.StatusWord & 0x200) {
            *text = "The instruction at 0x%08lx caused a stack overflow floating point\n"
                    "exception.\n";
            *code = FPE_STACKOVERFLOW;
        } else {
            *text = "The instruction at 0x%08lx caused a stack underflow floating point\n"
                    "exception.\n";
            *code = FPE_STACKUNDERFLOW;
        }
        return true;
    case 0xC0000093:
        *text = "The instruction at 0x%08lx caused an underflow floating point exception.\n";
        *code = FPE_UNDERFLOW;
        return true;
    }
    return false;
}

void report_fault(const EXCEPTION_RECORD *rec, bool active_window) {
    char text[256];
    unsigned long at = reinterpret_cast<unsigned long>(rec->ExceptionAddress);
    switch (rec->ExceptionCode) {
    case 0xC0000005:
        _bprintf(text, sizeof text,
                 "The instruction at 0x%08lx referenced memory at 0x%08lx.\nThe memory could not "
                 "be %s.",
                 at, static_cast<unsigned long>(rec->ExceptionInformation[1]),
                 rec->ExceptionInformation[0] ? "written" : "read from");
        break;
    case 0xC000001D:
        _bprintf(text, sizeof text, "An illegal instruction was executed at address 0x%08lx.", at);
        break;
    case 0xC0000094:
        _bprintf(text, sizeof text,
                 "An integer divide by zero was encountered at address 0x%08lx.", at);
        break;
    case 0xC0000096:
        _bprintf(text, sizeof text,
                 "An privileged instruction was executed at address 0x%08lx.", at);
        break;
    case 0xC00000FD:
        _bprintf(text, sizeof text, "A stack overflow was encountered at address 0x%08lx", at);
        break;
    default:
        _bprintf(text, sizeof text,
                 "The program encountered exception 0x%08lx at address 0x%08lx and\ncannot "
                 "continue.\n",
                 static_cast<unsigned long>(rec->ExceptionCode), at);
    }
    show_report(text, active_window);
}

// After a stack overflow a few kilobytes of stack are left, far too few
// for a message box: the report is made on a thread of its own while the
// faulting thread waits.
struct stack_overflow_report {
    const EXCEPTION_RECORD *rec;
    bool active_window;
};

DWORD WINAPI report_on_fresh_stack(LPVOID param) {
    auto *job = static_cast<stack_overflow_report *>(param);
    report_fault(job->rec, job->active_window);
    return 0;
}

void report_stack_overflow(const EXCEPTION_RECORD *rec) {
    stack_overflow_report job = {rec, thread_has_active_window()};
    HANDLE t = CreateThread(nullptr, 0, report_on_fresh_stack, &job, 0, nullptr);
    if (t) {
        WaitForSingleObject(t, INFINITE);
        CloseHandle(t);
        return;
    }
    // No thread: the report built by hand, with what stack there is.
    char text[] = "A stack overflow was encountered at address 0x00000000";
    unsigned long at = reinterpret_cast<unsigned long>(rec->ExceptionAddress);
    for (char *digit = text + sizeof text - 2; at; at >>= 4) *digit-- = "0123456789abcdef"[at & 15];
    exiting::write_error_output(text);
}

extern "C" int __cdecl exception_handler(EXCEPTION_RECORD *rec, void *frame, CONTEXT *ctx, void *) {
    LPTOP_LEVEL_EXCEPTION_FILTER top = SetUnhandledExceptionFilter(nullptr);
    SetUnhandledExceptionFilter(top);
    // A last-chance filter of the program's own is asked first. Only its
    // answer to continue execution resumes the program here; when it lets
    // the search go on, the fault goes to the signals as usual (resuming
    // would run the faulting instruction again, for ever).
    if (top) {
        EXCEPTION_POINTERS pointers = {rec, ctx};
        if (UnhandledExceptionFilter(&pointers) == EXCEPTION_CONTINUE_EXECUTION)
            return continue_execution;
    }
    if (!frame ||
        (rec->ExceptionFlags & (EXCEPTION_NONCONTINUABLE | EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND)))
        return continue_search;

    const char *fp_text;
    int fp_code;
    if (coprocessor_fault(rec, ctx, &fp_text, &fp_code)) {
        __asm__ volatile("fnclex");
        if (__sigfpe_handler(fp_code) == -1) {
            // The message box's own floating-point work must not trap now.
            mask_coprocessor();
            char text[256];
            _bprintf(text, sizeof text, fp_text,
                     reinterpret_cast<unsigned long>(rec->ExceptionAddress));
            show_report(text);
            return continue_search;
        }
        ctx->FloatSave.StatusWord &= ~DWORD(0x80FF);
        return continue_execution;
    }

    if (raise_hook) {
        for (int sig = 1; sig <= _SIGMAX; ++sig) {
            __sig_func h = match_hook(sig, rec->ExceptionCode);
            if (!h) continue;
            if (!is_routine(h)) break;
            raise_hook(sig);
            return continue_execution;
        }
    }
    if (rec->ExceptionCode == STATUS_STACK_OVERFLOW) report_stack_overflow(rec);
    else report_fault(rec, thread_has_active_window());
    return continue_search;
}

void install_for_thread(void *record) { __NewExceptionHandler(record); }
void remove_for_thread() { __DoneExceptionHandler(); }

}  // namespace

void install_fault_hooks() {
    install_fault_handler = install_for_thread;
    remove_fault_handler = remove_for_thread;
}

}  // namespace brt::signals

using namespace brt;

extern "C" {

void __NewExceptionHandler(void *record) {
    auto *r = static_cast<signals::registration *>(record);
    r->handler = reinterpret_cast<void *>(signals::exception_handler);
    r->next = signals::chain_head();
    signals::set_chain_head(r);
    current_thread()->exception_registration = r;
}

void __DoneExceptionHandler(void) {
    thread_data *t = current_thread();
    auto *r = static_cast<signals::registration *>(t->exception_registration);
    if (!r) return;
    signals::set_chain_head(r->next);
    t->exception_registration = nullptr;
}

}
