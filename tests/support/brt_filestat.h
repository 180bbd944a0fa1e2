// File status as the tests use it. The toolchain's headers make stat and
// _wstat macros; brt_stat and brt_wstat are the library's records.
#pragma once
#include "brt_api.h"

#pragma push_macro("stat")
#pragma push_macro("_wstat")
#undef stat
#undef _wstat
using brt_stat = struct brt::stat;
using brt_wstat = struct brt::_wstat;
#pragma pop_macro("_wstat")
#pragma pop_macro("stat")
