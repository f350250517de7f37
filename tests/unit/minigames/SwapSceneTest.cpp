/*
 * Drives the swap minigame scene from the outside: a test writes or copies a board file, opens the
 * scene, presses places by index, lets time pass and reads back the state string, the selection
 * and the busy flag. The board must be in place before the scene opens, since opening reads it.
 * Half of the tests use a generated row of 13 places whose pieces stand at both ends, and two
 * replay the solver's moves on the shipped board. The fixture's printed text and its count of
 * closings show what the scene reports to its surroundings.
 */
#include "Game/minigames/swap/Chip.h"
#include "Game/minigames/swap/SceneSwap.h"
#include "Game/minigames/swap/SwapSolver.h"
#include "Engine/scene/ButtonObject.h"
#include "tests/unit/minigames/MinigameTestSupport.h"
#include "tests/unit/level/LevelTestSupport.h"

#include <gtest/gtest.h>

namespace {

using swap::CSceneSwap;

// A row of 13 places, each joined to the next, and (with the shortcut) a path from 2 to 9,
// beside the enemy on 10.
std::string RowWithShortcut(bool shortcut = true)
{
    std::string xml = "<board>";
    for (int i = 0; i < 13; ++i) {
        xml += "<object id=\"" + std::to_string(i) + "\" x=\"" + std::to_string(100 + 60 * i) + "\" y=\"300\">";
        if (i > 0) xml += "<move id=\"" + std::to_string(i - 1) + "\"/>";
        if (i < 12) xml += "<move id=\"" + std::to_string(i + 1) + "\"/>";
        // The shortcut is written on both ends, so 2 lists 9 and 9 lists 2, just as neighbours in
        // the row list each other.
        if (shortcut && i == 2) xml += "<move id=\"9\"/>";
        if (shortcut && i == 9) xml += "<move id=\"2\"/>";
        xml += "</object>";
    }
    return xml + "</board>";
}

struct SwapSceneTest : testing::Test, testsupport::MinigameFixture {
    CSceneSwap* OpenRow()
    {
        WriteText("xml/minigames/swap/config.xml", RowWithShortcut());
        return Open<CSceneSwap>(1);
    }
    // Looks for a chip standing exactly on the place. When none does, the far-off point returned
    // equals no place of the row, so a comparison with a real place fails.
    static Xal::Vector ChipAt(CSceneSwap& game, int place)
    {
        for (size_t i = 0; i < game.ChildCount(); ++i)
            if (auto* chip = dynamic_cast<swap::CChip*>(game.ChildAt(i)); chip && chip->GetPosition() == game.Board().Places()[size_t(place)].at)
                return chip->GetPosition();
        return {-1e6f, -1e6f, 0.0f};
    }
};

TEST_F(SwapSceneTest, PressesChooseMoveTheSelectionAndRefuseFarPlaces)
{
    CSceneSwap* game = OpenRow();
    const std::string start = game->State();
    game->Press(5);
    EXPECT_EQ(game->Selected(), -1) << "an empty place with nothing chosen does nothing";
    game->Press(0);
    EXPECT_EQ(game->Selected(), 0);
    // The top byte of the colour is its alpha: 255 is a lit light and 0 a hidden one.
    EXPECT_EQ(game->SelectLight(0)->GetColor().argb >> 24, 255u);
    EXPECT_EQ(game->MoveLight(1)->GetColor().argb >> 24, 0u) << "place 1 is taken: no move light";
    game->Press(2);
    EXPECT_EQ(game->Selected(), 2) << "another piece takes the selection";
    EXPECT_EQ(game->SelectLight(0)->GetColor().argb >> 24, 0u);
    EXPECT_EQ(game->MoveLight(3)->GetColor().argb >> 24, 255u);
    // Place 2 leads to 1, 3 and 9, so 6 is free but out of reach.
    game->Press(6);
    EXPECT_EQ(game->Selected(), -1) << "a free place off the paths clears the selection";
    EXPECT_EQ(game->State(), start);
    EXPECT_FALSE(game->IsBusy());
}

TEST_F(SwapSceneTest, AMoveBesideAnEnemyBouncesCostsNothingAndInputReturnsAfterPointEightSeconds)
{
    CSceneSwap* game = OpenRow();
    const std::string start = game->State();
    const Xal::Vector home = game->Board().Places()[2].at;
    game->Press(2);
    // Place 9 is reachable by the shortcut but touches the enemy on 10, so the piece goes there
    // and comes back.
    game->Press(9);
    EXPECT_TRUE(game->IsBusy());
    EXPECT_EQ(game->State(), start) << "the model is unchanged";
    RunFor(0.5f);
    // Place 1 holds a piece that an idle scene would select, so a selection of -1 proves the press
    // was dropped.
    game->Press(1);
    EXPECT_EQ(game->Selected(), -1) << "presses during the bounce are ignored";
    // The checks stand on both sides of 0.8 s: 0.5 + 0.26 = 0.76 is still busy, and 0.06 more
    // makes 0.82.
    RunFor(0.26f);
    EXPECT_TRUE(game->IsBusy());
    RunFor(0.06f);
    EXPECT_FALSE(game->IsBusy()) << "0.8 s after the press";
    EXPECT_EQ(ChipAt(*game, 2), home) << "the knight is back on its place";
}

TEST_F(SwapSceneTest, AMoveBesideItsOwnSideSucceedsAndPressesWaitForIt)
{
    CSceneSwap* game = OpenRow();
    game->Press(2);
    game->Press(3);
    EXPECT_EQ(game->State(), "KK.K......EEE");
    EXPECT_TRUE(game->IsBusy());
    // Place 3 now holds the moved piece in the model, although its chip is still travelling.
    game->Press(3);
    EXPECT_EQ(game->Selected(), -1) << "presses during the 0.5 s move are ignored";
    RunFor(0.55f);
    EXPECT_FALSE(game->IsBusy());
    EXPECT_EQ(ChipAt(*game, 3), game->Board().Places()[3].at);
}

TEST_F(SwapSceneTest, TheSolvedBoardIgnoresPressesAndClosesTwoAndAHalfSecondsAfterTheLastMove)
{
    CopyShipped("xml/minigames/swap/config.xml");
    CSceneSwap* game = Open<CSceneSwap>(1);
    ASSERT_TRUE(game->IsPlayable());
    const auto solution = swap::Solve(game->Board(), game->State());
    ASSERT_FALSE(solution.moves.empty());
    // A move is two presses, and presses made while the scene is busy are lost, so the loop waits
    // between moves. The wait also ends on a win.
    for (const swap::SSwapMove& move : solution.moves) {
        game->Press(move.from);
        game->Press(move.to);
        while (game->IsBusy() && !game->IsWon()) Frame(16);
    }
    ASSERT_TRUE(game->IsWon());
    const std::string solved = game->State();
    game->Press(0);
    EXPECT_EQ(game->Selected(), -1);
    EXPECT_EQ(game->State(), solved);
    // 2.4 s falls short of the 2.5 s delay and 0.2 s more passes it.
    RunFor(2.4f);
    EXPECT_FALSE(game->IsClosing());
    EXPECT_EQ(closed, 0);
    RunFor(0.2f);
    EXPECT_TRUE(game->IsClosing());
    EXPECT_EQ(closed, 1);
}

// Solving the board earns the puzzle's trophy once; a board skipped unsolved earns nothing.
TEST_F(SwapSceneTest, OnlyASolvedBoardEarnsItsTrophy)
{
    auto owned = std::make_unique<testsupport::CTestProfile>();
    // Ownership moves to the level parts, so this plain pointer is valid until the profile is
    // replaced at the end of the test.
    testsupport::CTestProfile* profile = owned.get();
    velkar::LevelParts().profile = std::move(owned);
    CopyShipped("xml/minigames/swap/config.xml");
    CSceneSwap* skipped = Open<CSceneSwap>(1);
    skipped->SkipMinigame();
    RunFor(0.5f);
    EXPECT_EQ(profile->progress["trophy_22"], 0);

    CSceneSwap* game = Open<CSceneSwap>(1);
    // The solution is worked out once, from the opening state, before the first press changes it.
    for (const swap::SSwapMove& move : swap::Solve(game->Board(), game->State()).moves) {
        game->Press(move.from);
        game->Press(move.to);
        while (game->IsBusy() && !game->IsWon()) Frame(16);
    }
    ASSERT_TRUE(game->IsWon());
    // Runs past the 2.5 s closing delay, so a second award made on closing would show in the
    // count.
    RunFor(3.0f);
    EXPECT_EQ(profile->progress["trophy_22"], 1);
    velkar::LevelParts().profile = std::make_unique<velkar::ILevelProfile>();
}

TEST_F(SwapSceneTest, AnUnsolvableBoardOffersSkipAtOnce)
{
    // Without the shortcut the pieces stand in one row and can never pass each other.
    WriteText("xml/minigames/swap/config.xml", RowWithShortcut(false));
    CSceneSwap* game = Open<CSceneSwap>(1);
    EXPECT_NE(printed.find("cannot be solved; skipping is offered at once"), std::string::npos) << printed;
    EXPECT_FALSE(game->GetSkipButton()->IsDisabled());
    EXPECT_EQ(closed, 0) << "the player may still try";
}

TEST_F(SwapSceneTest, AMissingBoardClosesAtOnceAndRunsTheCallback)
{
    // Number 2 reads config_2.xml, which the test does not write, while number 1 reads config.xml.
    CSceneSwap* game = Open<CSceneSwap>(2);
    EXPECT_NE(printed.find("board xml/minigames/swap/config_2.xml cannot be played; the minigame closes"), std::string::npos)
        << printed;
    EXPECT_TRUE(game->IsClosing());
    EXPECT_EQ(closed, 1) << "the script learns at once that the minigame is over";
}

} // namespace
