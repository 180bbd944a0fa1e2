// jstrtok. Unlike strtok its positions belong to the process, not to the
// thread: one for the near form, one for the far form.
#include "nls/jstr_algorithms.h"

using namespace brt::nls;

namespace {
char *near_position = nullptr;
brt::str::far_cursor<char> far_position = {0, 0};
}  // namespace

extern "C" {

unsigned char *jstrtok(unsigned char *s, const unsigned char *delimiters) {
    return up(j_tokenize<near_j>(np(s), np(delimiters), near_position));
}

_far_ptr _fjstrtok(_far_ptr s, _far_ptr delimiters) {
    return fp(j_tokenize<far_j>(fp(s), fp(delimiters), far_position));
}

}  // extern "C"
