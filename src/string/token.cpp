// The tokenizers. Their positions live in the calling thread's data block,
// so tokenising on one thread never disturbs another.
#include "core/thread_data.h"
#include "string/api.h"
#include "string/far_position.h"

using namespace brt::str;

extern "C" {

char *strtok(char *s, const char *delims) {
    return tokenize<near_narrow>(s, mut(delims), brt::current_thread()->strtok_pos);
}

_far_ptr _fstrtok(_far_ptr s, _far_ptr delims) {
    return with_far_position(brt::current_thread()->fstrtok_pos, [&](far_ptr_t &position) {
        return tokenize<far_narrow>(cursor(s), cursor(delims), position);
    });
}

// A null position pointer means the thread's own wcstok position.
wchar_t *wcstok(wchar_t *s, const wchar_t *delims, wchar_t **position) {
    wchar_t *&pos = position ? *position : brt::current_thread()->wcstok_pos;
    return tokenize<near_wide>(s, mut(delims), pos);
}

wchar_t *_ustrtok(wchar_t *s, const wchar_t *delims) {
    return tokenize<near_wide>(s, mut(delims), brt::current_thread()->wcstok_pos);
}

}  // extern "C"
