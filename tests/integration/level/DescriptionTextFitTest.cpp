// The description panel of every road object and house of the showcase levels, in every
// language the game ships: each text has its glyphs and stays inside the panel's border.
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/objects/DescriptionManager.h"
#include "Game/level/scene/SceneVelkar.h"
#include "tests/integration/scene/TextFitSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The panel's painted border, in world units at its scale: texts stay clear of it.
constexpr float kBorderMargin = 6.0f;

TEST(DescriptionTextFit, EveryDescriptionFitsThePanelInEveryLanguage)
{
    if (!std::filesystem::exists(std::string(XAL_RUN_DIR) + "/game.pack")) GTEST_SKIP() << "the game data is not built";
    for (const std::string locale : {"en", "ru"})
        for (const int level : {90, 92}) {
            auto engine = textfit::StartGame(locale);
            ASSERT_NE(engine, nullptr);
            auto* scene = dynamic_cast<velkar::CSceneVelkar*>(engine->scenes.OpenScene("scene_game"));
            ASSERT_NE(scene, nullptr);
            int number = level;
            scene->DispatchEvent(Xal::Event("load_level", &number), nullptr);
            engine->Update();
            engine->Draw();
            int described = 0;
            for (velkar::CBasePathObject* object : scene->Objects()) {
                object->Describe();
                velkar::CObjectDescriptionManager* panel = velkar::CBasePathObject::DescriptionPanel();
                ASSERT_NE(panel, nullptr);
                if (!panel->IsVisible()) continue;
                engine->Draw();
                int checked = 0;
                textfit::CheckLabels(*panel, panel->ChildAt(0), locale + " level " + std::to_string(level) + " " +
                                                                    object->GetId(),
                                     checked, kBorderMargin);
                EXPECT_GE(checked, 1) << object->GetId();
                ++described;
            }
            EXPECT_GE(described, 10) << "level " << level;
            engine->Shutdown();
        }
}

} // namespace
