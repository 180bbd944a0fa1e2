// The generic-text names are the multibyte functions under other names:
// brimrt.dll gives both names the same address.
#include <windows.h>
#include <gtest/gtest.h>

namespace {

// Looks up pairs of exported names in brimrt.dll and expects one address for both. The table
// leaves out the trailing underscore of the exports, which is added just before the lookup, and a
// failure names the pair.
TEST(GenericNames, AreTheMultibyteFunctions) {
    // The count's unit shows in the pairing: _tcsnccpy is _mbsncpy, which counts characters, and
    // _tcsncpy is _mbsnbcpy, which counts bytes. The coll names share the functions of the cmp
    // names.
    const char *const pairs[][2] = {
        {"_tcschr", "_mbschr"},       {"_tcsclen", "_mbslen"},      {"_tcscmp", "_mbscmp"},
        {"_tcscoll", "_mbscmp"},      {"_tcsdec", "_mbsdec"},       {"_tcsicmp", "_mbsicmp"},
        {"_tcsicoll", "_mbsicmp"},    {"_tcsinc", "_mbsinc"},       {"_tcslwr", "_mbslwr"},
        {"_tcsnbcnt", "_mbsnbcnt"},   {"_tcsncat", "_mbsnbcat"},    {"_tcsnccat", "_mbsncat"},
        {"_tcsnccmp", "_mbsncmp"},    {"_tcsnccnt", "_mbsnccnt"},   {"_tcsnccoll", "_mbsncmp"},
        {"_tcsnccpy", "_mbsncpy"},    {"_tcsncicmp", "_mbsnicmp"},  {"_tcsncicoll", "_mbsnicmp"},
        {"_tcsncmp", "_mbsnbcmp"},    {"_tcsncoll", "_mbsnbcmp"},   {"_tcsncpy", "_mbsnbcpy"},
        {"_tcsncset", "_mbsnset"},    {"_tcsnextc", "_mbsnextc"},   {"_tcsnicmp", "_mbsnbicmp"},
        {"_tcsnicoll", "_mbsnbicmp"}, {"_tcsninc", "_mbsninc"},     {"_tcsnset", "_mbsnbset"},
        {"_tcspbrk", "_mbspbrk"},     {"_tcsrchr", "_mbsrchr"},     {"_tcsrev", "_mbsrev"},
        {"_tcsset", "_mbsset"},       {"_tcsspn", "_mbsspn"},       {"_tcsspnp", "_mbsspnp"},
        {"_tcsstr", "_mbsstr"},       {"_tcstok", "_mbstok"},       {"_tcsupr", "_mbsupr"},
        {"_tclen", "_mbclen"},        {"_tccpy", "_mbccpy"},        {"_tccmp", "_mbccmp"},
    };
    // Finds the DLL only if the process has it loaded already, and adds no reference that would
    // need releasing.
    HMODULE dll = GetModuleHandleA("brimrt.dll");
    ASSERT_NE(dll, nullptr);
    for (auto &p : pairs) {
        std::string generic = std::string(p[0]) + "_", function = std::string(p[1]) + "_";
        FARPROC g = GetProcAddress(dll, generic.c_str()), f = GetProcAddress(dll, function.c_str());
        // Without this check, two names that are both absent would compare equal as nulls and
        // pass.
        EXPECT_NE(f, nullptr) << function;
        EXPECT_EQ(g, f) << generic << " is not " << function;
    }
}

}  // namespace
