// The menu screens and the widget showcase on the game's own built data, in every language
// the game ships: every text has its glyphs and stays inside its panel or button.
#include "App/Launch.h"
#include "Engine/core/null/NullOperatingSystem.h"
#include "tests/integration/scene/TextFitSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct SScreenCase {
    const char* path;
    int minimumChecked;  // texts that sit on a panel or button
};

class MenuTextFit : public testing::TestWithParam<SScreenCase> {};

// The add-player window's input takes at most this many characters.
constexpr size_t kLongestName = 16;

TEST_P(MenuTextFit, EveryTextFitsItsFrameInEveryLanguage)
{
    if (!std::filesystem::exists(std::string(XAL_RUN_DIR) + "/game.pack")) GTEST_SKIP() << "the game data is not built";
    for (const std::string locale : {"en", "ru"}) {
        Xal::SEngineSetup setup;
        setup.workingFolder = XAL_RUN_DIR;
        setup.makeOperatingSystem = [](Xal::CEngine& e) { return std::make_unique<Xal::CNullOperatingSystem>(e, 0); };
        auto engine = velkar::BuildGameEngine(std::move(setup));
        engine->screen.locale = locale;
        ASSERT_TRUE(engine->Start());
        ASSERT_EQ(engine->localization.GetLocale(), locale);
        auto screen = std::make_unique<Xal::CBaseObject>("screen");
        screen->LoadFromFile(GetParam().path);
        Xal::CBaseObject& shown = *screen;
        engine->scenes.Root().AddChild(std::move(screen));
        // Where the game shows a player's name: the longest the name input takes, in the
        // widest letters of either alphabet.
        for (const std::u16string& name : {std::u16string(kLongestName, u'Ж'), std::u16string(kLongestName, u'W')}) {
            textfit::ForEachLabel(shown, [&name](Xal::CLabelObject& label) {
                if (label.GetId() == "label_name" || label.GetId() == "label") label.SetText(name);
            });
            engine->Update();
            engine->Draw();
            int checked = 0;
            textfit::CheckLabels(shown, nullptr, locale + " " + GetParam().path, checked);
            EXPECT_GE(checked, GetParam().minimumChecked) << locale << " " << GetParam().path;
        }
        engine->Shutdown();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuTextFit,
                         testing::Values(SScreenCase{"xml/screens/title/title.xml", 9},
                                         SScreenCase{"xml/screens/preloader/preloader.xml", 3},
                                         SScreenCase{"xml/screens/common/window_confirm.xml", 3},
                                         SScreenCase{"xml/screens/common/window_options.xml", 8},
                                         SScreenCase{"xml/screens/common/window_credits.xml", 3},
                                         SScreenCase{"xml/screens/title/window_mode_selector.xml", 8},
                                         SScreenCase{"xml/screens/title/window_players.xml", 5},
                                         SScreenCase{"xml/screens/title/window_add_player.xml", 3},
                                         SScreenCase{"xml/screens/map/map_valdors.xml", 2},
                                         SScreenCase{"xml/screens/showcase/widgets.xml", 15}));

} // namespace
