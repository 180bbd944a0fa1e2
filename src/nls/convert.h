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

// Up to this many characters go to the system in one call.
inline constexpr size_t run_size = 64;

template <class A> struct decoded_run {
    size_t chars;     // characters converted into the buffer
    ptr_t<A> next;    // the byte after them
    bool at_end;      // next is the NUL
    bool failed;      // next is an invalid or cut-off character
};

// Converts up to max (1 to run_size) characters from s into out, the
// whole run in one system call where that gives one wide character for
// each character, else one character at a time, to the same result as
// decode on each character in turn.
template <class A> decoded_run<A> decode_run(ptr_t<A> s, size_t max, wchar_t *out) {
    char text[2 * run_size];
    size_t used = 0, chars = 0;
    ptr_t<A> p = s;
    bool at_end = false, cut = false;
    for (; chars < max; ++chars) {
        unsigned b = A::get(p);
        if (!b) {
            at_end = true;
            break;
        }
        size_t length = 1;
        if (is_lead(b)) {
            unsigned trail = A::get(p + 1);
            if (!trail) {
                cut = true;
                break;
            }
            text[used + 1] = static_cast<char>(trail);
            length = 2;
        }
        text[used] = static_cast<char>(b);
        used += length;
        p = p + length;
    }
    if (chars && MultiByteToWideChar(static_cast<UINT>(current_codepage), MB_ERR_INVALID_CHARS, text,
                                     static_cast<int>(used), out, static_cast<int>(chars)) == static_cast<int>(chars)) {
        // A surrogate pair would be two characters' worth from one.
        bool single_units = true;
        for (size_t i = 0; i < chars; ++i) single_units &= (out[i] & 0xF800) != 0xD800;
        if (single_units) return {chars, p, at_end, cut};
    }
    p = s;
    for (size_t i = 0; i < chars; ++i) {
        int length = decode<A>(p, 2, out[i]);
        if (length < 0) return {i, p, false, true};
        p = p + length;
    }
    return {chars, p, at_end, cut};
}

// The characters of src as wide characters: with a null dst only
// counted (and checked), else at most n stored, and the wide NUL after
// them when the NUL was reached with room left. count leaves the NUL out;
// next is the first byte not converted.
template <class A> struct decoded_string {
    size_t count;
    ptr_t<A> next;
    bool at_end;
    bool failed;
};

template <class A> decoded_string<A> decode_string(ptr_t<A> dst, ptr_t<A> src, size_t n) {
    const bool counting = A::is_null(dst);
    size_t count = 0;
    wchar_t wide[run_size];
    while (counting || n > 0) {
        decoded_run<A> run = decode_run<A>(src, counting || n > run_size ? run_size : n, wide);
        if (!counting) {
            for (size_t i = 0; i < run.chars; ++i, dst = dst + wide_size) store<wchar_t>(dst, wide[i]);
            n -= run.chars;
        }
        count += run.chars;
        src = run.next;
        if (run.failed) return {count, src, false, true};
        if (run.at_end) {
            if (!counting && n > 0) store<wchar_t>(dst, 0);
            return {count, src, true, false};
        }
    }
    return {count, src, false, false};
}

// mbstowcs.
template <class A> size_t to_wide_string(ptr_t<A> dst, ptr_t<A> src, size_t n) {
    if (A::is_null(src)) {
        set_errno(EINVAL);
        return invalid;
    }
    decoded_string<A> done = decode_string<A>(dst, src, n);
    return done.failed ? invalid : done.count;
}

// Wide characters that may combine with the one before them (nonspacing
// marks, Hangul jamo, surrogates): converted on their own, so that no
// composition happens that converting them one at a time would not do.
inline bool may_combine(unsigned w) {
    return (w >= 0x0300 && w < 0x2000) || (w >= 0x20D0 && w < 0x2100) || w == 0x3099 || w == 0x309A ||
           (w >= 0xFE20 && w < 0xFE30) || (w & 0xF800) == 0xD800;
}

