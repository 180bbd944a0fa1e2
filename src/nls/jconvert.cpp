// Code conversions of Shift-JIS characters: JIS X 0208 and Shift-JIS,
// hiragana and katakana, half-width ASCII and its full-width forms.
#include "nls/jtable.h"

using namespace brt::nls;

namespace {

// JIS rows and cells run 0x21 to 0x7E. Two JIS rows share one Shift-JIS
// lead byte: the odd row takes trail bytes 0x40 to 0x9E (skipping 0x7F),
// the even row 0x9F to 0xFC.
unsigned jis_to_sjis(unsigned ch) {
    unsigned hi = (ch >> 8) & 0xFF, lo = ch & 0xFF;
    if (!in_range(hi, 0x21, 0x7E) || !in_range(lo, 0x21, 0x7E)) return 0;
    unsigned trail;
    if (hi & 1)
        trail = lo + 0x1F + (lo >= 0x60);
    else
        trail = lo + 0x7E;
    unsigned lead = (hi - 1) / 2 + (hi < 0x5F ? 0x71 : 0xB1);
    return lead << 8 | trail;
}

unsigned sjis_to_jis(unsigned ch) {
    if (!jis_zen(ch)) return 0;
    unsigned lead = (ch >> 8) & 0xFF, trail = ch & 0xFF;
    unsigned hi = 2 * (lead - (lead < 0xA0 ? 0x71 : 0xB1)) + 1 + (trail >= 0x9F);
    unsigned lo;
    if (trail < 0x7F)
        lo = trail - 0x1F;
    else if (trail < 0x9F)
        lo = trail - 0x20;
    else
        lo = trail - 0x7E;
    return (hi & 0xFF) << 8 | (lo & 0xFF);
}

// The katakana codes skip 0x837F, so the hiragana from 0x82DE on are one
// further away from theirs.
unsigned to_kata(unsigned ch) {
    if (!jis_hira(ch)) return ch;
    unsigned c = low16(ch);
    return c + 0xA1 + (c >= 0x82DE);
}

// 0x8394 to 0x8396 have no hiragana.
unsigned to_hira(unsigned ch) {
    unsigned c = low16(ch);
    if (!jis_kana(ch) || c > 0x8393) return ch;
    return c - 0xA1 - (c >= 0x837F);
}

// The full-width forms of ASCII 0x20 to 0x7E.
constexpr unsigned short full_width[95] = {
    0x8140, 0x8149, 0x8168, 0x8194, 0x8190, 0x8193, 0x8195, 0x8166,  // blank ! " # $ % & '
    0x8169, 0x816A, 0x8196, 0x817B, 0x8143, 0x817C, 0x8144, 0x815E,  // ( ) * + , - . /
    0x824F, 0x8250, 0x8251, 0x8252, 0x8253, 0x8254, 0x8255, 0x8256,  // 0 to 7
    0x8257, 0x8258, 0x8146, 0x8147, 0x8183, 0x8181, 0x8184, 0x8148,  // 8 9 : ; < = > ?
    0x8197, 0x8260, 0x8261, 0x8262, 0x8263, 0x8264, 0x8265, 0x8266,  // @ A to G
    0x8267, 0x8268, 0x8269, 0x826A, 0x826B, 0x826C, 0x826D, 0x826E,  // H to O
    0x826F, 0x8270, 0x8271, 0x8272, 0x8273, 0x8274, 0x8275, 0x8276,  // P to W
    0x8277, 0x8278, 0x8279, 0x816D, 0x818F, 0x816E, 0x814F, 0x8151,  // X Y Z [ yen ] ^ _
    0x8165, 0x8281, 0x8282, 0x8283, 0x8284, 0x8285, 0x8286, 0x8287,  // ` a to g
    0x8288, 0x8289, 0x828A, 0x828B, 0x828C, 0x828D, 0x828E, 0x828F,  // h to o
    0x8290, 0x8291, 0x8292, 0x8293, 0x8294, 0x8295, 0x8296, 0x8297,  // p to w
    0x8298, 0x8299, 0x829A, 0x816F, 0x8162, 0x8170, 0x8150,          // x y z { | } overline
};

}  // namespace

extern "C" {

unsigned int jistojms(unsigned int ch) { return jis_to_sjis(ch); }
unsigned int jmstojis(unsigned int ch) { return sjis_to_jis(ch); }
unsigned int jtokata(unsigned int ch) { return to_kata(ch); }
unsigned int jtohira(unsigned int ch) { return to_hira(ch); }

unsigned int _mbcjistojms(unsigned int ch) { return jis_to_sjis(ch); }
unsigned int _mbcjmstojis(unsigned int ch) { return sjis_to_jis(ch); }
unsigned int _mbctokata(unsigned int ch) { return low16(to_kata(ch)); }
unsigned int _mbctohira(unsigned int ch) { return low16(to_hira(ch)); }

unsigned int hantozen(unsigned int ch) {
    unsigned c = low16(ch);
    return in_range(c, 0x20, 0x7E) ? full_width[c - 0x20] : c;
}

unsigned int zentohan(unsigned int ch) {
    unsigned c = low16(ch);
    for (unsigned i = 0; i < 95; ++i)
        if (full_width[i] == c) return 0x20 + i;
    return ch;
}

}  // extern "C"
