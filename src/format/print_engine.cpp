// print_engine and wprint_engine: the engines over a plain output routine.
#include "format/print_core.h"
#include "format/print_engine.h"

namespace brt::format {

namespace {

// Adapts a plain output routine to the engine's sink interface, one call per character. The
// routine must increment the record's count itself for each character it accepts, because
// run_engine returns that count.
template <class Ch> struct routine_sink {
    using Spec = typename spec_for<Ch>::type;
    void (*routine)(Spec *, Ch);

    void put(Spec &s, Ch c) { routine(&s, c); }
    void run(Spec &s, const Ch *p, int n) {
        for (int i = 0; i < n; ++i) routine(&s, p[i]);
    }
    void fill(Spec &s, Ch c, int n) {
        for (int i = 0; i < n; ++i) routine(&s, c);
    }
};

}  // namespace

int print_engine(void *dest, const char *fmt, va_list args, print_sink sink) {
    // The record lives only for this call; run_engine puts dest in it, which is how the routine
    // finds its destination.
    print_spec spec;
    routine_sink<char> out{sink};
    return run_engine<char>(spec, dest, fmt, args, out);
}

int wprint_engine(void *dest, const wchar_t *fmt, va_list args, wprint_sink sink) {
    wprint_spec spec;
    routine_sink<wchar_t> out{sink};
    return run_engine<wchar_t>(spec, dest, fmt, args, out);
}

}  // namespace brt::format
