// atoi, atol, strtol, strtoul and their wide forms.
#include <stdlib.h>
#include "core/errors.h"
#include "format/integer_parse.h"

using namespace brt::format;

namespace {

template <typename Char>
unsigned long parse_reporting(const Char *s, Char **end, int base, bool is_signed) {
    parse_result r = parse_integer(s, end, base, is_signed);
    if (r.error) brt::set_errno(r.error);
    return r.value;
}

}  // namespace

extern "C" long strtol(const char *s, char **end, int base) {
    return static_cast<long>(parse_reporting(s, end, base, true));
}
extern "C" unsigned long strtoul(const char *s, char **end, int base) {
    return parse_reporting(s, end, base, false);
}
extern "C" int atoi(const char *s) { return static_cast<int>(parse_decimal(s)); }
extern "C" long atol(const char *s) { return parse_decimal(s); }

// Also exported as _ustrtol, _ustrtoul, _uatoi and _uatol.
extern "C" long wcstol(const wchar_t *s, wchar_t **end, int base) {
    return static_cast<long>(parse_reporting(s, end, base, true));
}
extern "C" unsigned long wcstoul(const wchar_t *s, wchar_t **end, int base) {
    return parse_reporting(s, end, base, false);
}
extern "C" int _watoi(const wchar_t *s) { return static_cast<int>(parse_decimal(s)); }
extern "C" long _watol(const wchar_t *s) { return parse_decimal(s); }
