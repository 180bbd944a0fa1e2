// The strftime engine: a walk over the format that appends each piece to a
// bounded output, truncating at the room left.
#include "time/text_strftime.h"
#include "format/integer_text.h"
#include "time/text_names.h"
#include "time/zone.h"

namespace brt::time::text {
namespace {

// Expands a format against a struct tm. walk copies plain characters to the sink and hands each
// conversion letter to piece, which writes one field or calls walk again with a narrow format for
// the composite ones. The sink quietly drops what does not fit, so neither function reports an
// error; format_time judges at the end, from the count alone, whether the text and its terminator
// fitted.
inline unsigned unit(char c) { return static_cast<unsigned char>(c); }
inline unsigned unit(wchar_t c) { return static_cast<unsigned short>(c); }

// The bounded output. Narrow texts are widened byte by byte on their way
// into a wide buffer.
template <class Out>
struct sink {
    Out *buf;
    size_t room;
    // Units stored so far; count + room stays equal to the max given to format_time.
    size_t count;

    void put(unsigned c) {
        if (!room) return;
        buf[count++] = static_cast<Out>(c);
        --room;
    }
    void text(const char *s) {
        while (*s && room) put(unit(*s++));
    }
    // The last `width` decimal digits of v, with leading zeros.
    void digits(int v, int width) {
        // Negating as unsigned keeps INT_MIN defined.
        unsigned u = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
        // Three is the widest field asked for (%j), so a larger width needs a larger array.
        char d[3];
        // Filled from the right: 7 at width 3 gives 007, and 123 at width 2 keeps only 23.
        for (int i = width - 1; i >= 0; --i, u /= 10) d[i] = static_cast<char>('0' + u % 10);
        for (int i = 0; i < width; ++i) put(unit(d[i]));
    }
    void number(int v) {
        char d[format::max_digits + 1];
        char *end = d + sizeof d;
        unsigned u = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
        const char *p = format::unsigned_digits(end, u, 10);
        if (v < 0) put('-');
        while (p < end) put(unit(*p++));
    }
};

// Declared ahead because piece and walk call each other; the composite formats hold only simple
// conversions, so the nesting stops at one level.
template <class Out, class Fmt>
void walk(sink<Out> &out, const Fmt *f, const struct tm *t);

template <class Out>
void piece(sink<Out> &out, unsigned c, const struct tm *t) {
    switch (c) {
    case 'a': out.text(name_of(short_days, 7, t->tm_wday)); break;
    case 'A': out.text(name_of(long_days, 7, t->tm_wday)); break;
    case 'b':
    case 'h': out.text(name_of(short_months, 12, t->tm_mon)); break;
    case 'B': out.text(name_of(long_months, 12, t->tm_mon)); break;
    case 'c': walk(out, "%a %b %d %H:%M:%S %Y", t); break;
    case 'd': out.digits(t->tm_mday, 2); break;
    case 'D': walk(out, "%m/%d/%y", t); break;
    case 'H': out.digits(t->tm_hour, 2); break;
    case 'I': {
        int h = t->tm_hour;
        // 0 gives 12, 12 stays 12 and 13 gives 01.
        out.digits(h > 12 ? h - 12 : h == 0 ? 12 : h, 2);
        break;
    }
    case 'j': out.digits(t->tm_yday + 1, 3); break;
    case 'm': out.digits(t->tm_mon + 1, 2); break;
    case 'M': out.digits(t->tm_min, 2); break;
    case 'n': out.put('\n'); break;
    case 'p': out.text(t->tm_hour >= 12 ? "PM" : "AM"); break;
    case 'r': walk(out, "%I:%M:%S %p", t); break;
    case 'S': out.digits(t->tm_sec, 2); break;
    case 't': out.put('\t'); break;
    case 'T':
    case 'X': walk(out, "%H:%M:%S", t); break;
    // Weeks start on Sunday, and days before the first Sunday are week 0. Wednesday 10 January has
    // yday 9 and wday 3: (9 + 7 - 3) / 7 = 1.
    case 'U': out.digits((t->tm_yday + 7 - t->tm_wday) / 7, 2); break;
    case 'w': out.digits(t->tm_wday, 1); break;
    // The same sum with Monday as day 0, so Sunday counts as 6.
    case 'W': out.digits((t->tm_yday + 7 - (t->tm_wday + 6) % 7) / 7, 2); break;
    case 'x': walk(out, "%a %b %d, %Y", t); break;
    // The second remainder keeps years before 1900 positive: tm_year -1 gives 99.
    case 'y': out.digits((t->tm_year % 100 + 100) % 100, 2); break;
    case 'Y': out.number(t->tm_year + 1900); break;
    case 'z':
    case 'Z':
        // Unknown daylight status (negative) names standard time.
        out.text(refresh()->names[t->tm_isdst > 0 ? 1 : 0]);
        break;
    default: out.put(c); break;  // %% and anything unknown: the character
    }
}

template <class Out, class Fmt>
void walk(sink<Out> &out, const Fmt *f, const struct tm *t) {
    while (out.room) {
        unsigned c = unit(*f++);
        if (c == 0) return;
        if (c != '%') {
            out.put(c);
            continue;
        }
        c = unit(*f);
        if (c == 0) return;  // a lone % at the end produces nothing
        // Stepped only after the NUL test, so the walk cannot run past the format's end.
        ++f;
        piece(out, c, t);
    }
}

}  // namespace

template <class Out, class Fmt>
size_t format_time(Out *buf, size_t max, const Fmt *fmt, const struct tm *t) {
    sink<Out> out{buf, max, 0};
    walk(out, fmt, t);
    // A count equal to max leaves no unit for the terminator; max 0 also ends here, with buf
    // untouched.
    if (out.count >= max) return 0;
    buf[out.count] = 0;
    return out.count;
}

// The template body is visible only here, so a new pair of unit types needs a line here and one in
// the header.
template size_t format_time<char, char>(char *, size_t, const char *, const struct tm *);
template size_t format_time<wchar_t, wchar_t>(wchar_t *, size_t, const wchar_t *,
                                              const struct tm *);
template size_t format_time<wchar_t, char>(wchar_t *, size_t, const char *, const struct tm *);

}  // namespace brt::time::text
