// The state of one formatted input call, shared by the parse step and the
// conversions: the flags of the current item, its width, the argument
// cursor, and the reads through the source. The steps are defined one
// family to a file: the parse step (scan_parse.h), the conversions
// (scan_integer.h, scan_float.h, scan_text.h, scan_set.h); the loop that
// runs them is in scan_engine.h.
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

}  // namespace brt::format
