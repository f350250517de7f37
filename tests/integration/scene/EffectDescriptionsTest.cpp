// Every particle description of the game, read from the built pack as the game reads it:
// complete (no element reported missing), with a real texture, and emitting.
#include "Engine/core/Engine.h"
#include "Engine/render/TextureResource.h"
#include "Engine/scene/Emmiter.h"
#include "Engine/scene/ParticleObject.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Each description file gets its own effect object on one shared engine, and is destroyed before
// the next is loaded.
TEST(EffectDescriptions, EveryDescriptionLoadsWholeWithItsTextureAndEmits)
{
    if (!fs::exists(fs::path(XAL_RUN_DIR) / "game.pack")) GTEST_SKIP() << "the game data is not built";
    Xal::CEngine engine(Xal::SEngineSetup{XAL_RUN_DIR, {}, {}});
    engine.Configure();
    engine.Start();
    int described = 0;
    // File names come from the fixtures' folder, but loading goes through the engine's own path,
    // so "fire.xml" is asked for as "xml/effects/fire.xml".
    for (const auto& entry : fs::directory_iterator(fs::path(XAL_TEST_FIXTURES) / "../data/xml/effects")) {
        if (entry.path().extension() != ".xml") continue;
        const std::string path = "xml/effects/" + entry.path().filename().string();
        SCOPED_TRACE(path);
        // Capture covers only the loading, so start-up output does not count, and a single printed
        // line fails the description.
        testing::internal::CaptureStdout();
        auto* effect = new Xal::CParticleObject("effect");
        engine.scenes.Root().AddChild(effect);
        effect->Init(path, false, 0);
        const std::string lines = testing::internal::GetCapturedStdout();
        EXPECT_EQ(lines, "");
        const Xal::CEmmiter& emitter = *effect->GetEmitter();
        EXPECT_EQ(emitter.GetId(), entry.path().stem().string());
        EXPECT_GT(emitter.count, 0);
        // An assertion, because the next line dereferences the texture.
        ASSERT_NE(emitter.PoolTexture(), nullptr);
        EXPECT_NE(emitter.PoolTexture()->info.texture, engine.textures->PlaceholderInfo().texture);
        EXPECT_GT(emitter.lifeMax, 0.0f);
        effect->Shoot(5);
        // An emitter whose count is 3 must show 3 active particles here, not 5.
        EXPECT_EQ(emitter.ActiveCount(), std::min(5, emitter.count));
        effect->Destroy();
        ++described;
    }
    // Without this, an empty folder would pass with nothing checked.
    EXPECT_GE(described, 10);
}

} // namespace
