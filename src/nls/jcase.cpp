// Case conversion of full-width Latin letters in Shift-JIS.
#include <jstring.h>
#include "nls/jis.h"

extern "C" {
unsigned int jtoupper(unsigned int ch) { return brt::nls::jis_to_upper(ch); }
unsigned int jtolower(unsigned int ch) { return brt::nls::jis_to_lower(ch); }
}
