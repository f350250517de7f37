/*
 * Clicks animals while a real player profile is installed and checks that finds are kept per game
 * mode without duplicates. The fixture creates the players, saves the current one and installs the
 * profile that passes finds on to it. Each find then goes through a decor's own click handling,
 * and the test reads the result from the player.
 */
#include "Engine/scene/AnimatedObject.h"
#include "Game/level/decor/AnimalDecor.h"
#include "Game/meta/LevelProfile.h"
#include "Game/meta/VelkarPlayer.h"
#include "tests/unit/level/LevelTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Animals found through the real profile of the engine's current player.
class AnimalCountTest : public testing::Test, protected testsupport::LevelFixture {
protected:
    AnimalCountTest()
    {
        velkar::CreatePlayers(engine->players, 6);
        std::filesystem::create_directories(folder / "profiles");
        // The folder needs its closing slash because the list path is made by plain concatenation.
        // The directory is created first so that the save has somewhere to write.
        engine->players.folder = (folder / "profiles").string() + "/";
        engine->players.listPath = engine->players.folder + "players.dat";
        velkar::LevelParts().profile = std::make_unique<velkar::CPlayerLevelProfile>();
        testing::internal::CaptureStdout();
        engine->players.SaveCurrent(); // slot 0 becomes the current profile
        testing::internal::GetCapturedStdout();
        player = velkar::CurrentPlayer();
    }
    void Find(const std::string& id)
    {
        // A new decor for every find starts unclicked, so a second owl is held back by the
        // player's record and not by a greeting still running.
        velkar::CAnimalDecor animal;
        animal.SetAnimal(id);
        animal.DispatchEvent(Xal::Event(Xal::Event::MouseUp), animal.Stay());
    }

    velkar::CVelkarPlayer* player = nullptr;
};

TEST_F(AnimalCountTest, AnAnimalCountsOnceInEachModeItIsFoundIn)
{
    ASSERT_NE(player, nullptr);
    testing::internal::CaptureStdout();
    player->SetMode(velkar::E_GAME_MODE_NORMAL);
    Find("owl");
    Find("owl");
    EXPECT_TRUE(player->HasAnimal("owl"));
    EXPECT_EQ(player->animals[velkar::E_GAME_MODE_NORMAL].size(), 1u);
    player->SetMode(velkar::E_GAME_MODE_RELAXED);
    // The owl found in normal mode doesn't count here; finding it again adds it to the relaxed set
    // and leaves the normal one at a single entry.
    EXPECT_FALSE(player->HasAnimal("owl"));
    Find("crab");
    Find("owl");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(player->animals[velkar::E_GAME_MODE_RELAXED].size(), 2u);
    EXPECT_EQ(player->animals[velkar::E_GAME_MODE_NORMAL].size(), 1u);
}

} // namespace
