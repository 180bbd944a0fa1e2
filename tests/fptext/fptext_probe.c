/* Calls through the floating-point text hooks as the formatted I/O engines
 * will; the first argument picks the hook. */
#include <fptext.h>
#include <stddef.h>
#include <string.h>
#include "../programs/probe_out.h"

/* The records are a binary interface shared with the component. */
_Static_assert(offsetof(print_spec, conversion) == 21, "narrow conversion");
_Static_assert(offsetof(print_spec, pad_char) == 22, "narrow pad_char");
_Static_assert(offsetof(print_spec, version) == 28, "narrow version");
_Static_assert(offsetof(print_spec, flags) == 30, "narrow flags");
_Static_assert(offsetof(print_spec, lead_chars) == 32, "narrow runs");
_Static_assert(offsetof(print_spec, tail_zeros) == 52 && sizeof(print_spec) == 56, "narrow size");
_Static_assert(offsetof(wprint_spec, conversion) == 22, "wide conversion");
_Static_assert(offsetof(wprint_spec, pad_char) == 24, "wide pad_char");
_Static_assert(offsetof(wprint_spec, version) == 31, "wide version");
_Static_assert(offsetof(wprint_spec, flags) == 33, "wide flags");
_Static_assert(offsetof(wprint_spec, lead_chars) == 35, "wide runs");
_Static_assert(offsetof(wprint_spec, tail_zeros) == 55 && sizeof(wprint_spec) == 59, "wide size");

/* This program stands for one linked without the floating-point text
 * component: a start-up hook of its own keeps the static library's, which
 * installs the component, out of the link, so the hooks keep their
 * defaults. */
void __brt_sdk_init(void) {}

static const char *seen_text;
static void my_scan(const char *text, double *value) {
    seen_text = text;
    *value = 0.25;
}

static void print_through(va_list *cursor) {
    char buffer[40];
    print_spec spec;
    memset(&spec, 0, sizeof spec);
    spec.precision = -1;
    spec.conversion = 'f';
    spec.pad_char = ' ';
    spec.version = 100;
    __EFG_printf(buffer, cursor, &spec);
}

static void call_print(int dummy, ...) {
    va_list args;
    va_start(args, dummy);
    print_through(&args);
    va_end(args);
}

int main(int argc, char **argv) {
    double value = 0;
    if (argc < 2) return 2;
    if (!strcmp(argv[1], "same")) {
        out((void *)__EFG_printf == (void *)__EFG_scanf ? "same\n" : "different\n");
        return 0;
    }
    if (!strcmp(argv[1], "forms")) {
        /* A routine tells the two records apart, whatever the flags. */
        print_spec narrow;
        wprint_spec wide;
        memset(&narrow, 0, sizeof narrow);
        memset(&wide, 0, sizeof wide);
        narrow.version = wide.version = 100;
        narrow.flags = SPEC_LONG_DOUBLE | SPEC_ALT;
        wide.flags = SPEC_LONG_DOUBLE;
        out(_EFG_IS_WIDE_SPEC(&narrow) ? "wide " : "narrow ");
        out(_EFG_IS_WIDE_SPEC(&wide) ? "wide\n" : "narrow\n");
        return 0;
    }
    if (!strcmp(argv[1], "print")) {
        out("before\n");
        call_print(0, 1.5);
        out("after\n");
        return 0;
    }
    if (!strcmp(argv[1], "scan")) {
        out("before\n");
        __EFG_scanf("1.5", &value);
        out("after\n");
        return 0;
    }
    if (!strcmp(argv[1], "installed")) {
        /* A component's routine, once stored, is what the hook calls. */
        __EFG_scanf = my_scan;
        __EFG_scanf("2.5e1", &value);
        out(value == 0.25 && seen_text && !strcmp(seen_text, "2.5e1") ? "called\n" : "not called\n");
        return 0;
    }
    return 2;
}
