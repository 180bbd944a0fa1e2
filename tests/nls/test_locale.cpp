// The locale functions: only "C" exists, under every category.
#include <gtest/gtest.h>
#include <climits>
#include <cstring>
#include "brt_nls.h"

namespace {

// Selects and queries the locale through the narrow and the wide function side by side and expects
// the same answer from both. Categories run from 0 to this value, and anything outside gives null,
// for a query as well as for a selection. The last test checks the fixed contents of the
// conventions structure.
const int lc_all = 6;

TEST(LocaleTest, NamesAndCategories) {
    // The name must match exactly: lower case, a trailing space or another name for the same
    // locale is refused. Categories 7 and -1 lie just outside the range.
    struct { int category; const char *name; bool found; } cases[] = {
        {lc_all, "", true},   {0, "C", true},   {lc_all, "C", true}, {5, "", true},
        {0, "fr", false},     {0, "c", false},  {0, "C ", false},    {7, "C", false},
        {-1, "C", false},     {lc_all, "POSIX", false},
    };
    for (auto &c : cases) {
        char *narrow = setlocale_(c.category, c.name);
        ASSERT_EQ(narrow != nullptr, c.found) << c.category << " '" << c.name << "'";
        if (narrow) EXPECT_STREQ(narrow, "C");
        wchar_t wide_name[8] = {};
        // Widening byte by byte is enough because the names are plain ASCII.
        for (int i = 0; c.name[i]; ++i) wide_name[i] = static_cast<unsigned char>(c.name[i]);
        wchar_t *wide = _wsetlocale_(c.category, wide_name);
        ASSERT_EQ(wide != nullptr, c.found) << c.category << " '" << c.name << "'";
        if (wide) EXPECT_EQ(std::wcscmp(wide, L"C"), 0);
    }
}

TEST(LocaleTest, QueriesReportTheSelection) {
    for (int category = 0; category <= lc_all; ++category) {
        ASSERT_NE(setlocale_(category, nullptr), nullptr) << category;
        EXPECT_STREQ(setlocale_(category, nullptr), "C");
        ASSERT_NE(_wsetlocale_(category, nullptr), nullptr) << category;
        EXPECT_EQ(std::wcscmp(_wsetlocale_(category, nullptr), L"C"), 0);
    }
    EXPECT_EQ(setlocale_(7, nullptr), nullptr);
    EXPECT_EQ(_wsetlocale_(-1, nullptr), nullptr);
}

TEST(LocaleTest, Conventions) {
    brt::lconv *lc = localeconv_();
    ASSERT_NE(lc, nullptr);
    // Repeated calls return the same structure, not a new one.
    EXPECT_EQ(localeconv_(), lc);
    EXPECT_STREQ(lc->decimal_point, ".");
    for (char *text : {lc->thousands_sep, lc->grouping, lc->int_curr_symbol, lc->currency_symbol,
                       lc->mon_decimal_point, lc->mon_thousands_sep, lc->mon_grouping, lc->positive_sign,
                       lc->negative_sign})
        EXPECT_STREQ(text, "");
    // CHAR_MAX is how C marks a numeric convention that the locale does not specify.
    for (char value : {lc->int_frac_digits, lc->frac_digits, lc->p_cs_precedes, lc->p_sep_by_space,
                       lc->n_cs_precedes, lc->n_sep_by_space, lc->p_sign_posn, lc->n_sign_posn})
        EXPECT_EQ(value, CHAR_MAX);
}

}  // namespace
