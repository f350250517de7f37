/*
 * Opens minigames the way level scripts do, through g_GameHelper, and follows their callbacks from
 * the script side. The fixture registers two puzzles by name and writes two swap boards of
 * different size, so the number of places tells which board was read. Tests run a script, step
 * frames, and look the window up in the scene by its name; callbacks leave their traces in
 * g_Array, which later scripts check.
 */
#include "Game/minigames/frame/MinigameRegistry.h"
#include "Game/minigames/star/SceneStar.h"
#include "Game/minigames/swap/SceneSwap.h"
#include "tests/unit/level/objects/ObjectTestSupport.h"
#include "tests/unit/script/ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Places in a row, each joined to the next.
std::string Board(int places)
{
    // Each place leads to the next and the last leads back: with 13 places, 11 leads to 12 and 12
    // to 11. It takes at least two places, since a single one would point to -1.
    std::string xml = "<board>";
    for (int i = 0; i < places; ++i)
        xml += "<object id=\"" + std::to_string(i) + "\" x=\"" + std::to_string(60 * i) + "\" y=\"100\"><move id=\"" +
               std::to_string(i + 1 < places ? i + 1 : i - 1) + "\"/></object>";
    return xml + "</board>";
}

class CreateMinigameTest : public testing::Test, protected testsupport::ObjectLevelFixture {
protected:
    // Registration comes before any script runs, because CreateMinigame finds a puzzle by the name
    // given here.
    CreateMinigameTest() : scripts(engine->scripts)
    {
        velkar::RegisterMinigame("minigame_swap", [](int board) { return std::make_unique<swap::CSceneSwap>(board); });
        velkar::RegisterMinigame("minigame_star", [](int board) { return std::make_unique<star::CSceneStar>(board); });
        // 13 places for board 1 and 14 for board 2.
        WriteText("xml/minigames/swap/config.xml", Board(13));
        WriteText("xml/minigames/swap/config_2.xml", Board(14));
        LoadObjects("");
    }
    // Returns null both when no window has that name and when the window is of another type.
    template <typename T>
    T* Open(const std::string& name) const
    {
        return dynamic_cast<T*>(scene->GetChild(velkar::MinigameWindowName(name), true));
    }
    testsupport::ScriptRunner scripts;
};

// These names must still work for a script that waits on the callback, or its level would be
// stuck. Script returns an empty text when nothing failed, so a false assert inside it shows up as
// a difference.
TEST_F(CreateMinigameTest, TheFourPuzzlesNotBuiltYetEndAtOnceAndRunTheirCallback)
{
    for (const char* name : {"minigame_ship", "minigame_spear", "minigame_differences", "minigame_final"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(scripts.Script(std::string("g_Array.done = false\n"
                                             "assert(g_GameHelper:CreateMinigame('") +
                                 name + "', SLB.CCallbackAction(function() g_Array.done = true end)))"),
                  "");
        Frame(16);
        Frame(16);
        EXPECT_EQ(scripts.Script("assert(g_Array.done)"), "");
    }
}

// SetCallback replaces the callback given to CreateMinigame, so only the second counter may move.
TEST_F(CreateMinigameTest, APuzzleOpensOverTheLevelAndItsLastCallbackRunsOnceWhenItCloses)
{
    EXPECT_EQ(scripts.Script("g_Array.first, g_Array.second = 0, 0\n"
                             "local game = g_GameHelper:CreateMinigame('minigame_swap',\n"
                             "  SLB.CCallbackAction(function() g_Array.first = g_Array.first + 1 end))\n"
                             "game:SetCallback(SLB.CCallbackAction(function() g_Array.second = g_Array.second + 1 end))"),
              "");
    auto* game = Open<swap::CSceneSwap>("minigame_swap");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetHelpKey(), "minigame_5");
    EXPECT_TRUE(game->IsVisible());
    Frame(16);
    game->SkipMinigame();
    // 20 frames are 0.32 s, enough for the window to close and leave the scene.
    for (int i = 0; i < 20; ++i) Frame(16);
    EXPECT_EQ(scripts.Script("assert(g_Array.first == 0 and g_Array.second == 1)"), "");
    EXPECT_EQ(Open<swap::CSceneSwap>("minigame_swap"), nullptr) << "the closed window is gone";
}

// The chosen board number is used up by one CreateMinigame call; without that, a later puzzle
// would open on the wrong board.
TEST_F(CreateMinigameTest, AScriptChoosesTheBoardOfTheNextPuzzleOnly)
{
    EXPECT_EQ(scripts.Script("g_GameHelper:SetMinigameBoard(2)\n"
                             "g_Array.a = g_GameHelper:CreateMinigame('minigame_swap', nil)"),
              "");
    auto* second = Open<swap::CSceneSwap>("minigame_swap");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Board().Places().size(), 14u);
    // Both windows carry the same name, so the first must be gone before the lookup below can find
    // the new one.
    second->SkipMinigame();
    for (int i = 0; i < 20; ++i) Frame(16);
    EXPECT_EQ(scripts.Script("g_Array.b = g_GameHelper:CreateMinigame('minigame_swap', nil)"), "");
    auto* first = Open<swap::CSceneSwap>("minigame_swap");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Board().Places().size(), 13u) << "the board after is the first again";
}

} // namespace
