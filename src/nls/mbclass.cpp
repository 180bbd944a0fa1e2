// Classes and case of multibyte character codes, from the system's locale
// information.
#include <mbctype.h>
#include "nls/jis.h"
#include "nls/legal.h"
#include "nls/mbcs.h"
#include "win32/win32.h"

namespace brt::nls {
namespace {

inline unsigned byte(char c) { return static_cast<unsigned char>(c); }

// The character of code c as a terminated string; returns its byte count.
// A code whose high byte is not a lead byte counts as that one byte.
size_t char_text(unsigned c, char text[3]) {
    text[0] = text[1] = text[2] = 0;
    if (c & 0xFF00) {
        text[0] = static_cast<char>(c >> 8);
        text[1] = static_cast<char>(c);
    } else {
        text[0] = static_cast<char>(c);
    }
    size_t length = is_lead(byte(text[0])) && text[1] ? 2 : 1;
    text[length] = 0;
    return length;
}

// The CT_CTYPE1 word of the character; false when the system gives none.
// The whole character is passed: the system classifies characters, and
// half a double-byte character is none.
bool ctype1(unsigned c, WORD &type) {
    char text[3];
    size_t length = char_text(c, text);
    WORD types[2] = {0, 0};
    if (GetStringTypeA(LOCALE_USER_DEFAULT, CT_CTYPE1, text, static_cast<int>(length), types) != 1) return false;
    type = types[0];
    return true;
}

int masked(unsigned c, unsigned mask) {
    WORD type;
    return ctype1(c, type) ? type & mask : 0;
}

unsigned convert_case(unsigned c, bool upper) {
    char text[3];
    size_t length = char_text(c, text);
    if (current_codepage == 932 && is_lead(byte(text[0]))) return upper ? jis_to_upper(c) : jis_to_lower(c);
    if (upper) CharUpperBuffA(text, 1);
    else CharLowerBuffA(text, 1);
    return length == 2 ? byte(text[0]) << 8 | byte(text[1]) : byte(text[0]);
}

}  // namespace
}  // namespace brt::nls

using namespace brt::nls;

extern "C" {

int _ismbcupper(unsigned int c) { return masked(c, C1_UPPER); }
int _ismbclower(unsigned int c) { return masked(c, C1_LOWER); }
int _ismbcdigit(unsigned int c) { return masked(c, C1_DIGIT); }
int _ismbcspace(unsigned int c) { return masked(c, C1_SPACE); }
int _ismbcpunct(unsigned int c) { return masked(c, C1_PUNCT); }
int _ismbccntrl(unsigned int c) { return masked(c, C1_CNTRL); }
int _ismbcxdigit(unsigned int c) { return masked(c, C1_XDIGIT); }
int _ismbcalpha(unsigned int c) { return masked(c, C1_ALPHA); }
int _ismbcalnum(unsigned int c) { return masked(c, C1_ALPHA | C1_DIGIT); }

int _ismbcprint(unsigned int c) {
    WORD type;
    return ctype1(c, type) && !(type & C1_CNTRL);
}

int _ismbcgraph(unsigned int c) {
    WORD type;
    if (!ctype1(c, type) || (type & (C1_SPACE | C1_CNTRL))) return 0;
    return type & (C1_ALPHA | C1_XDIGIT | C1_PUNCT | C1_DIGIT | C1_LOWER | C1_UPPER);
}

int _ismbcsymbol(unsigned int c) {
    return __IsDBCS && current_codepage == 932 && c >= 0x8141 && c <= 0x81AC && c != 0x817F;
}

int _ismbclegal(unsigned int c) { return legal_code(c); }

unsigned int _mbctoupper(unsigned int c) { return convert_case(c, true); }
unsigned int _mbctolower(unsigned int c) { return convert_case(c, false); }

}  // extern "C"
