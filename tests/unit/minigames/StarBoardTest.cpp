/*
 * Checks the rules of the crystal board and its solver without a scene. Boards are put together as
 * XML by Ray, Crystal and Repeat and read into a CStarBoard; a state is then a list with one step
 * number per crystal, from which Lit works out who glows. Light starts at the first crystal and
 * passes on along the rays of crystals that are lit themselves. The solver tests search such
 * boards for clicks that light every crystal.
 */
#include "Game/minigames/star/StarBoard.h"
#include "Game/minigames/star/StarSolver.h"

#include "tests/unit/minigames/BoardTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using star::CStarBoard;

// A ray of two steps: the given target at step 0, and the other at step 1.
std::string Ray(int first, int second)
{
    // A target is the index of a crystal in the order of the file, and -1 lights nothing.
    return "<ray type=\"1\"><step angle=\"0\" activated=\"" + std::to_string(first) + "\"/><step angle=\"90\" activated=\"" +
           std::to_string(second) + "\"/></ray>";
}

std::string Crystal(bool first, const std::string& rays)
{
    // rays_count stays 0 even when rays follow, yet the tests below expect those rays to work, so
    // they are found by their elements and not by this number.
    return std::string("<object x=\"100\" y=\"100\" is_first=\"") + (first ? "true" : "false") + "\" rays_count=\"0\">" + rays +
           "</object>";
}


