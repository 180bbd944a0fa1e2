// The state of one formatted output call, shared by the parse step, the
// conversions and the writer: the record, the argument cursor, the 40-unit
// work buffer and the body the field is delivered from.
//
// Each conversion builds its text in the work buffer (prefix at the
// start, digits at the end) and describes the field by the record's six
// run lengths, so zeros and padding are never materialised.
#pragma once
#include <fptext.h>
#include <stdarg.h>
#include <stdint.h>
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

// The width of an integer argument where the record's flags do not tell
// it: hh (a char), and ll, j and I64 (64 bits, two argument slots). h and
// l keep their SPEC_ bits; z, t and I32 name the plain 32 bits.
enum class int_size : char { plain, byte, quad };

// Where the field's body comes from: units of the engine's width, or a
// string of the other width (or a far one) converted on delivery.
enum class body_kind : char { same, wide_text, byte_text };

// One engine call over the sink type Sink (print_writer.h says what a
// sink provides): the record, the argument cursor, the work buffer and
// the body the field is delivered from. Its steps are defined one family
// to a file: the parse step (print_parse.h), the conversions
// (print_integer.h, print_float.h, print_pointer.h, print_char.h,
// print_text.h, print_count.h) and the writer (print_writer.h); the loop
// that runs them is in print_core.h.
template <class Ch, class Sink> class formatter {
    using Spec = typename spec_for<Ch>::type;
    static constexpr bool wide = sizeof(Ch) == 2;

    Spec &s;
    Sink &sink;
    va_list ap;
    int_size isize;
    Ch work[work_units];
    const Ch *body;
    body_kind kind;
    text_ref<wchar_t> wide_src;
    text_ref<char> byte_src;

  public:
    formatter(Spec &spec, Sink &out, va_list args) : s(spec), sink(out) { va_copy(ap, args); }
    ~formatter() { va_end(ap); }
    formatter(const formatter &) = delete;

    int run(const Ch *fmt);

  private:
    // The parse step.
    const Ch *parse(const Ch *f);
    static int digits(const Ch *&f);

    // The conversions: each fills the record's runs and the work buffer.
    void convert();
    void convert_integer();
    template <class U> void integer_field(U v, bool is_signed);
    void convert_fixed();
    void convert_floating();
    void convert_pointer();
    void convert_character();
    void char_from_wide(bool lead_rule);
    void convert_string();
    template <class U> void set_same_body(const text_ref<U> &t);
    void store_count();

    // The writer.
    void write_field();
    void write_body();

    // Narrow text of n units built in a char area goes into the work
    // buffer at pos (for the narrow engine it was built there already).
    void place(const char *text, int n, int pos) {
        if constexpr (wide)
            for (int i = 0; i < n; ++i) work[pos + i] = static_cast<unsigned char>(text[i]);
    }
    // Where narrow text is built: the work buffer itself, or for the wide
    // engine the caller's scratch area.
    char *text_area(char *scratch) {
        if constexpr (wide)
            return scratch;
        else
            return work;
    }

    // The six runs together, in 64 bits: a precision near INT_MAX plus a
    // prefix would overflow an int.
    long long run_total() const {
        return static_cast<long long>(s.lead_chars) + s.lead_zeros + s.body_chars + s.body_zeros +
               s.tail_chars + s.tail_zeros;
    }

    // Zero fill: the shortfall of a right-aligned '0'-padded numeric field
    // becomes leading zeros.
    void zero_fill() {
        if (!(s.flags & SPEC_LEFT) && s.pad_char == '0') {
            long long used = run_total();
            if (s.width > used) s.lead_zeros = static_cast<int>(s.lead_zeros + (s.width - used));
        }
    }
};

}  // namespace brt::format
