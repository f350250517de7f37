/*
 * Checks that scripts see the current profile as the global g_GamePlayer, an opaque value without
 * callable methods, and that there is no current player until profiles are created. The class is
 * registered before the player is published.
 */
#include "Game/meta/PlayerScript.h"

#include "Game/meta/VelkarPlayer.h"
#include "tests/unit/scene/SceneTestSupport.h"
#include "tests/unit/script/ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace {

class PlayerScriptTest : public testing::Test, protected testsupport::SceneFixture, protected testsupport::ScriptRunner {
protected:
    PlayerScriptTest() : ScriptRunner(engine->scripts) {}
};

TEST_F(PlayerScriptTest, GamePlayerIsTheCurrentProfile)
{
    velkar::CreatePlayers(engine->players, 46);
    // Picking slot 1 shows that the current index is followed, not simply the first slot.
    engine->players.current = 1;
    ASSERT_TRUE(engine->scripts.RegisterClasses(&velkar::RegisterPlayerScript));
    velkar::PublishCurrentPlayer(engine->scripts);
    EXPECT_EQ(Script("kind = type(g_GamePlayer) present = g_GamePlayer ~= nil"), "");
    EXPECT_TRUE(Boolean("present"));
    EXPECT_EQ(Text("kind"), "userdata");
    EXPECT_EQ(velkar::CurrentPlayer(), engine->players.slots[1].get());
    // The class offers scripts nothing to call.
    EXPECT_NE(Script("g_GamePlayer:Reset()"), "");
}

TEST_F(PlayerScriptTest, NoGameProfilesMeansNoGamePlayer)
{
    EXPECT_EQ(velkar::CurrentPlayer(), nullptr);
}

} // namespace
