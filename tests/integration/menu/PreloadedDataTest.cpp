#include "Game/menu/ScenePreloader.h"
#include "tests/support/BuiltGame.h"

#include <gtest/gtest.h>

namespace {

// What the loading bar loads ahead is in the built data, so the preloading is not a
// pair of "no such file" lines at every start.
TEST(PreloadedData, TheAtlasesLoadedAheadAreInTheBuiltData)
{
    if (!fixtures::GameDataBuilt()) GTEST_SKIP() << "the game data is not built";
    auto engine = fixtures::MakeBuiltGame();
    ASSERT_TRUE(engine->Start());
    for (const char* path : {game::CScenePreloader::kWorkerAtlas, game::CScenePreloader::kElementsAtlas}) {
        EXPECT_FALSE(engine->files->ReadFile(path, "rb").missing) << path;
        const std::string xml = std::string(path).substr(0, std::string(path).size() - 4) + ".xml";
        EXPECT_FALSE(engine->files->ReadFile(xml, "rb").missing) << xml << " describes its frames";
    }
}

} // namespace
