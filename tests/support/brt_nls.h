// Code pages as the tests use them.
#pragma once
#include "brt_api.h"

// Restores single-byte mode when a test that switched code pages ends.
struct code_page_scope {
    explicit code_page_scope(int cp) { ok = _setmbcp_(cp) == 0; }
    ~code_page_scope() { _setmbcp_(0); }
    bool ok;
};
