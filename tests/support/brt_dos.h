// The DOS-compatible services as the tests use them. The toolchain's
// headers make diskfree_t a macro; brt_diskfree_t is the library's record.
#pragma once
#include "brt_api.h"

#pragma push_macro("diskfree_t")
#undef diskfree_t
using brt_diskfree_t = brt::diskfree_t;
#pragma pop_macro("diskfree_t")
