/*
 * Tests the find-the-differences puzzle at three levels: the scene with two known differences, the
 * board reader with faulty XML, and the shipped boards. A press counts on a difference itself or
 * at its mirrored place, where x changes sign and y stays. Each find raises the count, lights a
 * mark, sets off an effect and fades the difference, and the last find starts the wait before the
 * window closes. A board that cannot be won is still opened, but with the skip button ready.
 */
#include "Engine/scene/ButtonObject.h"
#include "Engine/scene/Emmiter.h"
#include "Game/minigames/differences/DifferencesBoard.h"
#include "Game/minigames/differences/Otherness.h"
#include "Game/minigames/differences/SceneDifferences.h"
#include "Game/minigames/frame/MinigameRegistry.h"
#include "tests/unit/minigames/BoardTestSupport.h"
#include "tests/unit/minigames/MinigameTestSupport.h"

#include <gtest/gtest.h>

namespace {

using differences::CDifferencesBoard;
using differences::CSceneDifferences;

// A square outline of half side 30 around (x, y), board pixels.
std::string Difference(int x, int y)
{
    // The outline points are absolute, not relative to x and y: for (112, 184) the first corner is
    // (82, 154).
    std::string xml = "<object x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" path=\"d.png\">";
    for (const auto& [dx, dy] : {std::pair{-30, -30}, {30, -30}, {30, 30}, {-30, 30}})
        xml += "<point x=\"" + std::to_string(x + dx) + "\" y=\"" + std::to_string(y + dy) + "\"/>";
    return xml + "</object>";
}

// Differences at (112, 184) (window -400, -200) and (812, 584) (window 300, 200), two marks.
const std::string kBoard = "<differences><otherness>" + Difference(112, 184) + Difference(812, 584) +
                           "</otherness><labels path=\"m.png\"><object x=\"500\" y=\"40\"/><object x=\"540\" y=\"40\"/></labels>"
                           "</differences>";

// The board is written before Open, which reads it. Both differences are far enough apart that one
// press cannot find two.
struct DifferencesSceneTest : testing::Test, testsupport::MinigameFixture {
    DifferencesSceneTest()
    {
        WriteText("xml/minigames/differences/config.xml", kBoard);
        game = Open<CSceneDifferences>(1);
    }
    CSceneDifferences* game = nullptr;
};

// The presses build on each other, so their order matters: foundAfter is the total so far, and a
// repeated press must leave it unchanged.
TEST_F(DifferencesSceneTest, APressOnEitherSideFindsADifferenceOnceAndLightsTheNextMark)
{
    struct SPress {
        const char* what;
        Xal::Vector at;
        int foundAfter;
    };
    // Difference 0 is at 112 - 512 = -400 and 184 - 384 = -200, so its mirror is (400, -200). The
    // last press is 25 units from the centre of difference 1 both ways, within its half side of
    // 30.
    const SPress presses[] = {
        {"beside every difference", {0.0f, 0.0f}, 0},
        {"the mirrored place of difference 0", {400.0f, -200.0f}, 1},
        {"difference 0 again, on its own side", {-400.0f, -200.0f}, 1},
        {"difference 0's mirror again", {400.0f, -200.0f}, 1},
        {"difference 1 itself, near its edge", {325.0f, 225.0f}, 2},
    };
    for (const SPress& press : presses) {
        SCOPED_TRACE(press.what);
        game->Press(press.at);
        EXPECT_EQ(game->FoundCount(), press.foundAfter);
    }
    EXPECT_TRUE(game->Differences()[0]->found);
    // Gives the marks time to light up and the found differences time to fade out.
    RunFor(1.6f);
    for (const differences::CLabel* mark : game->Marks()) EXPECT_EQ(mark->GetColor().A(), 255) << "both marks end lit";
    EXPECT_EQ(game->Differences()[0]->GetColor().A(), 0) << "a found difference fades away";
}

// Goes through the mouse handler instead of Press, so it also covers the step from mouse position
// to window position.
TEST_F(DifferencesSceneTest, AMousePressOnTheMirroredPictureFindsTheDifference)
{
    // The mouse is in world coordinates, so the window's own position is added. (-300, 200) is the
    // mirror of difference 1 at (300, 200).
    engine->input.mouse = game->GetWorldTransform().position + Xal::Vector(-300.0f, 200.0f, 0.0f);
    EXPECT_EQ(game->OnMouseDown(0), Xal::InputResult::Handled);
    EXPECT_EQ(game->FoundCount(), 1);
    EXPECT_TRUE(game->Differences()[1]->found);
}

// The effect exists from the start but is stopped; a find only switches it on for a while.
TEST_F(DifferencesSceneTest, AFoundDifferenceFlaresAtTheMirroredPlaceThenTheWindowClosesTwoSecondsAfterTheLast)
{
    const Xal::CEmmiter* effect = game->Differences()[0]->effect;
    ASSERT_NE(effect, nullptr);
    const Xal::Vector size = game->Differences()[0]->GetSize();
    // Half the width is taken off before the sign is turned: a width of 40 gives 420, a width of 0
    // gives 400.
    EXPECT_FLOAT_EQ(effect->GetPosition().x, -(-400.0f - size.x / 2.0f)) << "over the mirrored place";
    EXPECT_TRUE(effect->stopped);
    game->Press({-400.0f, -200.0f});
    EXPECT_FALSE(effect->stopped) << "it flares while the difference pops";
    RunFor(1.0f);
    EXPECT_TRUE(effect->stopped);
    // This is the last difference. Checks 1.9 s and 2.1 s after it enclose the two-second wait.
    game->Press({300.0f, 200.0f});
    RunFor(1.9f);
    EXPECT_EQ(closed, 0);
    RunFor(0.2f);
    EXPECT_EQ(closed, 1);
}

// The pool is the area divided by the multiplier, but at least 100: 300 x 200 / 1000 is 60 and is
// raised to 100, while 1000 x 500 / 1000 stays 500. A multiplier of 0 must give the floor and not
// divide.
TEST(DifferencesFlare, ThePoolHasAFloorOfAHundredAndEmitsAHundredthOfItselfAFrame)
{
    struct SCase {
        float w, h;
        int multiplier, pool;
    } cases[] = {{300, 200, 1000, 100}, {400, 400, 400, 400}, {1000, 500, 1000, 500}, {300, 200, 0, 100}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + " / " + std::to_string(c.multiplier));
        EXPECT_EQ(CSceneDifferences::PoolSize(c.w, c.h, c.multiplier), c.pool);
    }
    EXPECT_EQ(CSceneDifferences::PoolSize(300, 200, 1000) / 100, 1) << "one particle a frame";
}

