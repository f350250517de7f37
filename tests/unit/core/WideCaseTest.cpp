/*
 * Checks lower-casing of UTF-16 text and of single units against a table, then checks that
 * lowering twice changes nothing more.
 */
#include "Engine/core/WideCase.h"

#include <gtest/gtest.h>

namespace {

TEST(WideCaseTest, LowerCaseOfLatinGreekAndCyrillicLetters)
{
    // The multiplication sign sits among the accented capitals but has no case, so it must stay.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"ABC xyz 019", u"abc xyz 019"},
        {u"ÀÉÎÕÜÞ×ß", u"àéîõüþ×ß"},
        {u"ĀĂŁŃŒŠŽŸİ", u"āăłńœšžÿi"},
        {u"ΑΒΓΩΆΈΏ", u"αβγωάέώ"},
        {u"АБВЁЖЯЂЏ", u"абвёжяђџ"},
        {u"ҐӘӨӀ", u"ґәөӏ"},
        {u"日本 😀 ", u"日本 😀 "},
    };
    for (const auto& [upper, lower] : cases) EXPECT_EQ(Xal::ToLowerWide(upper), lower);
    // Lower-case letters and signs stay.
    for (char16_t unit = 0; unit < 0x0600; ++unit) {
        const char16_t lower = Xal::ToLowerWide(unit);
        EXPECT_EQ(Xal::ToLowerWide(lower), lower) << int(unit);
    }
}

} // namespace
