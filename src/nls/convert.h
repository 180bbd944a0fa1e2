// Conversions between multibyte characters of the current code page and
// 16-bit wide characters, written once over the byte policies. Wide
// characters, and the string pointers of the restartable string forms,
// are reached through byte pointers of the same policy (values.h).
// There are no shift states: no conversion state is ever read.
#pragma once
#include <stddef.h>
#include "core/errors.h"
#include "nls/mbchar.h"
#include "nls/values.h"
#include "win32/win32.h"

namespace brt::nls {

inline constexpr size_t invalid = static_cast<size_t>(-1);
inline constexpr size_t incomplete = static_cast<size_t>(-2);
inline constexpr size_t wide_size = sizeof(wchar_t);

// The character at s, of which at most n (>= 1) bytes may be read, into
// w: its byte count, 0 at the NUL, -1 when it is invalid or cut off.
template <class A> int decode(ptr_t<A> s, size_t n, wchar_t &w) {
    char text[2] = {static_cast<char>(A::get(s)), 0};
    if (!text[0]) {
        w = 0;
        return 0;
    }
    int length = 1;
    if (is_lead(static_cast<unsigned char>(text[0]))) {
        // A lead byte needs its trail byte within the n bytes.
        if (n < 2) return -1;
        text[1] = static_cast<char>(A::get(s + 1));
        if (!text[1]) return -1;
        length = 2;
    }
    if (MultiByteToWideChar(static_cast<UINT>(current_codepage), MB_ERR_INVALID_CHARS, text, length, &w, 1) != 1)
        return -1;
    return length;
}

// The bytes of w into out: their count (1 or 2), or -1. A character that
// the code page lacks becomes the code page's default character.
inline int encode(wchar_t w, char out[2]) {
    int n = WideCharToMultiByte(static_cast<UINT>(current_codepage), WC_COMPOSITECHECK, &w, 1, out, 2, nullptr, nullptr);
    return n > 0 ? n : -1;
}

// mbtowc
template <class A> int to_wide(ptr_t<A> pwc, ptr_t<A> s, size_t n) {
    if (A::is_null(s)) return 0;
    if (n == 0) return -1;
    wchar_t w;
    int length = decode<A>(s, n, w);
    if (length >= 0 && !A::is_null(pwc)) store<wchar_t>(pwc, w);
    return length;
}

// wctomb
template <class A> int to_multibyte(ptr_t<A> s, wchar_t w) {
    if (A::is_null(s)) return 0;
    char text[2];
    int length = encode(w, text);
    for (int i = 0; i < length; ++i) A::put(s + i, static_cast<unsigned char>(text[i]));
    return length;
}

// mbrtowc without the store: -2 for a lead byte cut off by n, -1 with
// EILSEQ for an invalid character.
template <class A> size_t decode_restartable(ptr_t<A> s, size_t n, wchar_t &w) {
    if (n == 0) return incomplete;
    int length = decode<A>(s, n, w);
    if (length >= 0) return static_cast<size_t>(length);
    if (n < 2 && is_lead(A::get(s))) return incomplete;
    set_errno(EILSEQ);
    return invalid;
}

// mbrtowc
template <class A> size_t to_wide_restartable(ptr_t<A> pwc, ptr_t<A> s, size_t n) {
    if (A::is_null(s)) return 0;
    wchar_t w;
    size_t length = decode_restartable<A>(s, n, w);
    if (length < incomplete && !A::is_null(pwc)) store<wchar_t>(pwc, w);
    return length;
}

// wcrtomb without the store: the byte count, or -1 with EILSEQ.
inline size_t encode_restartable(wchar_t w, char out[2]) {
    int length = encode(w, out);
    if (length < 0) {
        set_errno(EILSEQ);
        return invalid;
    }
    return length ? static_cast<size_t>(length) : 1;
}

// wcrtomb
template <class A> size_t to_multibyte_restartable(ptr_t<A> s, wchar_t w) {
    if (A::is_null(s)) return 0;
    char text[2];
    size_t length = encode_restartable(w, text);
    if (length == invalid) return invalid;
    for (size_t i = 0; i < length; ++i) A::put(s + i, static_cast<unsigned char>(text[i]));
    return length;
}

// mbstowcs: with no destination the characters are counted (and
// checked); else at most n are stored, and the wide NUL when there is
// room for it. The count leaves the NUL out.
template <class A> size_t to_wide_string(ptr_t<A> dst, ptr_t<A> src, size_t n) {
    if (A::is_null(src)) {
        set_errno(EINVAL);
        return invalid;
    }
    size_t count = 0;
    wchar_t w;
    if (A::is_null(dst)) {
        for (int length; (length = decode<A>(src, 2, w)) != 0; src = src + length, ++count)
            if (length < 0) return invalid;
        return count;
    }
    for (; n > 0; --n, ++count, dst = dst + wide_size) {
        int length = decode<A>(src, 2, w);
        if (length < 0) return invalid;
        store<wchar_t>(dst, w);
        if (length == 0) break;
        src = src + length;
    }
    return count;
}

// wcstombs: with no destination the bytes are counted; else no more
// than n bytes are stored, a character that does not fit whole ends the
// conversion, and the NUL is stored when there is room for it. The count
// leaves the NUL out.
template <class A> size_t to_multibyte_string(ptr_t<A> dst, ptr_t<A> src, size_t n) {
    if (A::is_null(src)) {
        set_errno(EINVAL);
        return invalid;
    }
    size_t count = 0;
    char text[2];
    const bool counting = A::is_null(dst);
    for (; counting || n > 0; src = src + wide_size) {
        wchar_t w = load<wchar_t>(src);
        if (!w) {
            if (!counting) A::put(dst, 0);
            break;
        }
        int length = encode(w, text);
        if (length < 0) return invalid;
        if (!counting) {
            if (static_cast<size_t>(length) > n) break;
            for (int i = 0; i < length; ++i) A::put(dst + i, static_cast<unsigned char>(text[i]));
            dst = dst + length;
            n -= static_cast<size_t>(length);
        }
        count += static_cast<size_t>(length);
    }
    return count;
}

// mbsrtowcs: *slot is the source; afterwards it is null when the NUL was
// reached and else the first byte not converted (not changed when only
// counting). As in mbstowcs, at most n wide characters are stored, the
// NUL among them when there is room for it, and the count leaves it out.
template <class A> size_t to_wide_string_restartable(ptr_t<A> dst, ptr_t<A> slot, size_t n) {
    ptr_t<A> s = A::is_null(slot) ? A::null() : load_pointer(slot);
    if (A::is_null(s)) {
        set_errno(EINVAL);
        return invalid;
    }
    size_t count = 0;
    wchar_t w;
    if (A::is_null(dst)) {
        for (size_t length; (length = decode_restartable<A>(s, 2, w)) != 0; s = s + length, ++count)
            if (length >= incomplete) return invalid;
        return count;
    }
    for (; n > 0; --n, ++count, dst = dst + wide_size) {
        size_t length = decode_restartable<A>(s, 2, w);
        if (length >= incomplete) return invalid;
        if (length == 0) {
            store<wchar_t>(dst, 0);
            store_pointer(slot, A::null());
            return count;
        }
        store<wchar_t>(dst, w);
        s = s + length;
    }
    store_pointer(slot, s);
    return count;
}

// wcsrtombs: as mbsrtowcs, the other way, in at most n bytes; a
// character that does not fit whole ends the conversion.
template <class A> size_t to_multibyte_string_restartable(ptr_t<A> dst, ptr_t<A> slot, size_t n) {
    ptr_t<A> s = A::is_null(slot) ? A::null() : load_pointer(slot);
    if (A::is_null(s)) {
        set_errno(EINVAL);
        return invalid;
    }
    size_t count = 0;
    char text[2];
    const bool counting = A::is_null(dst);
    for (; counting || n > 0; s = s + wide_size) {
        wchar_t w = load<wchar_t>(s);
        if (!w) {
            if (!counting) {
                A::put(dst, 0);
                store_pointer(slot, A::null());
            }
            return count;
        }
        size_t length = encode_restartable(w, text);
        if (length == invalid) return invalid;
        if (!counting) {
            if (length > n) break;
            for (size_t i = 0; i < length; ++i) A::put(dst + i, static_cast<unsigned char>(text[i]));
            dst = dst + length;
            n -= length;
        }
        count += length;
    }
    store_pointer(slot, s);
    return count;
}

}  // namespace brt::nls
