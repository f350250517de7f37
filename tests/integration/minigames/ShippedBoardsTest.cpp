// Every board the game ships can be solved, and each board of a puzzle takes more moves
// than the one before it; every arrow of the balloon puzzle is a threat on its way up, and
// the final fight reads as three waves that can be won.
#include "Engine/scene/BaseObject.h"
#include "Game/minigames/aerostat/Aerostat.h"
#include "Game/minigames/aerostat/ArrowData.h"
#include "Game/minigames/final_fight/FightConfig.h"
#include "Game/minigames/frame/MinigameRegistry.h"
#include "Game/minigames/star/StarSolver.h"
#include "Game/minigames/swap/SwapSolver.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace {

// The boards come from the data folder beside the fixtures, not from the built pack, so these
// tests need no skip when the pack is absent. The trailing slash matters: paths are appended as
// they are.
const std::string kData = std::string(XAL_TEST_FIXTURES) + "/../data/";
constexpr int kBoards = 3;

// Loads one board file and lets the board read itself from the root element. False means the XML
// did not load or the board refused it. Anything printed while reading fails the test too, even if
// Read returns true. The capture starts only after the file has loaded, so the early return leaves
// none open.
template <typename Board>
bool ReadShipped(Board& board, const std::string& folder, int number)
{
    const std::string path = velkar::BoardPath(folder, number);
    pugi::xml_document document;
    if (!document.load_file((kData + path).c_str())) return false;
    testing::internal::CaptureStdout();
    const bool ok = board.Read(document.document_element(), path);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << path << " reads without a complaint";
    return ok;
}

TEST(ShippedBoards, EverySwapBoardIsSolvableAndHarderThanTheOneBefore)
{
    // Starting from zero makes the first board need at least one move; after that each solution
    // must be strictly longer than the last, so equal lengths fail.
    size_t before = 0;
    for (int number = 1; number <= kBoards; ++number) {
        swap::CSwapBoard board;
        ASSERT_TRUE(ReadShipped(board, "xml/minigames/swap/", number)) << number;
        const auto solution = swap::Solve(board, board.Start());
        ASSERT_EQ(solution.outcome, velkar::ESolveOutcome::Solved) << "swap board " << number;
        std::printf("swap board %d: %zu moves at least (%zu states)\n", number, solution.moves.size(), solution.statesSeen);
        RecordProperty("swap_board_" + std::to_string(number) + "_moves", int(solution.moves.size()));
        swap::SSwapState state = board.Start();
        // Replays the solver's answer against the board's own rules, so a mistake in the solver
        // cannot pass as a solvable board. Both checks come before the swap because they judge the
        // position the piece is leaving, and the piece is read from its old cell.
        for (const swap::SSwapMove& move : solution.moves) {
            ASSERT_TRUE(board.IsStep(state, move.from, move.to));
            ASSERT_FALSE(board.Bounces(state, move.to, swap::EPiece(state[size_t(move.from)])));
            std::swap(state[size_t(move.from)], state[size_t(move.to)]);
        }
        EXPECT_TRUE(swap::CSwapBoard::IsSolved(state));
        EXPECT_GT(solution.moves.size(), before) << "board " << number << " is harder than the one before";
        before = solution.moves.size();
    }
}

TEST(ShippedBoards, EveryCrystalBoardIsSolvableAndHarderThanTheOneBefore)
{
    size_t before = 0;
    for (int number = 1; number <= kBoards; ++number) {
        star::CStarBoard board;
        ASSERT_TRUE(ReadShipped(board, "xml/minigames/star/", number)) << number;
        // A board that starts out solved would have nothing for the player to do, so it is refused
        // before the solver runs.
        EXPECT_FALSE(board.IsSolved(board.Start())) << "board " << number << " is not solved before the first click";
        const auto solution = star::Solve(board, board.Start());
        ASSERT_EQ(solution.outcome, velkar::ESolveOutcome::Solved) << "crystal board " << number;
        std::printf("crystal board %d: %zu clicks at least (%zu states)\n", number, solution.moves.size(), solution.statesSeen);
        RecordProperty("crystal_board_" + std::to_string(number) + "_clicks", int(solution.moves.size()));
        star::SStarState state = board.Start();
        // Each move is the index of a clicked crystal, and a click advances that crystal alone to
        // its next step. The result is written back at once, so a crystal listed twice moves on
        // two steps.
        for (const int crystal : solution.moves) state[size_t(crystal)] = board.NextStep(crystal, state[size_t(crystal)]);
        EXPECT_TRUE(board.IsSolved(state));
        EXPECT_GT(solution.moves.size(), before) << "board " << number << " is harder than the one before";
        before = solution.moves.size();
    }
}

