// Exception frames of brimrt.dll: its support entries, which no header
// declares (compiled code reaches them through try_frame.h's records).
#pragma once
#include "brt_api.h"
#include "try_frame.h"

extern "C" {
void __TryUnwind(unsigned index);
void __TryUnwind2(unsigned index);
void __TryInit(try_rec *record);
void __TryFini(try_rec *record);
int __TryHandler(void *, void *, void *, void *);
int __TryHandler2(void *, void *, void *, void *);
}
