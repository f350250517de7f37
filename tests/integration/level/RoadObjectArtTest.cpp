#include "Engine/render/TextureManager.h"
#include "Engine/scene/Clip.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/video/VideoObject.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/scene/PathObjectCatalogue.h"
#include "tests/support/BuiltGame.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Counts the pictures (and videos) under an object; every picture must have its own texture.
void CheckPictures(const Xal::CBaseObject& object, Xal::CTextureResource* placeholder, const std::string& owner,
                   int& pictures)
{
    // A video draws its own frames.
    if (const auto* video = dynamic_cast<const Xal::CVideoObject*>(&object); video && video->GetDuration() > 0.0f)
        ++pictures;
    else if (const auto* image = dynamic_cast<const Xal::CGraphicsObject*>(&object); image && image->GetTextureResource()) {
        ++pictures;
        EXPECT_NE(image->GetTextureResource(), placeholder) << owner << ": " << object.GetId();
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) CheckPictures(*object.ChildAt(i), placeholder, owner, pictures);
}

// The road objects showcase (levels 90 summer and 91 winter) from the real data: one object
// of every catalogue type, each with its own art, and not one missing file.
TEST(RoadObjectArt, EveryTypeLoadsItsOwnArtInBothClimates)
{
    if (!fixtures::GameDataBuilt()) GTEST_SKIP() << "the game data is not built";
    for (const int level : {90, 91}) {
        auto engine = fixtures::MakeBuiltGame();
        ASSERT_TRUE(engine->Start());
        testing::internal::CaptureStdout();
        auto* scene = dynamic_cast<velkar::CSceneVelkar*>(engine->scenes.OpenScene("scene_game"));
        ASSERT_NE(scene, nullptr);
        int number = level;
        scene->DispatchEvent(Xal::Event("load_level", &number), nullptr);
        engine->Update();
        engine->Draw();
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.find("no such file"), std::string::npos) << out;
        EXPECT_EQ(out.find("has no clip"), std::string::npos) << out;
        EXPECT_EQ(out.find("unknown resource_id"), std::string::npos) << out;
        EXPECT_EQ(scene->GetClimate(), level == 90 ? "summer" : "winter");

        std::set<std::string> types;
        Xal::CTextureResource* placeholder = engine->textures->PlaceholderResource();
        for (const velkar::CBasePathObject* object : scene->Objects()) {
            types.insert(object->GetResourceId());
            int pictures = 0;
            CheckPictures(*object, placeholder, object->GetId(), pictures);
            // Markers and the progress bar give every object five pictures; scripted objects
            // get their art from scripts, the rest bring at least one of their own.
            const bool scripted = object->GetResourceId().find("game_scripted_") == 0;
            EXPECT_GE(pictures, scripted ? 5 : 6) << object->GetId();
        }
        // Houses have their own showcase (levels 92 and 93).
        for (const std::string& type : velkar::PathObjectTypeNames()) {
            if (type.rfind("game_house_", 0) == 0) continue;
            EXPECT_EQ(types.count(type), 1u) << type << " in level " << level;
        }
        engine->Shutdown();
    }
}

} // namespace
