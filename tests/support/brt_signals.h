// Signals as the tests use them: the library's special handler values,
// spelled out so that the tests check them.
#pragma once
#include "brt_api.h"

#define BRT_SIG_IGN ((brt::__sig_func)1)
#define BRT_SIG_DFL ((brt::__sig_func)2)
#define BRT_SIG_ERR ((brt::__sig_func)3)
