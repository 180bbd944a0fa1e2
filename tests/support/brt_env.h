// The environment as the tests use it. The toolchain's headers make
// environ and _wenviron macros; brt_environ and brt_wenviron are the
// library's (static, so that a test that does not use them does not import
// them).
#pragma once
#include "brt_api.h"

#pragma push_macro("environ")
#pragma push_macro("_wenviron")
#undef environ
#undef _wenviron
static auto &brt_environ = brt::environ;
static auto &brt_wenviron = brt::_wenviron;
#pragma pop_macro("_wenviron")
#pragma pop_macro("environ")
