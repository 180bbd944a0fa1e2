// Building the lead-byte tables of a code page, and the functions that
// choose and report the code page.
#include "core/startup.h"
#include "nls/conversion_memo.h"
#include "nls/mbcs.h"
#include "win32/win32.h"

extern "C" {
unsigned char __MBCSIsTable[257];
int __IsDBCS;
}

namespace brt::nls {

int current_codepage = CP_OEMCP;

bool build_tables(int codepage) {
    if (codepage == build_ansi) codepage = static_cast<int>(GetACP());
    else if (codepage == build_oem) codepage = static_cast<int>(GetOEMCP());
    if (codepage == build_single_byte) {
        for (unsigned char &entry : __MBCSIsTable) entry = 0;
        __IsDBCS = 0;
        current_codepage = 0;
        memo::forget();
        return true;
    }
    if (codepage == 0) codepage = CP_OEMCP;
    CPINFO info;
    if (!GetCPInfo(static_cast<UINT>(codepage), &info)) return false;
    for (unsigned char &entry : __MBCSIsTable) entry = 0;
    __IsDBCS = info.LeadByte[0] != 0;
    // The ranges come in (low, high) pairs, ended by a pair of zeros.
    for (unsigned i = 0; i + 1 < MAX_LEADBYTES && (info.LeadByte[i] || info.LeadByte[i + 1]); i += 2)
        for (unsigned c = info.LeadByte[i]; c <= info.LeadByte[i + 1]; ++c) __MBCSIsTable[c + 1] = 0x01;
    current_codepage = codepage == CP_OEMCP ? static_cast<int>(GetOEMCP()) : codepage;
    memo::forget();
    return true;
}

}  // namespace brt::nls

namespace brt::startup {
// The tables follow the OEM code page until the program chooses another.
void init_multibyte() { nls::build_tables(0); }
}  // namespace brt::startup

using namespace brt::nls;

extern "C" {

int _setmbcp(int codepage) {
    if (codepage == 0) codepage = build_single_byte;
    else if (codepage == -3) codepage = build_ansi;
    return build_tables(codepage) ? 0 : -1;
}

int _getmbcp(void) { return __IsDBCS ? current_codepage : 0; }

}  // extern "C"