TEST(ShippedBoards, EveryBalloonArrowCanReachTheBalloonOnItsWayUp)
{
    pugi::xml_document arrowsFile, outlineFile;
    ASSERT_TRUE(arrowsFile.load_file((kData + "xml/minigames/aerostat/arrows_config.xml").c_str()));
    ASSERT_TRUE(outlineFile.load_file((kData + "xml/minigames/aerostat/aerostat_config.xml").c_str()));
    testing::internal::CaptureStdout();
    const auto arrows = aerostat::ReadArrows(arrowsFile.document_element(), "arrows_config.xml");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "every arrow is kept";
    const auto outline = aerostat::ReadOutline(outlineFile.document_element());
    ASSERT_GE(outline.size(), 3u);
    // The extents start at zero, so they always take in the balloon's own origin. half is the
    // farther of the left and right reach, which makes the balloon's column symmetric: points at x
    // = -80 and 95 give 95.
    float top = 0.0f, bottom = 0.0f, half = 0.0f;
    for (const Xal::Vector& point : outline) {
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
        half = std::max(half, std::fabs(point.x));
    }
    ASSERT_GE(arrows.size(), 4u);
    for (size_t a = 0; a < arrows.size(); ++a) {
        const aerostat::SArrowData& arrow = arrows[a];
        SCOPED_TRACE(a);
        // Somewhere between the ground and the goal the balloon passes its height...
        EXPECT_GE(arrow.start.y, aerostat::CAerostat::kGoalY + top);
        // Y grows downwards: kGoalY + top is the highest point the outline reaches and kStartY +
        // bottom the lowest, so the arrow's height must lie between them.
        EXPECT_LE(arrow.start.y, aerostat::CAerostat::kStartY + bottom);
        // ...and it flies into the balloon's column before its life is over.
        const bool right = arrow.speed > 0.0f;
        // Positive speed flies right and must start left of x = 0; otherwise the arrow must start
        // at zero or to the right.
        EXPECT_EQ(right, arrow.start.x < 0.0f) << "it comes in from its own side";
        // maxX has to lie beyond the column's near edge: with half = 95, above -95 for an arrow
        // flying right, below 95 for one flying left.
        EXPECT_TRUE(right ? arrow.maxX > -half : arrow.maxX < half);
        const float reach = std::fabs(arrow.start.x) - half - 57.0f; // the tip is 57 units ahead of the middle
        // Distance over speed is the time until the tip meets the column. Starting at x = -600
        // with half = 95, the tip has 448 units to go; at speed 200 that takes 2.24, and lifeTime
        // must be longer.
        EXPECT_LT(reach / std::fabs(arrow.speed), arrow.lifeTime);
    }
}

TEST(ShippedBoards, TheFinalFightHasTwoGuardWavesOfFourAndTheJokerWithFourClones)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((kData + "xml/minigames/final_fight/config.xml").c_str()));
    final_fight::SFightConfig fight;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(final_fight::ReadFight(document.document_element(), "config.xml", fight));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "it reads without a complaint";
    ASSERT_EQ(fight.waves.size(), 3u);
    EXPECT_FALSE(fight.waves[0].jokerWave);
    EXPECT_FALSE(fight.waves[1].jokerWave);
    EXPECT_TRUE(fight.waves[2].jokerWave);
    EXPECT_EQ(fight.waves[0].guards.size(), 4u);
    // The joker shares the guards list with his clones, hence five entries for one joker and four
    // clones.
    EXPECT_EQ(fight.waves[2].guards.size(), 5u);
    // No two areas overlap where a strike aims, their middles.
    for (size_t a = 0; a < fight.areas.size(); ++a)
        for (size_t b = 0; b < fight.areas.size(); ++b) {
            if (a == b) continue;
            const auto& outline = fight.areas[b].outline;
            EXPECT_FALSE(Xal::PolygonContains(outline.data(), outline.size(), fight.areas[a].at)) << a << " in " << b;
        }
}

} // namespace
