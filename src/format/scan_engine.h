// The formatted input engine: one template over the character width of the
// format (char for the narrow engine, wchar_t for the wide one) and over
// the source the characters come from. Every scanf-family front-end builds
// a source on its stack and runs the engine over it.
//
// A source has `int get()` (the next character, 0 to 255 or a 16-bit
// unit, or -1 at the end of the input) and `void unget(int c)` (takes back
// the one character that ended an item).
#pragma once
#include <fptext.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdlib.h>
#include "format/integer_parse.h"
#include "nls/mbcs.h"
#include "string/chartype.h"
#include "string/far_access.h"

namespace brt::format {

enum : unsigned {
    SCAN_ASSIGN = 0x01,       // store the item (cleared by *)
    SCAN_EOF = 0x02,          // the input has ended
    SCAN_FAR = 0x04,          // F: the target is a far pointer (two slots)
    SCAN_NEAR = 0x08,         // N
    SCAN_SHORT = 0x10,        // h
    SCAN_LONG = 0x20,         // l or w; also C and S
    SCAN_LONG_DOUBLE = 0x40,  // L
};

// The width of an integer target where the flags do not tell it: hh (a
// char) and ll, j and I64 (64 bits). h keeps SCAN_SHORT; z, t and I32
// name the plain 32 bits.
enum class scan_size : char { plain, byte, quad };

// The longest floating text collected, with its NUL.
constexpr int FLOAT_TEXT = 80;

inline bool scan_space(int c) { return c >= 0 && (chartype::wide_classes(static_cast<unsigned>(c)) & chartype::SPACE); }
inline bool scan_digit(int c) { return static_cast<unsigned>(c - '0') <= 9; }
// 0-15 for the hexadecimal digits, 16 for anything else.
inline unsigned hex_value(int c) {
    if (static_cast<unsigned>(c - '0') <= 9) return static_cast<unsigned>(c - '0');
    unsigned l = static_cast<unsigned>(c | 0x20) - 'a';
    return (c <= 0xFF && l < 6) ? l + 10 : 16;
}

// Sources over strings: at the terminating unit they report the end and
// stay where they are.
template <typename Char>
struct string_source {
    const Char *cur;
    int get() {
        unsigned c = text_unit(*cur);
        if (c == 0) return -1;
        ++cur;
        return static_cast<int>(c);
    }
    void unget(int) { --cur; }
};

// A source reached through two routines, for streams and the console.
struct routine_source {
    int (*get_routine)(void *source);
    void (*unget_routine)(int c, void *source);
    void *source;
    int get() { return get_routine(source); }
    void unget(int c) { unget_routine(c, source); }
};

// Where a conversion stores: a near pointer, or a far one reached through
// its selector. Null when the item is not assigned.
struct scan_target {
    char *p;
    uint16_t sel;
    bool far;

    template <unsigned N>
    void put(const void *v) {
        if (!far) {
            __builtin_memcpy(p, v, N);
        } else {
            str::far::copy(reinterpret_cast<uint32_t>(p), sel, reinterpret_cast<uint32_t>(v),
                           str::far::data_selector(), N);
        }
        p += N;
    }
    void put8(unsigned v) {
        if (!far) {
            *p++ = static_cast<char>(v);
            return;
        }
        unsigned char b = static_cast<unsigned char>(v);
        put<1>(&b);
    }
    void put16(unsigned v) {
        uint16_t w = static_cast<uint16_t>(v);
        put<2>(&w);
    }
    void put32(uint32_t v) { put<4>(&v); }
    void put64(uint64_t v) { put<8>(&v); }
};

template <typename Char, typename Source>
class scanner {
public:
    scanner(Source src, va_list args) : src_(src), args_(args) {}

    int run(const Char *fmt);

private:
    Source src_;
    va_list args_;
    int width_ = -1;
    unsigned flags_ = 0;
    scan_size size_ = scan_size::plain;

    static constexpr bool wide = sizeof(Char) == 2;