// Being playable and being winnable are separate verdicts. A board without differences is refused;
// the other faults are reported and the board is kept, and only a difference that no press can hit
// makes it unwinnable.
TEST(DifferencesBoard, BadBoardsAreReportedAndAnUnfindableDifferenceMakesTheBoardUnwinnable)
{
    const std::string marks = "<labels path=\"m.png\"><object x=\"1\" y=\"1\"/><object x=\"2\" y=\"2\"/></labels>";
    struct SCase {
        testsupport::SBadBoard board;
        bool winnable;
    };
    // In order: x = 1100 is beyond a picture 1024 wide; the squares 270 to 330 and 290 to 350
    // share ground; two points enclose no area to press; and three differences with two marks can
    // still all be found.
    const SCase cases[] = {
        {{"no differences", "<differences><otherness/></differences>", false, "has no differences"}, false},
        {{"outside the picture", "<differences><otherness>" + Difference(1100, 300) + "</otherness>" + marks + "</differences>", true,
          "lies outside the picture"},
         true},
        {{"overlapping", "<differences><otherness>" + Difference(300, 300) + Difference(320, 310) + "</otherness>" + marks +
                             "</differences>",
          true, "overlap; one press finds both"},
         true},
        {{"a line for an outline",
          "<differences><otherness><object x=\"10\" y=\"10\"><point x=\"0\" y=\"0\"/><point x=\"20\" y=\"20\"/></object></otherness>" +
              marks + "</differences>",
          true, "cannot be found"},
         false},
        {{"too few marks", "<differences><otherness>" + Difference(100, 100) + Difference(300, 100) + Difference(500, 500) +
                               "</otherness>" + marks + "</differences>",
          true, "has 2 marks for 3 differences"},
         true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.board.name);
        CDifferencesBoard board;
        std::string printed;
        EXPECT_EQ(testsupport::ReadBoard(board, c.board.xml, &printed), c.board.playable);
        EXPECT_NE(printed.find(c.board.message), std::string::npos) << printed;
        // Winnability is only asked of a board that was accepted.
        if (c.board.playable) {
            EXPECT_EQ(board.IsWinnable(), c.winnable);
        }
    }
}

// Opens nothing by itself, so that each test can write or read its own board first.
struct UnwinnableDifferencesTest : testing::Test, testsupport::MinigameFixture {};

// The player could never finish this board, so the skip must not wait for its usual time.
TEST_F(UnwinnableDifferencesTest, ABoardWithADifferenceNoPressCanFindOffersTheSkipAtOnce)
{
    // A single point encloses no area, so no press can fall inside the outline.
    WriteText("xml/minigames/differences/config.xml",
              "<differences><otherness><object x=\"10\" y=\"10\"><point x=\"0\" y=\"0\"/></object></otherness></differences>");
    CSceneDifferences* game = Open<CSceneDifferences>(1);
    EXPECT_NE(printed.find("cannot be found"), std::string::npos) << printed;
    EXPECT_FALSE(game->GetSkipButton()->IsDisabled());
}

// Guards the real data files: any message from the reader counts as a failure, even when the board
// would still be playable.
TEST_F(UnwinnableDifferencesTest, TheShippedScenesReadWithoutAComplaint)
{
    for (int board = 1; board <= 3; ++board) {
        SCOPED_TRACE(board);
        // Uses the game's own rule for turning a board number into a file name, so a wrong name
        // fails at the load below.
        const std::string file = velkar::BoardPath(CSceneDifferences::kFolder, board);
        CDifferencesBoard read;
        std::string out;
        pugi::xml_document document;
        ASSERT_TRUE(document.load_file((std::string(XAL_TEST_FIXTURES) + "/../data/" + file).c_str()));
        // Starts after the file is loaded, so only what the board reader says is compared with the
        // empty text.
        testing::internal::CaptureStdout();
        EXPECT_TRUE(read.Read(document.document_element(), file));
        out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out, "");
        EXPECT_TRUE(read.IsWinnable());
        EXPECT_GE(read.Differences().size(), 7u);
        EXPECT_LE(read.Differences().size(), 10u);
    }
}

} // namespace
