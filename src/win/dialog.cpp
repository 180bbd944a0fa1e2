// The "Set Lines" dialog: its template, built at run time in global memory,
// and its dialog procedure.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include "win/window.h"

namespace brt::win {

namespace {

// A dialog template under construction: a block of movable global memory
// whose first 32-bit word holds the bytes used so far (that word included).
class template_builder {
public:
    // Lays down the header: the length word, 18 bytes of fixed fields and three terminated texts,
    // 28 bytes plus two per character. If the allocation fails, mem_ stays null and the caller
    // learns of it through ok().
    template_builder(DWORD style, short x, short y, short w, short h, const char *menu,
                     const char *cls, const char *title) {
        unsigned strings = static_cast<unsigned>(strlen(menu) + strlen(cls) + strlen(title));
        // The 28 fixed bytes plus 3 for rounding up to a multiple of 4 make 31. With 39 characters
        // in all, 78 + 31 = 109 is cut to 108, which holds the 106 bytes written.
        unsigned size = (strings * 2 + 31) & ~3u;
        mem_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
        if (!mem_) return;
        char *p = lock();
        used_ = 4;
        put32(p, style);
        put32(p, 0);  // extended style
        put16(p, 0);  // item count, raised by every item
        put16(p, static_cast<WORD>(x));
        put16(p, static_cast<WORD>(y));
        put16(p, static_cast<WORD>(w));
        put16(p, static_cast<WORD>(h));
        put_text(p, menu);
        put_text(p, cls);
        put_text(p, title);
        // The block's size leaves the padding that puts the first item on a
        // 32-bit boundary.
        used_ = size;
        store_used(p);
        GlobalUnlock(mem_);
    }
    ~template_builder() {
        if (mem_) GlobalFree(mem_);
    }
    template_builder(const template_builder &) = delete;

    bool ok() const { return mem_ != nullptr; }

    // Grows the block by one item and appends it. A false return leaves the earlier items and the
    // count as they were, because the class and the new size are settled before anything is
    // written.
    bool add_item(const char *cls, const char *text, WORD id, short x, short y, short w, short h,
                  DWORD style) {
        if (!mem_) return false;
        WORD atom = class_atom(cls);
        if (!atom) return false;
        // 18 bytes of fixed fields, 4 for the class, the text with its terminator and 2 for the
        // creation data. "&OK" takes 18 + 4 + 8 + 2 = 32; a four-letter text takes 34, rounded up
        // to 36 so that the next item starts on a 32-bit boundary.
        unsigned need = used_ + 18 + 4 + (static_cast<unsigned>(strlen(text)) + 1) * 2 + 2;
        need = (need + 3) & ~3u;
        HANDLE grown = GlobalReAlloc(mem_, need, GMEM_MOVEABLE | GMEM_ZEROINIT);
        if (!grown) return false;
        mem_ = grown;
        char *p = lock();
        put32(p, style | WS_CHILD | WS_VISIBLE);
        put32(p, 0);
        put16(p, static_cast<WORD>(x));
        put16(p, static_cast<WORD>(y));
        put16(p, static_cast<WORD>(w));
        put16(p, static_cast<WORD>(h));
        put16(p, id);
        put16(p, 0xFFFF);  // a predefined class, by atom
        put16(p, atom);
        put_text(p, text);
        put16(p, 0);  // no creation data
        used_ = (used_ + 3) & ~3u;
        WORD count;
        // The item count lies behind the length word and the two 32-bit style fields.
        memcpy(&count, p + 4 + 8, 2);
        ++count;
        memcpy(p + 4 + 8, &count, 2);
        store_used(p);
        GlobalUnlock(mem_);
        return true;
    }

    // The finished template without its length word; the block stays ours.
    const void *finish() {
        // Must come last and only once: the move drops the length word, so the offsets add_item
        // uses no longer fit. The lock is kept, as the returned pointer is good only until
        // release_lock.
        char *p = lock();
        memmove(p, p + 4, used_ - 4);
        return p;
    }
    void release_lock() { GlobalUnlock(mem_); }

private:
    HANDLE mem_ = nullptr;
    unsigned used_ = 0;

    char *lock() { return static_cast<char *>(GlobalLock(mem_)); }
    void put16(char *p, WORD v) {
        memcpy(p + used_, &v, 2);
        used_ += 2;
    }
    void put32(char *p, DWORD v) {
        memcpy(p + used_, &v, 4);
        used_ += 4;
    }
    // Text in 16-bit characters, each byte widened.
    void put_text(char *p, const char *s) {
        // Without the cast, a byte such as 0xE9 could be sign-extended to 0xFFE9 instead of
        // becoming 0x00E9.
        for (; *s; ++s) put16(p, static_cast<unsigned char>(*s));
        put16(p, 0);
    }
    void store_used(char *p) {
        DWORD u = used_;
        memcpy(p, &u, 4);
    }
    static WORD class_atom(const char *cls) {
        static const struct {
            const char *name;
            WORD atom;
        } classes[] = {{"button", 0x0080}, {"edit", 0x0081}, {"static", 0x0082}, {"listbox", 0x0083}};
        for (const auto &k : classes)
            if (!_stricmp(cls, k.name)) return k.atom;
        return 0;
    }
};

constexpr int count_edit = 10;

}  // namespace

void set_lines() {
    // OK, Cancel and closing all end the dialog with the same result, so a change is told by
    // comparing the value with this copy.
    long before = state.auto_clear;
    {
        template_builder t(0x00C800A0, 22, 25, 150, 60, "", "",
                           "Set Number of Lines Between Auto-Clears");
        // The first failure returns, and the destructor frees the block. The label comes right
        // before the edit field because its mnemonic moves the focus to the next control.
        if (!t.ok() ||
            !t.add_item("static", "&Enter Number of Lines:", 0xFFFF, 4, 10, 50, 24, 0) ||
            !t.add_item("edit", "", count_edit, 55, 14, 68, 12, 0x00830000) ||
            !t.add_item("button", "&OK", IDOK, 30, 38, 36, 12, 0x00030001) ||
            !t.add_item("button", "&Cancel", IDCANCEL, 84, 38, 36, 12, 0x00030000))
            return;
        const void *tmpl = t.finish();
        DialogBoxIndirectParamA(state.instance, tmpl, state.frame, __GetIntervalBox, 0);
        t.release_lock();
    }
    if (state.auto_clear != before) {
        char text[64];
        sprintf(text, "Buffers will be cleared after %ld lines", state.auto_clear);
        MessageBoxA(nullptr, text, "Amount Set", MB_OK);
    }
}

}  // namespace brt::win

using namespace brt::win;

extern "C" BOOL WINAPI __GetIntervalBox(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_INITDIALOG: {
        char text[16];
        sprintf(text, "%ld", state.auto_clear);
        SendDlgItemMessageA(dlg, count_edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text));
        return 1;
    }
    case WM_COMMAND:
        // The low word is the control's id; notifications from the edit field arrive here too and
        // fall to the default.
        switch (wp & 0xFFFF) {
        case IDOK: {
            char text[129];
            GetDlgItemTextA(dlg, count_edit, text, 128);
            text[128] = 0;
            // atol stops at the first character that is not a digit, so "250x" gives 250, and text
            // without a leading number gives 0.
            state.auto_clear = atol(text);
            EndDialog(dlg, 1);
            return 1;
        }
        case IDCANCEL: EndDialog(dlg, 1); return 1;
        default: return 0;
        }
    case WM_CLOSE: EndDialog(dlg, 1); return 1;
    default: return 0;
    }
}
