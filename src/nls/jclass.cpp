// Classification of Shift-JIS characters by kind and JIS level, and of
// half-width katakana bytes.
#include <ctype.h>
#include "nls/jtable.h"
#include "string/chartype.h"

using namespace brt::nls;

namespace {

int yes(bool b) { return b ? 1 : 0; }

bool non_kanji(unsigned c) { return c <= 0x889E; }
bool level1(unsigned c) { return in_range(c, 0x889F, 0x9872); }
bool level2(unsigned c) { return in_range(c, 0x989F, 0xEA9E); }

// The entry of c in a 257-entry byte table, none outside EOF and 0 to 255.
unsigned char entry(const unsigned char *table, unsigned c) {
    return c + 1 <= 256 ? table[c + 1] : 0;
}

}  // namespace

extern "C" {

int jiszen(unsigned int ch) { return yes(jis_zen(ch)); }
int jisupper(unsigned int ch) { return yes(jis_is_upper(ch)); }
int jislower(unsigned int ch) { return yes(jis_is_lower(ch)); }
int jisalpha(unsigned int ch) { return yes(jis_is_upper(ch) || jis_is_lower(ch)); }
int jisdigit(unsigned int ch) { return yes(in_range(low16(ch), 0x824F, 0x8258)); }
int jisspace(unsigned int ch) { return yes(low16(ch) == 0x8140); }
int jishira(unsigned int ch) { return yes(jis_hira(ch)); }
int jiskana(unsigned int ch) { return yes(jis_kana(ch)); }
int jiskigou(unsigned int ch) { return yes(in_range(low16(ch), 0x8141, 0x81AC) && low16(ch) != 0x817F); }
int jisl0(unsigned int ch) { return yes(jis_zen(ch) && non_kanji(low16(ch))); }
int jisl1(unsigned int ch) { return yes(jis_zen(ch) && level1(low16(ch))); }
int jisl2(unsigned int ch) { return yes(jis_zen(ch) && level2(low16(ch))); }

// Printable: a printable single byte or half-width katakana in the low
// byte, or a double-byte character.
int jisprint(unsigned int ch) {
    unsigned lo = ch & 0xFF;
    return yes((_IsTable[lo + 1] & brt::chartype::PRINT) || (_IsKTable[lo + 1] & (K_KANA | K_KANA_PUNCT)) ||
               jis_zen(ch));
}

int _ismbchira(unsigned int ch) { return yes(in_range(ch, 0x829F, 0x82F1)); }
int _ismbckata(unsigned int ch) { return yes(in_range(ch, 0x8340, 0x8396) && ch != 0x837F); }
// Every legal single-byte code counts as non-kanji.
int _ismbcl0(unsigned int ch) { return yes(legal_code(ch) && non_kanji(ch)); }
int _ismbcl1(unsigned int ch) { return yes(legal_code(ch) && level1(ch)); }
int _ismbcl2(unsigned int ch) { return yes(legal_code(ch) && level2(ch)); }

// In a double-byte code page the Shift-JIS classes, whatever the code
// page; in single-byte mode the letter and punctuation classes of the
// character table.
int _ismbbkalpha(unsigned int ch) {
    if (__IsDBCS) return entry(__932IsTable, ch) & _MB932_KANA;
    return entry(_IsTable, ch) & (brt::chartype::UPPER | brt::chartype::LOWER);
}

int _ismbbkpunct(unsigned int ch) {
    if (__IsDBCS) return entry(__932IsTable, ch) & _MB932_KANAPUNC;
    return entry(_IsTable, ch) & brt::chartype::PUNCT;
}

int _ismbbkana(unsigned int ch) {
    if (__IsDBCS) return entry(__932IsTable, ch) & (_MB932_KANA | _MB932_KANAPUNC);
    return yes(entry(_IsTable, ch) & (brt::chartype::UPPER | brt::chartype::LOWER | brt::chartype::PUNCT));
}

}  // extern "C"
