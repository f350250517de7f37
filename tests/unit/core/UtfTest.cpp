#include "Engine/core/Utf.h"

#include <gtest/gtest.h>

namespace {

struct UtfCase {
    std::string utf8;
    std::u16string utf16;
};

TEST(Utf, RoundTripsEveryPlane)
{
    const UtfCase cases[] = {
        {"", u""},
        {"abc", u"abc"},
        {"\xC3\xA9", u"\u00E9"},                  // é
        {"\xD0\x94\xD0\xBE", u"\u0414\u043E"},    // Cyrillic
        {"\xE2\x82\xAC", u"\u20AC"},              // euro sign
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},    // outside the basic plane: a surrogate pair
    };
    for (const UtfCase& c : cases) {
        EXPECT_EQ(Xal::Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Xal::Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(Utf, BrokenInputBecomesReplacementCharacters)
{
    const std::pair<std::string, std::u16string> cases[] = {
        {"\xC3", u"\uFFFD"},                  // truncated at the end
        {"a\xE2\x82", u"a\uFFFD"},            // truncated sequence
        {"\xC0\xAF", u"\uFFFD"},              // overlong slash
        {"\xED\xA0\x80", u"\uFFFD"},          // encoded surrogate
        {"\xFF", u"\uFFFD"},
    };
    for (const auto& [utf8, utf16] : cases) EXPECT_EQ(Xal::Utf8ToUtf16(utf8), utf16);
    EXPECT_EQ(Xal::Utf16ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx"); // unpaired surrogate
}

} // namespace
