#include "App/Launch.h"
#include "Engine/core/null/NullOperatingSystem.h"
#include "Game/menu/ScenePreloader.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// What the loading bar loads ahead is in the built data, so the preloading is not a
// pair of "no such file" lines at every start.
TEST(PreloadedData, TheAtlasesLoadedAheadAreInTheBuiltData)
{
    if (!std::filesystem::exists(std::string(XAL_RUN_DIR) + "/game.pack")) GTEST_SKIP() << "the game data is not built";
    Xal::SEngineSetup setup;
    setup.workingFolder = XAL_RUN_DIR;
    setup.makeOperatingSystem = [](Xal::CEngine& e) { return std::make_unique<Xal::CNullOperatingSystem>(e, 0); };
    auto engine = velkar::BuildGameEngine(std::move(setup));
    ASSERT_TRUE(engine->Start());
    for (const char* path : {game::CScenePreloader::kWorkerAtlas, game::CScenePreloader::kElementsAtlas}) {
        EXPECT_FALSE(engine->files->ReadFile(path, "rb").missing) << path;
        const std::string xml = std::string(path).substr(0, std::string(path).size() - 4) + ".xml";
        EXPECT_FALSE(engine->files->ReadFile(xml, "rb").missing) << xml << " describes its frames";
    }
}

} // namespace
