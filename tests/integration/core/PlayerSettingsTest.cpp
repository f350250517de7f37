// The engine's start-up finds the profiles in the user's data folder and applies the current
// profile's settings; closing the game saves that profile.
#include "Engine/core/Engine.h"
#include "tests/support/TempData.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Xal {
namespace {

// Ties an engine's life to a scope: the constructor configures and starts it, the destructor shuts
// it down, so closing a block stands for quitting the game.
struct SStartedEngine {
    explicit SStartedEngine(const XalTest::CTempData& folder)
    {
        SEngineSetup setup;
        // Root() ends in a slash, as the paths built from it here show, and the setup gets the
        // folder without that last character.
        setup.workingFolder = folder.Root().substr(0, folder.Root().size() - 1);
        engine = std::make_unique<CEngine>(std::move(setup));
        testing::internal::CaptureStdout();
        engine->Configure();
        started = engine->Start();
        output = testing::internal::GetCapturedStdout();
    }
    // The body runs before the members are destroyed, so the engine still exists while it shuts
    // down.
    ~SStartedEngine() { engine->Shutdown(); }

    std::unique_ptr<CEngine> engine;
    bool started = false;
    std::string output;
};

TEST(PlayerSettings, CurrentProfileSettingsApplyAtStartAndTheProfileIsSavedOnQuit)
{
    XalTest::CTempData folder;
    // A fresh account: not even the user's data folder exists yet.
    ::setenv("XDG_DATA_HOME", (folder.Root() + "home/.local/share").c_str(), 1);
    folder.Write("Resources/xml/config.xml",
                 "<config><element id=\"company_name\" type=\"string\" value=\"Maker\"/>"
                 "<element id=\"product_name\" type=\"string\" value=\"Игра\"/>"
                 "<element id=\"use_default_player\" type=\"bool\" value=\"true\"/></config>");
    {
        // The inner block must end before the second engine is built; its closing brace runs the
        // shutdown that puts the changed profile on disk.
        SStartedEngine first(folder);
        ASSERT_TRUE(first.started);
        CEngine& engine = *first.engine;
        EXPECT_EQ(engine.players.folder, folder.Root() + "home/.local/share/Maker/Игра/");
        EXPECT_EQ(engine.players.current, 0);
        EXPECT_TRUE(engine.fullscreen);
        EXPECT_TRUE(engine.cursor.IsVisible());
        for (const char* group : {"ambience", "sounds", "music"}) EXPECT_FLOAT_EQ(engine.sound.GroupVolume(group), 0.5f);

        CBasePlayer& player = engine.players.GetCurrentPlayer();
        player.fullscreen = false;
        player.customCursor = false;
        // Profile volumes run to 100 and group volumes to 1: 20 becomes 0.2 for both ambience and
        // sounds, while 180 would give 1.8 and is held at 1.0.
        player.soundVolume = 20;
        player.musicVolume = 180; // hand-edited past the top: full volume
        engine.RequestQuit();
    }
    SStartedEngine second(folder);
    CEngine& engine = *second.engine;
    EXPECT_EQ(second.output.find("corrupted"), std::string::npos) << second.output;
    EXPECT_FALSE(engine.fullscreen);
    EXPECT_FALSE(engine.cursor.IsVisible());
    EXPECT_FLOAT_EQ(engine.sound.GroupVolume("ambience"), 0.2f);
    EXPECT_FLOAT_EQ(engine.sound.GroupVolume("sounds"), 0.2f);
    EXPECT_FLOAT_EQ(engine.sound.GroupVolume("music"), 1.0f);
    ::unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace Xal