    int get() {
        int c = src_.get();
        if (c < 0) {
            flags_ |= SCAN_EOF;
            return -1;
        }
        return c;
    }
    // A read within the item's width: -1 once the width is used up.
    int get_limited() {
        if (width_ == 0) return -1;
        if (width_ > 0) --width_;
        return get();
    }
    void unget(int c) { src_.unget(c); }
    bool at_end() const { return flags_ & SCAN_EOF; }
    bool assigning() const { return flags_ & SCAN_ASSIGN; }

    // Reads past spaces, counting them; the first other character or -1.
    int skip_spaces(int &count) {
        int c;
        while (scan_space(c = get())) ++count;
        return c;
    }
    // The first character of an item takes one unit of the width; a width
    // of 0 gives it back and fails the item.
    bool take_first(int c) {
        if (width_ == 0) {
            unget(c);
            return false;
        }
        if (width_ > 0) --width_;
        return true;
    }

    scan_target target() {
        scan_target t{nullptr, 0, false};
        if (!assigning()) return t;
        t.p = va_arg(args_, char *);
        if (flags_ & SCAN_FAR) {
            t.sel = static_cast<uint16_t>(va_arg(args_, unsigned));
            t.far = true;
        }
        return t;
    }

    const Char *parse_spec(const Char *fmt);
    void store_count(int consumed) {
        scan_target t = target();
        if (!t.p && !t.far) return;
        store_integer(t, static_cast<uint64_t>(static_cast<uint32_t>(consumed)));
    }
    // An integer at the target's width: 8, 16, 32 or 64 bits.
    void store_integer(scan_target &t, uint64_t v) {
        if (size_ == scan_size::quad) t.put64(v);
        else if (size_ == scan_size::byte) t.put8(static_cast<unsigned>(v));
        else if (flags_ & SCAN_SHORT) t.put16(static_cast<unsigned>(v));
        else t.put32(static_cast<uint32_t>(v));
    }

