#include "Engine/render/Texture.h"
#include "Engine/render/TextureResource.h"
#include "Engine/scene/AnimatedObject.h"
#include "Engine/scene/GraphicsObject.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/workers/Worker.h"
#include "tests/support/BuiltGame.h"

#include <gtest/gtest.h>

namespace {

Xal::CTexture* PageOf(const velkar::CWorker& worker)
{
    if (!worker.Sprite() || !worker.Sprite()->FrameView()) return nullptr;
    const Xal::CTextureResource* frame = worker.Sprite()->FrameView()->GetTextureResource();
    return frame ? frame->info.texture : nullptr;
}

// Level 39 from the real data: the heroine plays from the start, the three others are locked
// until hired. Their pages keep only the file's bytes after the load; the heroine's keeps its
// pixels for the first frame's upload.
TEST(LockedWorkerArt, LockedPersonsPagesHoldNoPixelsAfterTheLoad)
{
    if (!fixtures::GameDataBuilt()) GTEST_SKIP() << "the game data is not built";
    auto engine = fixtures::MakeBuiltGame();
    ASSERT_TRUE(engine->Start());
    testing::internal::CaptureStdout();
    auto* scene = dynamic_cast<velkar::CSceneVelkar*>(engine->scenes.OpenScene("scene_game"));
    ASSERT_NE(scene, nullptr);
    int level = 39;
    scene->DispatchEvent(Xal::Event("load_level", &level), nullptr);
    testing::internal::GetCapturedStdout();

    ASSERT_EQ(scene->Workers().size(), 4u);
    int locked = 0;
    for (const velkar::CWorker* worker : scene->Workers()) {
        Xal::CTexture* page = PageOf(*worker);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->FileBacked());
        if (worker->IsVisible()) {
            EXPECT_EQ(page->Pixels().size(), size_t(page->Width()) * size_t(page->Height()) * 4);
            continue;
        }
        ++locked;
        EXPECT_TRUE(page->Pixels().empty());
        page->LoadPixels(); // what the first draw after a hire does
        EXPECT_EQ(page->Pixels().size(), size_t(page->Width()) * size_t(page->Height()) * 4);
    }
    EXPECT_EQ(locked, 3);
    engine->Shutdown();
}

} // namespace
