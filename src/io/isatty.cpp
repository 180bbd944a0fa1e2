#include <io.h>
#include "io/handle_table.h"

// A closed handle is no terminal, whatever its old slot value names.
extern "C" int isatty(int h) {
    return brt::io::is_open(h) && brt::io::terminal_test(h) ? 1 : 0;
}
