// The two environment arrays and the operations shared by their narrow and
// wide forms.
//
// Each array lives in one heap block: n string pointers, a null pointer,
// then n ownership bytes (1: the library allocated the string and frees or
// reuses it; 0: the string belongs to the program or to the start-up copy).
// An array is the library's own only while it starts at the block the
// library made and its owned pointer points just past its null pointer;
// otherwise a program stored an array of its own (or moved the pointer
// into ours) and the next update copies it into a block of the library's
// own with every byte 0.
#pragma once
#include <ctype.h>
#include <stdlib.h>
#include <string.h>
#include <wctype.h>
#include "heap/heap.h"

namespace brt::env {

extern unsigned char *environ_owned;
extern unsigned char *wenviron_owned;
extern char **environ_block;
extern wchar_t **wenviron_block;

struct narrow {
    using C = char;
    static C **&list() { return environ; }
    static unsigned char *&owned() { return environ_owned; }
    static C **&block() { return environ_block; }
    static unsigned fold(C c) { return static_cast<unsigned>(toupper(static_cast<unsigned char>(c))); }
};

struct wide {
    using C = wchar_t;
    static C **&list() { return _wenviron; }
    static unsigned char *&owned() { return wenviron_owned; }
    static C **&block() { return wenviron_block; }
    static unsigned fold(C c) { return towupper(static_cast<wint_t>(c)); }
};

template <class C> size_t length(const C *s) {
    size_t n = 0;
    while (s[n]) ++n;
    return n;
}

// Length of the name of an entry: up to the first "=" after the first
// character; 0 when there is no such "=".
template <class C> size_t name_length(const C *entry) {
    if (!entry[0]) return 0;
    for (size_t i = 1; entry[i]; ++i)
        if (entry[i] == '=') return i;
    return 0;
}

template <class E> class table {
    using C = typename E::C;

public:
    // Makes sure the array is in a block of the library's own; false when
    // that needs memory that cannot be had (nothing is changed then).
    static bool adopt() {
        C **a = E::list();
        if (!a) return true;
        size_t n = count(a);
        if (is_own(a, n)) return true;
        auto **b = static_cast<C **>(heap::allocate(5 * n + 4));
        if (!b) return false;
        for (size_t i = 0; i <= n; ++i) b[i] = a[i];
        memset(owned_of(b, n), 0, n);
        take(b, owned_of(b, n));
        return true;
    }

    static bool is_own(C **a, size_t n) { return a && a == E::block() && E::owned() == owned_of(a, n); }

    // Makes block b, with its ownership bytes at bytes, the array.
    static void take(C **b, unsigned char *bytes) {
        E::list() = b;
        E::block() = b;
        E::owned() = bytes;
    }

    static size_t count(C *const *a) {
        size_t n = 0;
        if (a)
            while (a[n]) ++n;
        return n;
    }

    // The entry whose name is name[0..len) under the update rule: unit by
    // unit after upper-casing, then "="; -1 when there is none.
    static long find(const C *name, size_t len) {
        C **a = E::list();
        if (!a) return -1;
        for (long i = 0; a[i]; ++i) {
            const C *e = a[i];
            size_t k = 0;
            while (k < len && e[k] && E::fold(e[k]) == E::fold(name[k])) ++k;
            if (k == len && e[len] == '=') return i;
        }
        return -1;
    }

    // Deletes entry i, freeing its string when the library owns it. The
    // block keeps its size.
    static void remove(size_t i) {
        C **a = E::list();
        size_t n = count(a);
        unsigned char *old_bytes = E::owned();
        C *gone = a[i];
        unsigned char gone_owned = old_bytes[i];
        for (size_t k = i; k < n; ++k) a[k] = a[k + 1];
        unsigned char *bytes = owned_of(a, n - 1);
        memmove(bytes, old_bytes, i);
        memmove(bytes + i, old_bytes + i + 1, n - 1 - i);
        E::owned() = bytes;
        if (gone_owned) heap::release(gone);
    }

    // Stores text at entry i with the given ownership, freeing the string
    // it replaces when the library owned that one.
    static void replace(size_t i, C *text, unsigned char own) {
        C **a = E::list();
        unsigned char *bytes = E::owned();
        if (a[i] == text) return;
        if (bytes[i]) heap::release(a[i]);
        a[i] = text;
        bytes[i] = own;
    }

    // Adds text as a new last entry; false (and nothing changed) when the
    // block cannot grow.
    static bool append(C *text, unsigned char own) {
        C **a = E::list();
        size_t n = count(a);
        C **b;
        if (!a) {
            b = static_cast<C **>(heap::allocate(9));
        } else {
            b = static_cast<C **>(heap::reallocate(a, 5 * n + 9));
            if (b) memmove(owned_of(b, n + 1), owned_of(b, n), n);
        }
        if (!b) return false;
        b[n] = text;
        b[n + 1] = nullptr;
        unsigned char *bytes = owned_of(b, n + 1);
        bytes[n] = own;
        take(b, bytes);
        return true;
    }

    // The update by entry: entry is NAME=value, and NAME= alone removes
    // unless it is a copy of an entry with an empty value. The string
    // itself becomes the entry. *kept tells whether it did.
    static int put(C *entry, unsigned char own, bool *kept, bool copying = false) {
        if (kept) *kept = false;
        if (!entry) return -1;
        size_t len = name_length(entry);
        if (!len) return -1;
        bool removal = !copying && !entry[len + 1];
        if (!E::list() && removal) return 0;
        if (!adopt()) return -1;
        long i = find(entry, len);
        if (removal) {
            if (i >= 0) remove(static_cast<size_t>(i));
            return 0;
        }
        if (i >= 0) {
            replace(static_cast<size_t>(i), entry, own);
        } else if (!append(entry, own)) {
            return -1;
        }
        if (kept) *kept = true;
        return 0;
    }

    // The update by name and value; a null value removes.
    static int set(const C *name, const C *value, int overwrite) {
        if (!name || !name[0] || name_length(name)) return -1;
        if (!E::list() && !value) return 0;
        if (!adopt()) return -1;
        size_t len = length(name);
        long i = find(name, len);
        if (!value) {
            if (i >= 0) remove(static_cast<size_t>(i));
            return 0;
        }
        if (i >= 0 && !overwrite) return 0;
        size_t vlen = length(value);
        size_t size = (len + vlen + 2) * sizeof(C);
        C *text;
        if (i >= 0 && E::owned()[i]) {
            text = static_cast<C *>(heap::reallocate(E::list()[i], size));
            if (!text) return -1;
            E::list()[i] = text;  // the old string moved with its contents
        } else {
            text = static_cast<C *>(heap::allocate(size));
            if (!text) return -1;
        }
        for (size_t k = 0; k < len; ++k) text[k] = name[k];
        text[len] = '=';
        for (size_t k = 0; k <= vlen; ++k) text[len + 1 + k] = value[k];
        if (i >= 0) {
            replace(static_cast<size_t>(i), text, 1);
            E::owned()[i] = 1;
        } else if (!append(text, 1)) {
            heap::release(text);
            return -1;
        }
        return 0;
    }

private:
    static unsigned char *owned_of(C **a, size_t n) {
        return reinterpret_cast<unsigned char *>(a + n + 1);
    }
};

// Builds _wenviron from environ when environ exists.
void create_wide();

}  // namespace brt::env
