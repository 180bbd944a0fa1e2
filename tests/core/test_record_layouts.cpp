// The records that compiled programs share with the library have fixed
// layouts: checked here, at compile time, against the public headers.
#include <cstddef>
#include "brt_filestat.h"

static_assert(sizeof(brt::FILE) == 26, "the stream record is 26 bytes");
static_assert(sizeof(brt::_heapinfo) == 14);
static_assert(sizeof(brt::DIR) == 293 && sizeof(brt::WDIR) == 549);
static_assert(sizeof(brt::find_t) == 286 && offsetof(brt::find_t, name) == 30);
static_assert(sizeof(brt::dosdate_t) == 5 && sizeof(brt::dostime_t) == 4);
static_assert(offsetof(brt_stat, st_size) == 22 && offsetof(brt_stat, st_attributes) == 42);
static_assert(offsetof(brt_stat, st_short_name) == 57 && sizeof(brt_stat) == 70);
static_assert(sizeof(brt_wstat) == 83);
static_assert(offsetof(brt::print_spec, version) == 28 && offsetof(brt::print_spec, tail_zeros) == 52);
static_assert(offsetof(brt::wprint_spec, version) == 31 && offsetof(brt::wprint_spec, tail_zeros) == 55);
