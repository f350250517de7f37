#include "Engine/scene/AssetPath.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

// "%LOCALE%" names the folder of the language the texts are shown in, which is English
// when the configured language has no texts.
TEST(AssetPath, LocaleFolderFollowsTheLanguageTheTextsUse)
{
    struct Case {
        const char* configured;
        bool hasFolder;
        const char* expected;
    };
    for (const Case c : {Case{"ru", true, "images/ru/sign.png"}, Case{"de", false, "images/en/sign.png"},
                         Case{"", false, "images/en/sign.png"}}) {
        testsupport::SceneFixture h;
        h.WriteText("xml/strings.xml", "<Workbook/>");
        if (c.hasFolder) std::filesystem::create_directories(h.folder / "Resources/localization" / c.configured);
        h.engine->localization.Load("xml/strings.xml", c.configured, *h.engine->files, *h.engine->resources);
        EXPECT_EQ(Xal::LocalizedPath("images/%LOCALE%/sign.png"), c.expected) << c.configured;
    }
}

} // namespace
