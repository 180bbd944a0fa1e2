// The formatted output engine, written once over the character width and
// the output routine. A front-end instantiates run_engine with a sink type
// of its own so that the common paths (string stores, stream buffers) are
// inlined; print_engine and wprint_engine are the instances over a plain
// output routine.
//
// A sink type provides, for its record type Spec and unit Ch:
//   void put(Spec &s, Ch c);                 one character
//   void run(Spec &s, const Ch *p, int n);   n characters, n > 0
//   void fill(Spec &s, Ch c, int n);         c n times, n > 0
// and increments s.count by the characters it accepts.
//
// Each conversion builds its text in a 40-unit work buffer (prefix at the
// start, digits at the end) and describes the field by the record's six
// run lengths, so zeros and padding are never materialised.
#pragma once
#include <fptext.h>
#include <limits.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdlib.h>
#include "format/integer_text.h"
#include "nls/mbcs.h"
#include "string/far_access.h"

namespace brt::format {

template <class Ch> struct spec_for;
template <> struct spec_for<char> { using type = print_spec; };
template <> struct spec_for<wchar_t> { using type = wprint_spec; };

constexpr int work_units = 40;

// A string argument of unit type U, near or far. A far pointer into the
// program's own data segment is read as a near one (offset 0 there is a
// null pointer as much as a near 0 is).
template <class U> struct text_ref {
    const U *near;
    uint32_t off;
    uint16_t sel;
    bool far;

    bool null() const { return far ? (off == 0 && sel == 0) : near == nullptr; }
    unsigned at(size_t i) const {
        if (!far) {
            if constexpr (sizeof(U) == 1)
                return static_cast<unsigned char>(near[i]);
            else
                return static_cast<unsigned short>(near[i]);
        }
        str::far_cursor<char> p{off + static_cast<uint32_t>(i * sizeof(U)), sel};
        unsigned v = str::far_narrow::get(p);
        if constexpr (sizeof(U) == 2) v |= str::far_narrow::get(p + 1) << 8;
        return v;
    }
};

// Reads a pointer argument: 4 bytes, or with SPEC_FAR 8 (offset, then a
// slot whose low 16 bits are the selector).
template <class U> inline text_ref<U> take_pointer(va_list &ap, unsigned flags) {
    text_ref<U> r{};
    uint32_t off = va_arg(ap, uint32_t);
    if (flags & SPEC_FAR) {
        uint16_t sel = static_cast<uint16_t>(va_arg(ap, uint32_t));
        if (sel == str::far::data_selector()) {
            r.near = reinterpret_cast<const U *>(off);
        } else {
            r.off = off;
            r.sel = sel;
            r.far = true;
        }
    } else {
        r.near = reinterpret_cast<const U *>(off);
    }
    return r;
}

// The units before the terminator, at most limit (limit < 0: no limit).
template <class U> inline int measure_same(const text_ref<U> &t, int limit) {
    int n = 0;
    if (!t.far) {
        const U *p = t.near;
        if (limit < 0)
            while (p[n]) ++n;
        else
            while (n < limit && p[n]) ++n;
        return n;
    }
    while ((limit < 0 || n < limit) && t.at(static_cast<size_t>(n))) ++n;
    return n;
}

// The width of an integer argument where the record's flags do not tell
// it: hh (a char), and ll, j and I64 (64 bits, two argument slots). h and
// l keep their SPEC_ bits; z, t and I32 name the plain 32 bits.
enum class int_size : char { plain, byte, quad };

template <class Ch, class Sink> class engine {
    using Spec = typename spec_for<Ch>::type;
    static constexpr bool wide = sizeof(Ch) == 2;

    Spec &s;
    Sink &sink;
    va_list ap;
    int_size isize;
    Ch work[work_units];
    // The body: units of this engine's width, or a string of the other
    // width converted on delivery.
    const Ch *body;
    enum class body_kind : char { same, wide_text, byte_text } kind;
    text_ref<wchar_t> wide_src;
    text_ref<char> byte_src;

  public:
    engine(Spec &spec, Sink &out, va_list args) : s(spec), sink(out) { va_copy(ap, args); }
    ~engine() { va_end(ap); }

    int run(const Ch *fmt) {
        s.count = 0;
        s.version = 100;
        s.flags = 0;
        for (;;) {
            const Ch *p = fmt;
            while (*p && *p != '%') ++p;
            if (p != fmt) sink.run(s, fmt, static_cast<int>(p - fmt));
            if (!*p) return s.count;
            fmt = parse(p + 1);
            if (!fmt) return s.count;
            if (s.conversion == 'n') {
                store_count();
                continue;
            }
            s.lead_chars = s.lead_zeros = s.body_chars = 0;
            s.body_zeros = s.tail_chars = s.tail_zeros = 0;
            kind = body_kind::same;
            body = work;
            convert();
            deliver();
        }
    }

  private:
    // The conversion description after a '%'; the character after it, or null when
    // the format ends inside it.
    const Ch *parse(const Ch *f) {
        unsigned flags = 0;
        s.pad_char = ' ';
        for (;; ++f) {
            switch (*f) {
            case '-': flags |= SPEC_LEFT; continue;
            case '#': flags |= SPEC_ALT; continue;
            case '+': flags = (flags | SPEC_PLUS) & ~SPEC_BLANK; continue;
            case ' ': if (!(flags & SPEC_PLUS)) flags |= SPEC_BLANK; continue;
            case '0': s.pad_char = '0'; continue;
            }
            break;
        }
        // A width or precision past INT_MAX wraps as int arithmetic does;
        // what comes out negative is no width (no precision), so an
        // overlong number never asks for a field of billions of
        // characters. The magnitude of a * width of INT_MIN is such a
        // number too.
        if (*f == '*') {
            int w = va_arg(ap, int);
            if (w < 0) {
                flags |= SPEC_LEFT;
                w = static_cast<int>(0u - static_cast<unsigned>(w));
            }
            s.width = w;
            ++f;
        } else {
            s.width = digits(f);
        }
        if (s.width < 0) s.width = 0;
        s.precision = -1;
        if (*f == '.') {
            ++f;
            if (*f == '*') {
                s.precision = va_arg(ap, int);
                ++f;
            } else {
                s.precision = digits(f);
            }
            if (s.precision < 0) s.precision = -1;
        }
        if (s.precision != -1) s.pad_char = ' ';
        isize = int_size::plain;
        switch (*f) {
        case 'h':
            if (*++f == 'h') {
                isize = int_size::byte;
                ++f;
            } else {
                flags |= SPEC_SHORT;
            }
            break;
        case 'l':
            if (*++f == 'l') {
                isize = int_size::quad;
                ++f;
            } else {
                flags |= SPEC_LONG;
            }
            break;
        case 'w': flags |= SPEC_LONG; ++f; break;
        case 'L': flags |= SPEC_LONG_DOUBLE; ++f; break;
        case 'N': flags |= SPEC_NEAR; ++f; break;
        case 'F': flags |= SPEC_FAR; ++f; break;
        case 'j': isize = int_size::quad; ++f; break;
        case 'z': case 't': ++f; break;
        case 'I':
            // I64 and I32; a lone I is the conversion letter.
            if (f[1] == '6' && f[2] == '4') {
                isize = int_size::quad;
                f += 3;
            } else if (f[1] == '3' && f[2] == '2') {
                f += 3;
            }
            break;
        }
        s.flags = static_cast<unsigned short>(flags);
        if (!*f) return nullptr;
        s.conversion = *f;
        return f + 1;
    }

    // Decimal digits, wrapping at 32 bits.
    static int digits(const Ch *&f) {
        unsigned v = 0;
        while (*f >= '0' && *f <= '9') v = v * 10 + static_cast<unsigned>(*f++ - '0');
        return static_cast<int>(v);
    }

    void store_count() {
        unsigned flags = s.flags;
        text_ref<char> t = take_pointer<char>(ap, flags);
        if (t.null()) return;
        int bytes = 4;
        if (isize == int_size::byte) bytes = 1;
        else if (isize == int_size::quad) bytes = 8;
        else if ((flags & SPEC_SHORT) && !(flags & SPEC_LONG)) bytes = 2;
        // The count is never negative: a 64-bit store is zero-extended.
        unsigned long long v = static_cast<unsigned>(s.count);
        if (!t.far) {
            void *p = const_cast<char *>(t.near);
            switch (bytes) {
            case 1: *static_cast<unsigned char *>(p) = static_cast<unsigned char>(v); break;
            case 2: *static_cast<unsigned short *>(p) = static_cast<unsigned short>(v); break;
            case 8: *static_cast<unsigned long long *>(p) = v; break;
            default: *static_cast<unsigned *>(p) = static_cast<unsigned>(v); break;
            }
            return;
        }
        str::far_cursor<char> p{t.off, t.sel};
        for (int i = 0; i < bytes; ++i) str::far_narrow::put(p + i, (v >> (8 * i)) & 0xFF);
    }

    // Narrow text of n units built in a char area goes into the work
    // buffer at pos (for the narrow engine it was built there already).
    void place(const char *text, int n, int pos) {
        if constexpr (wide)
            for (int i = 0; i < n; ++i) work[pos + i] = static_cast<unsigned char>(text[i]);
    }
    char *text_area(char *scratch) {
        if constexpr (wide)
            return scratch;
        else
            return work;
    }

    void zero_fill() {
        if (!(s.flags & SPEC_LEFT) && s.pad_char == '0') {
            long long used = run_total();
            if (s.width > used) s.lead_zeros = static_cast<int>(s.lead_zeros + (s.width - used));
        }
    }

    void convert() {
        switch (s.conversion) {
        case 'd': case 'i': case 'u': case 'o': case 'x': case 'X':
            integer();
            return;
        case 'f': case 'F':
            if (s.flags & SPEC_SHORT) {
                fixed();
                return;
            }
            [[fallthrough]];
        case 'e': case 'E': case 'g': case 'G':
            floating();
            return;
        case 'p': case 'P':
            pointer();
            return;
        case 'c':
            character();
            return;
        case 'C':
            if constexpr (!wide) {
                char_from_wide(false);
                return;
            }
            break;
        case 's': case 'S':
            string();
            return;
        }
        // Any other letter, '%' among them, prints as itself, unpadded.
        s.width = 0;
        work[0] = s.conversion;
        s.lead_chars = 1;
    }

    void integer() {
        Ch conv = s.conversion;
        bool is_signed = conv == 'd' || conv == 'i';
        if (isize == int_size::quad) {
            integer_text(va_arg(ap, unsigned long long), is_signed);
            return;
        }
        unsigned v = va_arg(ap, unsigned);
        if (s.flags & SPEC_SHORT)
            v = is_signed ? static_cast<unsigned>(static_cast<short>(v)) : static_cast<unsigned short>(v);
        else if (isize == int_size::byte)
            v = is_signed ? static_cast<unsigned>(static_cast<signed char>(v)) : static_cast<unsigned char>(v);
        integer_text(v, is_signed);
    }

    // The prefix and digits of a 32-bit or 64-bit value, whose sign bit
    // is a sign for d and i.
    template <class U> void integer_text(U v, bool is_signed) {
        char scratch[work_units];
        char *t = text_area(scratch);
        unsigned flags = s.flags;
        Ch conv = s.conversion;
        int lead = 0;
        unsigned radix = 10;
        if (is_signed) {
            if (v >> (sizeof(U) * 8 - 1)) {
                t[lead++] = '-';
                v = U{0} - v;
            } else if (flags & SPEC_PLUS) {
                t[lead++] = '+';
            } else if (flags & SPEC_BLANK) {
                t[lead++] = ' ';
            }
        } else if (conv == 'o') {
            radix = 8;
            if (flags & SPEC_ALT) t[lead++] = '0';
        } else if (conv == 'x' || conv == 'X') {
            radix = 16;
            if ((flags & SPEC_ALT) && v != 0) {
                t[lead++] = '0';
                t[lead++] = static_cast<char>(conv);
            }
        }
        char *end = t + work_units;
        char *first = end;
        if (!(s.precision == 0 && v == 0)) {
            const char *digit_set = conv == 'X' ? upper_digits : lower_digits;
            if constexpr (sizeof(U) == 8)
                first = unsigned_digits64(end, v, radix, digit_set);
            else
                first = unsigned_digits(end, v, radix, digit_set);
        }
        int n = static_cast<int>(end - first);
        place(t, lead, 0);
        place(first, n, work_units - n);
        s.lead_chars = lead;
        body = work + (work_units - n);
        s.body_chars = n;
        if (n < s.precision) s.lead_zeros = s.precision - n;
        if (s.precision == -1) zero_fill();
    }

    // %hf: a signed 16.16 fixed-point number.
    void fixed() {
        char scratch[work_units];
        char *t = text_area(scratch);
        unsigned v = va_arg(ap, unsigned);
        int n = 0;
        if (static_cast<int>(v) < 0) {
            t[n++] = '-';
            v = 0u - v;
        }
        int sign = n;
        int precision = s.precision == -1 ? 4 : s.precision;
        char digits_rev[8];
        char *d = unsigned_digits(digits_rev + sizeof digits_rev, v >> 16, 10);
        while (d != digits_rev + sizeof digits_rev) t[n++] = *d++;
        unsigned frac = v & 0xFFFF;
        // Past the 16th place a 16-bit fraction has no digits left: the rest
        // are zeros, counted rather than written.
        int written = precision > 17 ? 17 : precision;
        if (precision) {
            t[n++] = '.';
            for (int i = 0; i < written; ++i) {
                frac *= 10;
                t[n++] = static_cast<char>('0' + (frac >> 16));
                frac &= 0xFFFF;
            }
        }
        if (frac & 0x8000) {
            int i = n - 1;
            for (; i >= sign; --i) {
                if (t[i] == '.') continue;
                if (t[i] != '9') {
                    ++t[i];
                    break;
                }
                t[i] = '0';
            }
            if (i < sign) {
                for (int j = n; j > sign; --j) t[j] = t[j - 1];
                t[sign] = '1';
                ++n;
            }
        }
        place(t, n, 0);
        s.body_chars = n;
        s.body_zeros = precision - written;
    }

    void floating() {
        char *raw = reinterpret_cast<char *>(work);
        __EFG_printf(raw, &ap, reinterpret_cast<print_spec *>(&s));
        // The text the routine counts must lie within the buffer.
        if (s.lead_chars > 1) s.lead_chars = 1;
        if (s.body_chars > work_units - 1) s.body_chars = work_units - 1;
        if (s.body_chars < 0) s.body_chars = 0;
        if (s.tail_chars > work_units - 1 - s.body_chars) s.tail_chars = work_units - 1 - s.body_chars;
        if constexpr (wide) {
            // Widen the 40 bytes in place, last first.
            for (int i = work_units - 1; i >= 0; --i) work[i] = static_cast<unsigned char>(raw[i]);
        }
        body = work + 1;
        zero_fill();
    }

    void pointer() {
        char scratch[work_units];
        char *t = text_area(scratch);
        s.flags &= ~(SPEC_PLUS | SPEC_BLANK);
        const char *digits = s.conversion == 'P' ? upper_digits : lower_digits;
        uint32_t off = va_arg(ap, uint32_t);
        int n = 0;
        if (s.flags & SPEC_FAR) {
            uint32_t sel = va_arg(ap, uint32_t) & 0xFFFF;
            hex(t, sel, 4, digits);
            t[4] = ':';
            n = 5;
        }
        hex(t + n, off, 8, digits);
        n += 8;
        place(t, n, 0);
        s.lead_chars = n;
    }
    static void hex(char *t, uint32_t v, int n, const char *digits) {
        for (int i = n - 1; i >= 0; --i, v >>= 4) t[i] = digits[v & 0xF];
    }

    void character() {
        if constexpr (!wide) {
            if (s.flags & SPEC_LONG) {
                char_from_wide(true);
                return;
            }
            work[0] = static_cast<char>(va_arg(ap, unsigned));
            s.lead_chars = 1;
        } else {
            if (s.flags & SPEC_SHORT) {
                // A pointer to one multibyte character.
                const char *p = va_arg(ap, const char *);
                if (!p) return;
                char mb[2] = {p[0], 0};
                size_t n = 1;
                if (mb[0] && nls::is_lead(static_cast<unsigned char>(mb[0])) && p[1]) {
                    mb[1] = p[1];
                    n = 2;
                }
                wchar_t w;
                if (mbtowc(&w, mb, n) < 0) return;
                work[0] = w;
                s.lead_chars = 1;
                return;
            }
            work[0] = static_cast<wchar_t>(va_arg(ap, unsigned) & 0xFFFF);
            s.lead_chars = 1;
        }
    }

    // A wide character argument as multibyte bytes: %C keeps all of them,
    // %lc the first and, for a lead byte, its trail byte.
    void char_from_wide(bool lead_rule) {
        if constexpr (!wide) {
            wchar_t w = static_cast<wchar_t>(va_arg(ap, unsigned) & 0xFFFF);
            char mb[8];
            int r = wctomb(mb, w);
            if (r <= 0) return;
            int keep = r;
            if (lead_rule) keep = (r >= 2 && nls::is_lead(static_cast<unsigned char>(mb[0]))) ? 2 : 1;
            for (int i = 0; i < keep; ++i) work[i] = mb[i];
            s.lead_chars = keep;
        }
    }

    void string() {
        unsigned flags = s.flags;
        bool bytes;
        if constexpr (wide)
            bytes = (flags & SPEC_SHORT) != 0;
        else
            bytes = s.conversion == 's' ? !(flags & SPEC_LONG) : (flags & SPEC_SHORT) != 0;
        int limit = s.precision;
        if (bytes) {
            text_ref<char> t = take_pointer<char>(ap, flags);
            if (t.null()) return;
            s.body_chars = measure_same(t, limit);
            if constexpr (wide) {
                kind = body_kind::byte_text;
                byte_src = t;
            } else {
                set_same_body(t);
            }
        } else {
            text_ref<wchar_t> t = take_pointer<wchar_t>(ap, flags);
            if (t.null()) return;
            if constexpr (wide) {
                s.body_chars = measure_same(t, limit);
                set_same_body(t);
            } else {
                s.body_chars = measure_wide_bytes(t, limit);
                kind = body_kind::wide_text;
                wide_src = t;
            }
        }
    }

    template <class U> void set_same_body(const text_ref<U> &t) {
        if (!t.far) {
            body = reinterpret_cast<const Ch *>(t.near);
        } else if constexpr (sizeof(U) == 1) {
            byte_src = t;
            kind = body_kind::byte_text;
        } else {
            wide_src = t;
            kind = body_kind::wide_text;
        }
    }

    // A wide string's length in output bytes; with a limit, the limit once
    // the sum reaches it (no unit after that is read: the string need not
    // be terminated within the precision).
    static int measure_wide_bytes(const text_ref<wchar_t> &t, int limit) {
        int sum = 0;
        char mb[8];
        if (limit == 0) return 0;
        for (size_t i = 0;; ++i) {
            unsigned u = t.at(i);
            if (!u) return sum;
            int r = wctomb(mb, static_cast<wchar_t>(u));
            if (r < 0) continue;
            sum += r;
            if (limit >= 0 && sum >= limit) return limit;
        }
    }

    void deliver_body() {
        int n = s.body_chars;
        if (n <= 0) return;
        if (kind == body_kind::same) {
            sink.run(s, body, n);
            return;
        }
        if constexpr (!wide) {
            if (kind == body_kind::byte_text) {  // a far byte string
                for (int i = 0; i < n; ++i) sink.put(s, static_cast<char>(byte_src.at(static_cast<size_t>(i))));
                return;
            }
            char mb[8];
            for (size_t i = 0; n > 0; ++i) {
                unsigned u = wide_src.at(i);
                if (!u) return;
                int r = wctomb(mb, static_cast<wchar_t>(u));
                if (r < 0) continue;
                if (r > n) return;
                sink.run(s, mb, r);
                n -= r;
            }
        } else {
            if (kind == body_kind::wide_text) {  // a far wide string
                for (int i = 0; i < n; ++i)
                    sink.put(s, static_cast<wchar_t>(wide_src.at(static_cast<size_t>(i))));
                return;
            }
            // Invalid characters are skipped without counting, so the walk
            // is bounded by the measured bytes too.
            size_t total = static_cast<size_t>(s.body_chars);
            for (size_t i = 0; n > 0 && i < total;) {
                char mb[2] = {static_cast<char>(byte_src.at(i)), 0};
                size_t len = 1;
                if (nls::is_lead(static_cast<unsigned char>(mb[0]))) {
                    if (n < 2 || i + 1 >= total) return;
                    mb[1] = static_cast<char>(byte_src.at(i + 1));
                    if (mb[1]) len = 2;
                }
                i += len;
                wchar_t w;
                int r = mbtowc(&w, mb, len);
                if (r <= 0) continue;
                if (r > n) return;
                sink.put(s, w);
                n -= r;
            }
        }
    }

    // The six runs together, in 64 bits: a precision near INT_MAX plus a
    // prefix would overflow an int.
    long long run_total() const {
        return static_cast<long long>(s.lead_chars) + s.lead_zeros + s.body_chars + s.body_zeros + s.tail_chars +
               s.tail_zeros;
    }

    void deliver() {
        long long pad = s.width - run_total();
        s.width = pad > 0 ? static_cast<int>(pad) : 0;
        bool left = (s.flags & SPEC_LEFT) != 0;
        if (!left && s.pad_char == ' ' && s.width > 0) sink.fill(s, ' ', s.width);
        if (s.lead_chars > 0) sink.run(s, work, s.lead_chars);
        if (s.lead_zeros > 0) sink.fill(s, '0', s.lead_zeros);
        deliver_body();
        if (s.body_zeros > 0) sink.fill(s, '0', s.body_zeros);
        if (s.tail_chars > 0 && kind == body_kind::same) sink.run(s, body + s.body_chars, s.tail_chars);
        if (s.tail_zeros > 0) sink.fill(s, '0', s.tail_zeros);
        if (left && s.width > 0) sink.fill(s, ' ', s.width);
    }
};

template <class Ch, class Sink>
inline int run_engine(typename spec_for<Ch>::type &spec, void *dest, const Ch *fmt, va_list args,
                      Sink &sink) {
    spec.dest = dest;
    engine<Ch, Sink> e(spec, sink, args);
    return e.run(fmt);
}

}  // namespace brt::format