// The wide characters from s, up to max (1 to run_size) of them, stopping
// before the NUL and before any that may combine, converted in one call
// into out: their number (0 when there is no such run), and their bytes'
// count in bytes. Each gives the bytes that encode gives it; with nothing
// in the run to compose, the composition check is left out (it is slow).
// Code pages that refuse the check make encode fail on every character:
// the first character is tried through encode, so such a run is never
// taken.
template <class A> size_t encode_run(ptr_t<A> s, size_t max, char (&out)[2 * run_size], size_t &bytes) {
    wchar_t wide[run_size];
    size_t chars = 0;
    for (; chars < max; ++chars) {
        wchar_t w = load<wchar_t>(s + chars * wide_size);
        if (!w || may_combine(w)) break;
        wide[chars] = w;
    }
    char first[2];
    if (!chars || encode(wide[0], first) < 0) return 0;
    int n = WideCharToMultiByte(static_cast<UINT>(current_codepage), 0, wide, static_cast<int>(chars), out, sizeof out,
                                nullptr, nullptr);
    if (n <= 0) return 0;
    bytes = static_cast<size_t>(n);
    return chars;
}

template <class A> struct encoded_string {
    size_t count;   // bytes stored (or counted)
    ptr_t<A> next;  // the first wide character not converted
    bool at_end;    // the conversion reached the NUL
    bool failed;    // next does not convert
};

// The common part of wcstombs and wcsrtombs: with no destination the
// bytes are counted; else no more than n bytes are stored, a character
// that does not fit whole ends the conversion, and the NUL is stored when
// there is room for it.
template <class A> encoded_string<A> encode_string(ptr_t<A> dst, ptr_t<A> src, size_t n) {
    const bool counting = A::is_null(dst);
    size_t count = 0;
    char run[2 * run_size];
    bool whole_runs = true;
    while (counting || n > 0) {
        size_t bytes = 0;
        // Every character takes at least one byte: no more than n of them
        // are read when storing.
        size_t max = counting || n > run_size ? run_size : n;
        if (size_t chars = whole_runs ? encode_run<A>(src, max, run, bytes) : 0) {
            if (counting || bytes <= n) {
                if (!counting) {
                    for (size_t i = 0; i < bytes; ++i) A::put(dst + i, static_cast<unsigned char>(run[i]));
                    dst = dst + bytes;
                    n -= bytes;
                }
                count += bytes;
                src = src + chars * wide_size;
                continue;
            }
            // The room ends within this run: one character at a time from
            // here on.
            whole_runs = false;
        }
        wchar_t w = load<wchar_t>(src);
        if (!w) {
            if (!counting) A::put(dst, 0);
            return {count, src, true, false};
        }
        char text[2];
        int length = encode(w, text);
        if (length < 0) return {count, src, false, true};
        if (!counting) {
            if (static_cast<size_t>(length) > n) break;
            for (int i = 0; i < length; ++i) A::put(dst + i, static_cast<unsigned char>(text[i]));
            dst = dst + length;
            n -= static_cast<size_t>(length);
        }
        count += static_cast<size_t>(length);
        src = src + wide_size;
    }
    return {count, src, false, false};
}

// wcstombs; the count leaves the NUL out.
template <class A> size_t to_multibyte_string(ptr_t<A> dst, ptr_t<A> src, size_t n) {
    if (A::is_null(src)) {
        set_errno(EINVAL);
        return invalid;
    }
    encoded_string<A> done = encode_string<A>(dst, src, n);
    return done.failed ? invalid : done.count;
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
    decoded_string<A> done = decode_string<A>(dst, s, n);
    if (done.failed) {
        set_errno(EILSEQ);
        return invalid;
    }
    if (!A::is_null(dst)) store_pointer(slot, done.at_end ? A::null() : done.next);
    return done.count;
}

// wcsrtombs: as mbsrtowcs, the other way, in at most n bytes; a
// character that does not fit whole ends the conversion.
template <class A> size_t to_multibyte_string_restartable(ptr_t<A> dst, ptr_t<A> slot, size_t n) {
    ptr_t<A> s = A::is_null(slot) ? A::null() : load_pointer(slot);
    if (A::is_null(s)) {
        set_errno(EINVAL);
        return invalid;
    }
    encoded_string<A> done = encode_string<A>(dst, s, n);
    if (done.failed) {
        set_errno(EILSEQ);
        return invalid;
    }
    if (!A::is_null(dst)) store_pointer(slot, done.at_end ? A::null() : done.next);
    return done.count;
}

}  // namespace brt::nls
