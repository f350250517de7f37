// The widget showcase on the game's own built data, in every language the game ships:
// every text is drawn with the font's own glyphs and stays inside the panel it sits on.
#include "App/Launch.h"
#include "Engine/core/null/NullOperatingSystem.h"
#include "tests/integration/scene/TextFitSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using textfit::CheckLabels;

TEST(ShowcaseTextFit, EveryTextOfTheWidgetShowcaseFitsItsPanelInEveryLanguage)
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
        screen->LoadFromFile("xml/screens/showcase/widgets.xml");
        Xal::CBaseObject& shown = *screen;
        engine->scenes.Root().AddChild(std::move(screen));
        engine->Update();
        engine->Draw();
        int checked = 0;
        CheckLabels(shown, nullptr, locale, checked);
        EXPECT_GE(checked, 15) << locale;
        engine->Shutdown();
    }
}

} // namespace
