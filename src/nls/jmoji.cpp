// Byte types, reading and writing one Shift-JIS character, and counting
// characters against bytes.
#include "nls/jstr_algorithms.h"

using namespace brt::nls;

extern "C" {

// Only a previous_type of 1 asks for a trail byte; after any other value the byte starts a new
// character. So 0x82 after 0 gives 1, and 0xA0 after that 1 gives 2.
int chkctype(unsigned char ch, int previous_type) { return byte_type(ch, previous_type); }

// n is a byte index from 0. The scan has to start at s, a character boundary, because a byte's
// type depends on the bytes before it.
int nthctype(const unsigned char *s, size_t n) { return nth_type<near_j>(np(s), n); }
int _fnthctype(_far_ptr s, size_t n) { return nth_type<far_j>(fp(s), n); }

unsigned char *jgetmoji(const unsigned char *s, unsigned short *code) {
    unsigned c;
    char *next = get_moji<near_j>(np(s), c);
    *code = static_cast<unsigned short>(c);
    return up(next);
}

// The code goes through its far pointer as two bytes, low byte first.
_far_ptr _fjgetmoji(_far_ptr s, _far_ptr code) {
    unsigned c;
    auto next = get_moji<far_j>(fp(s), c);
    // Both bytes are written even for a single-byte code, whose high byte is then 0.
    far_j::put(fp(code), c & 0xFF);
    far_j::put(fp(code) + 1, c >> 8);
    return fp(next);
}

unsigned char *jputmoji(unsigned char *s, unsigned int code) { return up(put_moji<near_j>(np(s), code)); }
_far_ptr _fjputmoji(_far_ptr s, unsigned int code) { return fp(put_moji<far_j>(fp(s), code)); }

size_t mtob(const unsigned char *s, size_t chars) { return moji_bytes<near_j>(np(s), chars); }
size_t _fmtob(_far_ptr s, size_t chars) { return moji_bytes<far_j>(fp(s), chars); }

// A character split by the limit is not counted: over 0x82 0xA0 0x41, 1 byte gives 0 and 3 bytes
// give 2, while mtob turns 2 characters back into 3 bytes.
size_t btom(const unsigned char *s, size_t bytes) { return moji_count_within<near_j>(np(s), bytes); }
size_t _fbtom(_far_ptr s, size_t bytes) { return moji_count_within<far_j>(fp(s), bytes); }

// Too large a count stops at the end of the text.
unsigned char *jstradv(const unsigned char *s, size_t chars) { return up(np(s) + moji_bytes<near_j>(np(s), chars)); }
_far_ptr _fjstradv(_far_ptr s, size_t chars) { return fp(fp(s) + moji_bytes<far_j>(fp(s), chars)); }

}  // extern "C"