    int scan_integer(unsigned base, bool is_signed);
    template <typename U> int integer_digits(int c, unsigned base, U &value);
    int scan_float();
    void scan_fixed(const char *text, int len, scan_target &t);
    bool store_char(int c, bool wide_target, scan_target &t);
    int scan_string(bool wide_target);
    int scan_chars(bool wide_target);
    int scan_set(const Char *&fmt);
};

// Flags, width and size letters; returns the position of the conversion
// letter.
template <typename Char, typename Source>
const Char *scanner<Char, Source>::parse_spec(const Char *fmt) {
    flags_ = (flags_ & SCAN_EOF) | SCAN_ASSIGN;
    width_ = -1;
    if (*fmt == '*') {
        flags_ &= ~SCAN_ASSIGN;
        ++fmt;
    }
    if (scan_digit(text_unit(*fmt))) {
        unsigned w = 0;
        while (scan_digit(text_unit(*fmt))) w = w * 10 + (text_unit(*fmt++) - '0');
        width_ = static_cast<int>(w);
    }
    if (*fmt == 'N') {
        flags_ |= SCAN_NEAR;
        ++fmt;
    } else if (*fmt == 'F') {
        flags_ |= SCAN_FAR;
        ++fmt;
    }
    size_ = scan_size::plain;
    switch (text_unit(*fmt)) {
    case 'h':
        if (*++fmt == 'h') {
            size_ = scan_size::byte;
            ++fmt;
        } else {
            flags_ |= SCAN_SHORT;
        }
        break;
    case 'l':
        if (*++fmt == 'l') {
            size_ = scan_size::quad;
            ++fmt;
        } else {
            flags_ |= SCAN_LONG;
        }
        break;
    case 'w': flags_ |= SCAN_LONG; ++fmt; break;
    case 'L': flags_ |= SCAN_LONG_DOUBLE; ++fmt; break;
    case 'j': size_ = scan_size::quad; ++fmt; break;
    case 'z':
    case 't': ++fmt; break;
    case 'I':
        // I64 and I32; a lone I is the conversion letter.
        if (fmt[1] == '6' && fmt[2] == '4') {
            size_ = scan_size::quad;
            fmt += 3;
        } else if (fmt[1] == '3' && fmt[2] == '2') {
            fmt += 3;
        }
        break;
    default: break;
    }
    return fmt;
}

template <typename Char, typename Source>
int scanner<Char, Source>::scan_integer(unsigned base, bool is_signed) {
    int count = 0;
    int c = skip_spaces(count);
    if (c < 0 || !take_first(c)) return 0;
    bool negative = false;
    if (is_signed && (c == '+' || c == '-')) {
        negative = c == '-';
        ++count;
        if ((c = get_limited()) < 0) return 0;
    }
    int digits = 0;
    if ((base == 0 || base == 16) && c == '0') {
        c = get_limited();
        if (c == 'x' || c == 'X') {
            count += 2;
            if ((c = get_limited()) < 0) return 0;
            base = 16;
        } else {
            digits = 1;
            if (base == 0) base = 8;
        }
    } else if (base == 0) {
        base = 10;
    }
    // Digits wrap at the width of the target's arithmetic: 64 bits for a
    // 64-bit target, 32 for the others (whose store keeps the low bits).
    uint64_t value;
    if (size_ == scan_size::quad) {
        digits += integer_digits(c, base, value);
    } else {
        uint32_t v32;
        digits += integer_digits(c, base, v32);
        value = v32;
    }
    if (digits == 0) return 0;
    if (negative) value = 0 - value;
    scan_target t = target();
    if (assigning()) store_integer(t, value);
    return count + digits;
}

// The digits from c on into value, wrapping; their count. The character
// that ends them is pushed back unless the width or the input ran out.
template <typename Char, typename Source>
template <typename U>
int scanner<Char, Source>::integer_digits(int c, unsigned base, U &value) {
    U v = 0;
    int digits = 0;
    for (; c >= 0; c = get_limited()) {
        unsigned d = hex_value(c);
        if (d >= base) {
            unget(c);
            break;
        }
        v = v * base + d;
        ++digits;
    }
    value = v;
    return digits;
}

// %hf: 16.16 fixed point from the collected text (no exponent in it).
template <typename Char, typename Source>
void scanner<Char, Source>::scan_fixed(const char *text, int len, scan_target &t) {
    const char *p = text;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    uint16_t ipart = 0;
    for (; scan_digit(*p); ++p) ipart = static_cast<uint16_t>(ipart * 10 + (*p - '0'));
    uint32_t fraction = 0;
    if (*p == '.') {
        const char *first = p + 1;
        for (const char *q = text + len - 1; q >= first; --q)
            fraction = ((static_cast<uint32_t>(*q - '0') << 16) + fraction) / 10;
    }
    uint32_t v = static_cast<uint32_t>(ipart) << 16 | (fraction & 0xFFFF);
    if (negative) v = 0 - v;
    t.put32(v);
}

template <typename Char, typename Source>
int scanner<Char, Source>::scan_float() {
    char text[FLOAT_TEXT];
    int n = 0;
    int lead = 0;  // spaces and sign
    int body = 0;
    // The text buffer bounds the item as a width would.
    auto next = [&]() { return n < FLOAT_TEXT - 1 ? get_limited() : -1; };

    int c = skip_spaces(lead);
    if (c < 0 || !take_first(c)) return 0;
    if (c == '+' || c == '-') {
        text[n++] = static_cast<char>(c);
        ++lead;
        if ((c = next()) < 0) return 0;
    }
    if (!scan_digit(c) && c != '.') {
        unget(c);
        return 0;
    }
    int int_digits = 0;
    for (; scan_digit(c); c = next()) {
        text[n++] = static_cast<char>(c);
        ++int_digits;
    }
    if (c == '.') {
        text[n++] = '.';
        c = next();
        if (int_digits == 0 && !scan_digit(c)) {
            if (c >= 0) unget(c);
            return 0;
        }
        ++body;
        for (; scan_digit(c); c = next()) {
            text[n++] = static_cast<char>(c);
            ++body;
        }
    }
    body += int_digits;
    if (!(flags_ & SCAN_SHORT) && (c == 'e' || c == 'E')) {
        text[n++] = static_cast<char>(c);
        ++body;
        c = next();
        if (c == '+' || c == '-') {
            text[n++] = static_cast<char>(c);
            ++body;
            c = next();
        }
        if (!scan_digit(c)) {
            if (c >= 0) unget(c);
            return 0;
        }
        for (; scan_digit(c); c = next()) {
            text[n++] = static_cast<char>(c);
            ++body;
        }
    }
    if (c >= 0) unget(c);
    if (body == 0) return 0;
    text[n] = 0;
    scan_target t = target();
    if (assigning()) {
        if (flags_ & SCAN_SHORT) {
            scan_fixed(text, n, t);
        } else {
            double value = 0;
            __EFG_scanf(text, &value);
            if (flags_ & (SCAN_LONG | SCAN_LONG_DOUBLE)) {
                t.put<8>(&value);
            } else {
                float single = static_cast<float>(value);
                t.put<4>(&single);
            }
        }
    }
    return body + lead;
}

// Stores one input character as a byte or a 16-bit unit, converting
// between the source's width and the target's; false when the character
// has no form in the target's width.
template <typename Char, typename Source>
bool scanner<Char, Source>::store_char(int c, bool wide_target, scan_target &t) {
    if (!wide) {
        if (!wide_target) {
            if (assigning()) t.put8(static_cast<unsigned>(c));
            return true;
        }
        char bytes[2] = {static_cast<char>(c), 0};
        size_t len = 1;
        if (nls::is_lead(static_cast<unsigned>(c))) {
            int trail = get();
            if (trail >= 0) {
                bytes[1] = static_cast<char>(trail);
                len = 2;
            }
        }
        wchar_t wc;
        if (mbtowc(&wc, bytes, len) < 0) return false;
        if (assigning()) t.put16(static_cast<unsigned short>(wc));
        return true;
    }
    if (wide_target) {
        if (assigning()) t.put16(static_cast<unsigned>(c));
        return true;
    }
    char bytes[4];
    int len = wctomb(bytes, static_cast<wchar_t>(c));
    if (len <= 0) return false;
    if (assigning()) {
        t.put8(static_cast<unsigned char>(bytes[0]));
        if (len > 1) t.put8(static_cast<unsigned char>(bytes[1]));
    }
    return true;
}

template <typename Char, typename Source>
int scanner<Char, Source>::scan_string(bool wide_target) {
    int count = 0;
    int c = skip_spaces(count);
    if (c < 0 || !take_first(c)) return 0;
    scan_target t = target();
    int n = 0;
    if (!wide && !wide_target && !t.far) {
        // Bytes into a near byte target: the common case, kept tight.
        char *p = t.p;
        const bool store = assigning();
        do {
            if (scan_space(c)) {
                unget(c);
                break;
            }
            if (store) *p++ = static_cast<char>(c);
            ++n;
        } while ((c = get_limited()) >= 0);
        if (store) *p = 0;
        return count + n;
    }
    do {
        if (scan_space(c)) {
            unget(c);
            break;
        }
        if (!store_char(c, wide_target, t)) return 0;
        ++n;
    } while ((c = get_limited()) >= 0);
    if (assigning()) {
        if (wide_target) t.put16(0);
        else t.put8(0);
    }
    return count + n;
}

template <typename Char, typename Source>
int scanner<Char, Source>::scan_chars(bool wide_target) {
    int limit = width_ < 0 ? 1 : width_;
    scan_target t = target();
    int n = 0;
    for (; n < limit; ++n) {
        int c = get();
        if (c < 0) break;
        if (!store_char(c, wide_target, t)) return 0;
    }
    return n;
}

template <typename Char, typename Source>
int scanner<Char, Source>::scan_set(const Char *&fmt) {
    bool negate = false;
    if (*fmt == '^') {
        negate = true;
        ++fmt;
    }
    // The first member may be ']'; the set runs to the next ']' or the
    // end of the format.
    const Char *first = fmt;
    const Char *end = fmt;
    if (*end) ++end;
    while (*end && *end != ']') ++end;
    fmt = *end ? end + 1 : end;

    uint32_t map[8] = {};
    if (!wide)
        for (const Char *p = first; p < end; ++p) {
            unsigned u = text_unit(*p);
            map[u >> 5] |= 1u << (u & 31);
        }
    auto member = [&](int c) -> bool {
        unsigned u = static_cast<unsigned>(c);
        if (!wide) return map[u >> 5] & (1u << (u & 31));
        for (const Char *p = first; p < end; ++p)
            if (text_unit(*p) == u) return true;
        return false;
    };

    // The target takes the engine's width; l makes it wide in the narrow
    // engine and h makes it bytes in the wide one, as for s and c.
    const bool wide_target = wide ? !(flags_ & SCAN_SHORT) : (flags_ & SCAN_LONG) != 0;
    scan_target t = target();
    const bool store = assigning();
    int n = 0;
    for (;;) {
        int c = get_limited();
        if (c < 0) break;
        if (member(c) == negate) {
            unget(c);
            break;
        }
        if (wide != wide_target) {
            if (!store_char(c, wide_target, t)) return 0;
        } else if (store) {
            if (wide) t.put16(static_cast<unsigned>(c));
            else t.put8(static_cast<unsigned>(c));
        }
        ++n;
    }
    if (store && n > 0) {
        if (wide_target) t.put16(0);
        else t.put8(0);
    }
    return n;
}

template <typename Char, typename Source>
int scanner<Char, Source>::run(const Char *fmt) {
    flags_ = 0;
    int consumed = 0;
    int assigned = 0;
    for (;;) {
        unsigned f = text_unit(*fmt);
        if (f == 0) break;
        ++fmt;
        if (scan_space(static_cast<int>(f))) {
            int c;
            while (scan_space(c = get())) ++consumed;
            if (c >= 0) unget(c);
        } else if (f != '%') {
            int c = get();
            if (c != static_cast<int>(f)) {
                if (c >= 0) unget(c);
                break;
            }
            ++consumed;
        } else {
            fmt = parse_spec(fmt);
            unsigned letter = text_unit(*fmt);
            if (letter == 0) break;
            ++fmt;
            int r = 1;  // an ignored letter lets the loop go on
            bool item = true;
            switch (letter) {
            case '%': {
                int c = get();
                if (c != '%') {
                    if (c >= 0) unget(c);
                    r = 0;
                } else {
                    ++consumed;
                }
                item = false;
                break;
            }
            case 'n':
                store_count(consumed);
                item = false;
                break;
            case 'd': r = scan_integer(10, true); break;
            case 'i': r = scan_integer(0, true); break;
            case 'o': r = scan_integer(8, true); break;
            case 'u': r = scan_integer(10, false); break;
            case 'x':
            case 'X':
            case 'p': r = scan_integer(16, true); break;
            case 'e':
            case 'E':
            case 'f':
            case 'g':
            case 'G': r = scan_float(); break;
            case 'S':
            case 'C':
                if (wide) {
                    item = false;
                    break;
                }
                flags_ |= SCAN_LONG;
                r = letter == 'S' ? scan_string(true) : scan_chars(true);
                break;
            case 's':
            case 'c': {
                bool wide_target = wide ? !(flags_ & SCAN_SHORT) : (flags_ & SCAN_LONG) != 0;
                r = letter == 's' ? scan_string(wide_target) : scan_chars(wide_target);
                break;
            }
            case '[': r = scan_set(fmt); break;
            default: item = false; break;
            }
            if (r <= 0) break;
            if (item) {
                consumed += r;
                if (assigning()) ++assigned;
            }
        }
        if (at_end()) {
            // A %n right after the end of the input still gets its count.
            if (*fmt == '%') {
                const Char *p = parse_spec(fmt + 1);
                if (*p == 'n') store_count(consumed);
            }
            break;
        }
    }
    return (assigned == 0 && at_end()) ? -1 : assigned;
}

template <typename Char, typename Source>
int scan(Source src, const Char *fmt, va_list args) {
    scanner<Char, Source> s(src, args);
    return s.run(fmt);
}

}  // namespace brt::format
