// The minigame frame on the game's own built data, in every language the game ships: the
// skip, help and bar labels stay on their buttons and bar, and the help text in its window.
#include "Game/minigames/aerostat/SceneAerostat.h"
#include "Game/minigames/final_fight/SceneFinalFight.h"
#include "Game/minigames/star/SceneStar.h"
#include "Game/minigames/swap/SceneSwap.h"
#include "tests/integration/scene/TextFitSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <type_traits>

namespace {

template <typename T>
void CheckFrame(const std::string& locale)
{
    auto engine = textfit::StartGame(locale);
    ASSERT_NE(engine, nullptr);
    std::unique_ptr<T> made;
    if constexpr (std::is_constructible_v<T, int>) made = std::make_unique<T>(1);
    else made = std::make_unique<T>();
    T& game = *made;
    game.BuildWindow();
    game.Show();
    engine->scenes.Root().AddChild(std::move(made));
    game.OfferSkip();
    game.ShowHelp();
    for (int i = 0; i < 60; ++i) engine->Update();
    engine->Draw();
    const std::string what = locale + " " + game.GetId();
    int checked = 0;
    textfit::CheckLabels(game, nullptr, what, checked);
    EXPECT_GE(checked, 4) << what << ": skip, help, and the help window's texts on its panel";

    // The bar has gone by now; its label must still fit it for the first 30 s.
    Xal::CBaseObject* bar = game.GetChild("ProgressBar", false);
    ASSERT_NE(bar, nullptr);
    bar->SetVisible(true);
    bar->SetColor(Xal::Color(255, 255, 255, 255));
    engine->Draw();
    auto* label = dynamic_cast<Xal::CLabelObject*>(bar->GetChild("skipLabel", false));
    ASSERT_NE(label, nullptr);
    size_t glyphs = 0;
    const textfit::SBox ink = textfit::InkBox(*label, glyphs);
    const textfit::SBox frame = textfit::WorldBox(*bar);
    EXPECT_GT(glyphs, 0u) << what;
    EXPECT_GE(ink.left, frame.left) << what;
    EXPECT_LE(ink.right, frame.right) << what;
    engine->Shutdown();
}

TEST(MinigameTextFit, TheFrameLabelsAndTheHelpFitInEveryLanguage)
{
    if (!std::filesystem::exists(std::string(XAL_RUN_DIR) + "/game.pack")) GTEST_SKIP() << "the game data is not built";
    for (const std::string locale : {"en", "ru"}) {
        CheckFrame<swap::CSceneSwap>(locale);
        CheckFrame<star::CSceneStar>(locale);
        CheckFrame<aerostat::CSceneAerostat>(locale);
        CheckFrame<final_fight::CSceneFinalFight>(locale);
    }
}

} // namespace
