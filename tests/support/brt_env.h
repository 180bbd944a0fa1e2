// The environment as the tests use it. The toolchain's headers make
// environ and _wenviron macros; brt_environ and brt_wenviron are the
// library's.
#pragma once
#include "brt_api.h"

#pragma push_macro("environ")
#pragma push_macro("_wenviron")
#undef environ
#undef _wenviron
inline auto &brt_environ = brt::environ;
inline auto &brt_wenviron = brt::_wenviron;
#pragma pop_macro("_wenviron")
#pragma pop_macro("environ")
