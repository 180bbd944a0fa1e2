// __assert and __wassert: a task-modal message box, then abort.
#include <assert.h>
#include <stdlib.h>
#include "win32/win32.h"

namespace {

// Appends text to a bounded buffer of capacity cap (terminator included);
// what does not fit is cut.
template <typename Char>
struct bounded_text {
    Char *buf;
    unsigned cap;
    unsigned len = 0;

    void put(const char *s) {
        while (*s && len + 1 < cap) buf[len++] = static_cast<unsigned char>(*s++);
        buf[len] = 0;
    }
    void put_decimal(int value) {
        char digits[12];
        int i = 0;
        unsigned v = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
        do digits[i++] = static_cast<char>('0' + v % 10);
        while (v /= 10);
        if (value < 0) digits[i++] = '-';
        char text[13];
        int j = 0;
        while (i) text[j++] = digits[--i];
        text[j] = 0;
        put(text);
    }
};

// "%hs, file %hs, line %d\n"
template <typename Char>
void format_assertion(bounded_text<Char> &t, const char *expr, const char *file, int line) {
    t.put(expr);
    t.put(", file ");
    t.put(file);
    t.put(", line ");
    t.put_decimal(line);
    t.put("\n");
}

}  // namespace

extern "C" {

void __assert(int value, const char *expr, const char *file, int line) {
    if (value) return;
    char text[52];
    bounded_text<char> t{text, sizeof text};
    format_assertion(t, expr, file, line);
    MessageBoxA(nullptr, text, "Assertion Failed!", MB_TASKMODAL | MB_OK);
    abort();
}

void __wassert(int value, const char *expr, const char *file, int line) {
    if (value) return;
    wchar_t text[50];
    bounded_text<wchar_t> t{text, 50};
    format_assertion(t, expr, file, line);
    MessageBoxW(nullptr, text, L"Assertion Failed!", MB_TASKMODAL | MB_OK);
    abort();
}

}