std::string Repeat(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// 0 (first) lights 1 at step 0; 1 lights 2 at step 0; 2 lights nothing; 3 lights 1 at step 1.
const std::string kChain = "<crystals>" + Crystal(true, Ray(1, -1)) + Crystal(false, Ray(2, -1)) + Crystal(false, Ray(-1, -1)) +
                           Crystal(false, Ray(-1, 1)) + "</crystals>";

TEST(StarBoard, CuttingTheLightDarkensEveryCrystalLitThroughIt)
{
    CStarBoard board;
    ASSERT_TRUE(testsupport::ReadBoard(board, kChain));
    // At step 0 the light runs from 0 to 1 to 2. In the last state crystal 3 points at 1, but no
    // ray reaches 3 itself, so it stays dark.
    EXPECT_EQ(board.Lit({0, 0, 0, 0}), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(board.Lit({1, 0, 0, 0}), (std::vector<bool>{true, false, false, false})) << "0 turned away from 1";
    EXPECT_EQ(board.Lit({0, 0, 0, 1}), (std::vector<bool>{true, true, true, false}))
        << "a dark crystal turns but lights nothing";
}

TEST(StarBoard, TheFirstCrystalNeverGoesDarkAndStepsWrapAround)
{
    CStarBoard board;
    ASSERT_TRUE(testsupport::ReadBoard(board, kChain));
    for (int step : {0, 1}) EXPECT_TRUE(board.Lit({step, 0, 0, 0})[0]);
    EXPECT_EQ(board.NextStep(0, 0), 1);
    EXPECT_EQ(board.NextStep(0, 1), 0) << "a crystal of two steps is back at step 0 on the second click";
}

TEST(StarBoard, TwoCrystalsPointingAtEachOtherDoNotKeepThemselvesLit)
{
    // 0 (first) lights 1 at step 0; 1 and 2 light each other at step 0.
    CStarBoard board;
    // 1 and 2 name each other at both steps, so only the step of crystal 0 decides whether light
    // gets in.
    ASSERT_TRUE(testsupport::ReadBoard(board, "<c>" + Crystal(true, Ray(1, -1)) + Crystal(false, Ray(2, 2)) + Crystal(false, Ray(1, 1)) + "</c>"));
    EXPECT_EQ(board.Lit({0, 0, 0}), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(board.Lit({1, 0, 0}), (std::vector<bool>{true, false, false})) << "no glowing ray reaches the pair";
}

TEST(StarBoard, RaysPointingNowhereOrAtThemselvesLightNothingAndAreReported)
{
    // The flag in each row tells whether the board can still be read: only a board without
    // crystals is refused, while the others are reported and kept. The sizes just have to pass the
    // limits: 40 crystals for 32, 9 rays for 8, 70 steps for 64.
    testsupport::ExpectReported<star::CStarBoard>({
        {"NoCrystals", "<crystals/>", false, "has no crystals"},
        {"Nowhere", "<c>" + Crystal(true, Ray(7, -1)) + Crystal(false, "") + "</c>", true, "points at no crystal"},
        {"NoNumber", "<c>" + Crystal(true, "<ray><step activated=\"one\"/></ray>") + "</c>", true, "points at no crystal"},
        {"Itself", "<c>" + Crystal(true, Ray(0, -1)) + Crystal(false, "") + "</c>", true, "points at itself"},
        {"ShortRay", "<c>" + Crystal(true, Ray(1, -1) + "<ray><step activated=\"1\"/></ray>") + Crystal(false, "") + "</c>", true,
         "has 1 steps of 2"},
        {"NoFirst", "<c>" + Crystal(false, Ray(-1, -1)) + "</c>", true, "no crystal that glows from the start"},
        {"TooManyCrystals", "<c>" + Repeat(Crystal(true, ""), 40) + "</c>", true, "more than 32 crystals"},
        {"TooManyRays", "<c>" + Crystal(true, Repeat(Ray(-1, -1), 9)) + "</c>", true, "crystal 0 has more than 8 rays"},
        {"TooManySteps", "<c>" + Crystal(true, "<ray>" + Repeat("<step/>", 70) + "</ray>") + "</c>", true,
         "more than 64 steps"},
    }, [](const star::CStarBoard& board) {
        for (const star::SCrystal& crystal : board.Crystals())
            for (const star::SRay& ray : crystal.rays) {
                EXPECT_LE(ray.angles.size(), 64u);
                // Each ray needs a target for every step of its crystal, even the ray that was
                // written too short; otherwise a step the crystal can reach would index past the
                // end.
                EXPECT_EQ(ray.targets.size(), size_t(crystal.stepCount));
                for (const int target : ray.targets) EXPECT_TRUE(target >= -1 && target < int(board.Crystals().size()));
            }
    });
}

TEST(StarSolver, ABoardTooLargeToSearchGivesUpInsteadOfRunningAway)
{
    // 32 crystals of eight rays with four steps each, the last crystal lit by no ray.
    std::string rays;
    for (int r = 0; r < 8; ++r)
        rays += "<ray><step activated=\"-1\"/><step activated=\"-1\"/><step activated=\"-1\"/><step activated=\"-1\"/></ray>";
    CStarBoard board;
    // The 31 crystals with four steps each have 4^31 states, about 4.6 x 10^18, and no ray lights
    // anything, so no early win can end the search.
    ASSERT_TRUE(testsupport::ReadBoard(board, "<c>" + Crystal(true, "") + Repeat(Crystal(false, rays), 31) + "</c>"));
    const auto solution = star::Solve(board, board.Start());
    EXPECT_EQ(solution.outcome, velkar::ESolveOutcome::TooLarge);
    // The one above the limit leaves room for the state that reveals it.
    EXPECT_LE(solution.statesSeen, star::kMaxSearchStates + 1);
}

TEST(StarSolver, FindsTheFewestClicksAndKnowsAnUnsolvableBoard)
{
    CStarBoard board;
    // The chain has only 2^4 = 16 states, so the search can go through them all and answer
    // Unsolvable, not TooLarge.
    ASSERT_TRUE(testsupport::ReadBoard(board, kChain));
    // Crystal 3 can only be reached by nobody: no ray points at it.
    EXPECT_EQ(star::Solve(board, board.Start()).outcome, velkar::ESolveOutcome::Unsolvable);
    CStarBoard two;
    ASSERT_TRUE(testsupport::ReadBoard(two, "<c>" + Crystal(true, Ray(-1, 1)) + Crystal(false, "") + "</c>"));
    const auto solution = star::Solve(two, two.Start());
    ASSERT_EQ(solution.outcome, velkar::ESolveOutcome::Solved);
    // A move is the index of the crystal clicked: one click takes crystal 0 from step 0 to step 1,
    // where its ray lights crystal 1.
    EXPECT_EQ(solution.moves, std::vector<int>{0});
}

} // namespace
