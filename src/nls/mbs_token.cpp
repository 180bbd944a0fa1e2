// The multibyte tokenizer. Its positions (near and far) live in the
// calling thread's data block, so tokenising on one thread never disturbs
// another.
#include "core/thread_data.h"
#include "nls/mbs_api.h"
#include "string/far_position.h"

using namespace brt::nls::mbs;
namespace mb = brt::nls::mbs;

namespace {

template <class A> ptr_t<A> tok(ptr_t<A> s, ptr_t<A> delims, ptr_t<A> &position) {
    if (single_byte()) return brt::str::tokenize<A>(s, delims, position);
    return mb::tokenize<A>(s, delims, position);
}

}  // namespace

extern "C" {

unsigned char *_mbstok(unsigned char *s, const unsigned char *delims) {
    unsigned char *&slot = brt::current_thread()->mbstok_pos;
    char *position = mut(slot);
    char *token = tok<near_narrow>(mut(s), mut(delims), position);
    slot = bytes(position);
    return bytes(token);
}

_far_ptr _fmbstok(_far_ptr s, _far_ptr delims) {
    return brt::str::with_far_position(brt::current_thread()->fmbstok_pos, [&](far_ptr_t &position) {
        return tok<far_narrow>(cursor(s), cursor(delims), position);
    });
}

}  // extern "C"
