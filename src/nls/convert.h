// Conversions between multibyte characters of the current code page and
// 16-bit wide characters, written once over the byte policies. Wide
// characters, and the string pointers of the restartable string forms,
// are reached through byte pointers of the same policy (values.h).
// There are no shift states: no conversion state is ever read.
//
// Each character is converted as the system converts it alone; the
// answers come from conversion_memo.h, which asks the system once per
// character and code page.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include "core/errors.h"
#include "nls/conversion_memo.h"
#include "nls/mbchar.h"
#include "nls/values.h"
#include "string/cpu.h"
#include "win32/win32.h"

namespace brt::nls {

inline constexpr size_t invalid = static_cast<size_t>(-1);
inline constexpr size_t incomplete = static_cast<size_t>(-2);
inline constexpr size_t wide_size = sizeof(wchar_t);

inline bool converts(uint32_t entry) { return (entry & memo::decoded) == memo::decoded; }

// The character at s, of which at most n (>= 1) bytes may be read, into
// w: its byte count, 0 at the NUL, -1 when it is invalid or cut off.
// The answer is the system's for that one character (conversion_memo.h).
template <class A> int decode(ptr_t<A> s, size_t n, wchar_t &w) {
    unsigned b = A::get(s);
    if (!b) {
        w = 0;
        return 0;
    }
    if (is_lead(b)) {
        // A lead byte needs its trail byte within the n bytes.
        if (n < 2) return -1;
        unsigned trail = A::get(s + 1);
        if (!trail) return -1;
        uint32_t e = memo::pair_entry(b, trail);
        if (!converts(e)) return -1;
        w = static_cast<wchar_t>(e);
        return 2;
    }
    uint32_t e = memo::byte_entry(b);
    if (!converts(e)) return -1;
    w = static_cast<wchar_t>(e);
    return 1;
}

// The bytes of w into out: their count (1 or 2), or -1. A character that
// the code page lacks becomes the code page's default character.
inline int encode(wchar_t w, char out[2]) {
    uint32_t e = memo::unit_entry(static_cast<uint16_t>(w));
    int n = static_cast<int>((e >> 16) & 3);
    if (!n) return -1;
    out[0] = static_cast<char>(e);
    out[1] = static_cast<char>(e >> 8);
    return n;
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

// Plain ASCII: from the near string s, while its characters are bytes
// 0x01 to 0x7F (each the unit of the same value, see plain_ascii_decoding),
// at most k of them, stored at d unless d is null, by the processor's
// string kernel. Far strings take the character loop.
inline size_t copy_plain_ascii(char *&source, char *&destination, size_t k) {
    size_t done = str::kernels.widen_ascii(source, destination, k);
    source += done;
    if (destination) destination += done * wide_size;
    return done;
}
inline size_t copy_plain_ascii(str::far_cursor<char> &, str::far_cursor<char> &, size_t) { return 0; }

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
    const bool plain_ascii = memo::plain_ascii_decoding();
    while (counting || n > 0) {
        if (plain_ascii) {
            size_t k = counting ? ~static_cast<size_t>(0) : n;
            ptr_t<A> none = A::null();
            size_t done = copy_plain_ascii(src, counting ? none : dst, k);
            count += done;
            if (!counting) n -= done;
            if (!counting && n == 0) break;
        }
        wchar_t w;
        int length = decode<A>(src, 2, w);
        if (length < 0) return {count, src, false, true};
        if (length == 0) {
            if (!counting) store<wchar_t>(dst, 0);
            return {count, src, true, false};
        }
        if (!counting) {
            store<wchar_t>(dst, w);
            dst = dst + wide_size;
            --n;
        }
        ++count;
        src = src + length;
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

// The wide counterpart of copy_plain_ascii: units 0x0001 to 0x007F from
// the near string s, each stored as its one byte at d unless d is null,
// at most k of them, in pairs read at 4-byte boundaries.
inline size_t copy_plain_ascii_units(char *&source, char *&destination, size_t k) {
    char *s = source, *d = destination;
    size_t done = 0;
    if (done < k && (reinterpret_cast<uintptr_t>(s) & 3)) {
        unsigned w = load<uint16_t>(s);
        if (w - 1 >= 0x7F) return done;
        if (d) *d++ = static_cast<char>(w);
        s += wide_size, ++done;
    }
    // A wide string at an odd address takes the character loop.
    if (!(reinterpret_cast<uintptr_t>(s) & 3)) {
        for (; k - done >= 2; s += 2 * wide_size, done += 2) {
            uint32_t x = load<uint32_t>(s);
            if (((x - 0x00010001u) | x) & 0xFF80FF80u) break;
            if (d) {
                store<uint16_t>(d, static_cast<uint16_t>((x & 0xFF) | (x >> 8)));
                d += 2;
            }
        }
    }
    source = s;
    destination = d;
    return done;
}
inline size_t copy_plain_ascii_units(str::far_cursor<char> &, str::far_cursor<char> &, size_t) { return 0; }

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
    const bool plain_ascii = memo::plain_ascii_encoding();
    while (counting || n > 0) {
        if (plain_ascii) {
            size_t k = counting ? ~static_cast<size_t>(0) : n;
            ptr_t<A> none = A::null();
            size_t done = copy_plain_ascii_units(src, counting ? none : dst, k);
            count += done;
            if (!counting) n -= done;
            if (!counting && n == 0) break;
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
