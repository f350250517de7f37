/*
 * Puts the ship channel through three kinds of test: a running scene, damaged channel texts and
 * the shipped data. The scene tests write a small channel made by Stage, open the scene over it,
 * and then either call Sail with a chosen time step or let RunFor pass whole frames through the
 * engine. The damaged channels need no scene: each is read as stage 1 and, if that succeeds,
 * searched for a way to the end. The last test runs the same search on the shipped files and times
 * the collision tests.
 */
#include "Engine/scene/ButtonObject.h"
#include "Game/minigames/ship/SceneShip.h"
#include "Game/minigames/ship/ShipPieces.h"
#include "Game/minigames/ship/ShipRules.h"
#include "tests/unit/minigames/BoardTestSupport.h"
#include "tests/unit/minigames/MinigameTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace {

using ship::CSceneShip;

// Window coordinates written as board pixels of the 1366 x 768 channel.
std::string At(const char* x, const char* y, float wx, float wy)
{
    // The window's centre is board pixel (683, 384), so (-100, 160) becomes x="583.000000"
    // y="544.000000". The leading space lets the result follow a tag name or another attribute
    // directly.
    return std::string(" ") + x + "=\"" + std::to_string(wx + 683.0f) + "\" " + y + "=\"" + std::to_string(wy + 384.0f) + "\"";
}

// Gives the corners in order round the rectangle, so that the sides of the outline do not cross.
std::string Box(float x0, float y0, float x1, float y1)
{
    std::string xml;
    for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) xml += "<point" + At("x", "y", x, y) + "/>";
    return xml;
}

// A straight channel from left to right: a checkpoint gate every 200 units, the last at
// x = 300; a rock just above a pirate, which lies south of the way.
std::string Stage(int id)
{
    std::string xml = "<stage id=\"" + std::to_string(id) + "\" bg_path=\"bg.png\"><checkpoints>";
    xml += "<object" + At("ship_x", "ship_y", -400, 0) + At("anchor_x", "anchor_y", -350, 0) + "/>";
    // The gates get the indices 1 to 3 after the start. Each is 40 wide and 600 high: the one at x
    // = -200 takes in x from -220 to -180 and y from -300 to 300.
    for (const float x : {-200.0f, 0.0f, 300.0f})
        xml += "<object" + At("ship_x", "ship_y", x, 0) + At("anchor_x", "anchor_y", x + 50, 0) + ">" + Box(x - 20, -300, x + 20, 300) +
               "</object>";
    // With the outline of kStone this rock spans y from 140 to 180. As y grows downward, the
    // pirate at y = 200 starts just below its lower edge.
    xml += "</checkpoints><stones><object" + At("x", "y", -100, 160) + " scale=\"1\"/></stones>";
    xml += "<pirates><object" + At("x", "y", -100, 200) + "/></pirates>";
    xml += "<shores><shore>" + Box(-683, -384, 683, -330) + "</shore></shores></stage>";
    return xml;
}

const std::string kChannel = "<ship>" + Stage(1) + Stage(2) + "</ship>";
const std::string kStone = "<stone><point x=\"-20\" y=\"-20\"/><point x=\"20\" y=\"-20\"/><point x=\"20\" y=\"20\"/>"
                           "<point x=\"-20\" y=\"20\"/></stone>";

struct ShipSceneTest : testing::Test, testsupport::MinigameFixture {
    ShipSceneTest()
    {
        // Both files must be in place before Open builds the window.
        WriteText(CSceneShip::kConfig, kChannel);
        WriteText(CSceneShip::kStoneConfig, kStone);
        game = Open<CSceneShip>();
    }
    // Puts the ship at (x, y) under sail toward an anchor held dx to its right.
    void SailFrom(float x, float y, float dx)
    {
        game->Ship()->SetPosition({x, y, 0.0f});
        game->Anchor()->SetPosition({x + dx, y, 0.0f});
        // Stands for holding the anchor with the mouse; without it Sail leaves the ship where it
        // is.
        game->SetMoving(true);
    }
    // Not owned here: Open hands the scene over to level and returns a plain pointer.
    CSceneShip* game = nullptr;
};

// With the speed equal to the distance left, a step of 0.01 s covers a hundredth of it. The first
// goes from -400 to -399; after 51 steps about 59.9 of the 100 units are left, so the next step is
// about 0.6, under the bound of 0.65.
TEST_F(ShipSceneTest, TheShipSailsAtTheAnchorsDistanceASecondAndStopsWhenItIsLetGo)
{
    EXPECT_EQ(printed.find("Ship channel"), std::string::npos) << "the test channel is sound\n" << printed;
    EXPECT_TRUE(game->GetSkipButton()->IsDisabled());
    SailFrom(-400.0f, 0.0f, 100.0f);
    game->Sail(0.01f);
    EXPECT_NEAR(game->Ship()->GetPosition().x, -399.0f, 1e-3f) << "100 units a second at first";
    for (int i = 0; i < 50; ++i) game->Sail(0.01f);
    const float before = game->Ship()->GetPosition().x;
    game->Sail(0.01f);
    EXPECT_LT(game->Ship()->GetPosition().x - before, 0.65f) << "slower as the anchor comes near";
    game->SetMoving(false);
    const float stopped = game->Ship()->GetPosition().x;
    game->Sail(0.5f);
    EXPECT_FLOAT_EQ(game->Ship()->GetPosition().x, stopped) << "stopped at once";
    game->SetMoving(true);
    game->Ship()->SetPosition({-100.0f, 80.0f, 0.0f}); // in the pirate's range
    // The pirate is 120 units away and would give chase in a real frame, so its unchanged place
    // shows that the bad time does not reach it either.
    game->Sail(NAN);
    EXPECT_EQ(game->Ship()->GetPosition(), Xal::Vector(-100.0f, 80.0f, 0.0f)) << "a frame time that is no number moves nothing";
    EXPECT_EQ(game->Pirates().front()->GetPosition(), game->Pirates().front()->startPosition);
}

TEST_F(ShipSceneTest, TheMouseSteersByPressingOnTheAnchorDraggingItAndLettingGo)
{
    // The mouse is in world coordinates while ship and anchor are placed relative to the scene, so
    // each mouse place below adds this origin.
    const Xal::Vector origin = game->GetWorldTransform().position;
    const Xal::Vector start = game->Ship()->GetPosition();
    engine->input.mouse = origin + Xal::Vector(0.0f, 200.0f, 0.0f);
    game->OnMouseDown(0);
    EXPECT_FALSE(game->Ship()->moving) << "a press beside the anchor holds nothing";
    engine->input.mouse = origin + game->Anchor()->GetPosition();
    game->OnMouseDown(0);
    EXPECT_TRUE(game->Anchor()->dragging);
    EXPECT_TRUE(game->Ship()->moving);
    engine->input.mouse = origin + Xal::Vector(-250.0f, 0.0f, 0.0f);
    game->OnMouseMove();
    EXPECT_EQ(game->Anchor()->GetPosition(), Xal::Vector(-250.0f, 0.0f, 0.0f)) << "the anchor follows the mouse";
    // Makes 31 frames of 16 ms. With the anchor dragged to 150 units ahead the ship covers about
    // 59 units; with the anchor still 50 ahead it would cover just under 20, so the bound below
    // also shows that the drag raised the speed.
    RunFor(0.5f);
    const float sailed = game->Ship()->GetPosition().x;
    EXPECT_GT(sailed, start.x + 20.0f);
    game->OnMouseUp(0);
    EXPECT_FALSE(game->Ship()->moving);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(game->Ship()->GetPosition().x, sailed) << "let go, it stops";
}

TEST_F(ShipSceneTest, APirateChasesOnlyWithinItsRangeAndARockHoldsItBack)
{
    // The number in brackets in each case is twice the sum of the distances along both axes: 70
    // and 70 give 2 x 140 = 280. The cases thus place the limit of the chase between 280 and 300.
    ship::CPiratesShip* pirate = game->Pirates().front();
    struct SCase {
        const char* what;
        Xal::Vector ship;
        bool moves;
    } cases[] = {
        {"200 units away (400)", {-100.0f, 0.0f}, false},
        {"150 units away (300)", {-100.0f, 50.0f}, false},
        {"140 units along one axis (280)", {40.0f, 200.0f}, true},
        {"70 and 70 (280)", {-30.0f, 270.0f}, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts afresh, since a pirate that has moved would no longer be at the
        // distance the case names.
        pirate->SetPosition(pirate->startPosition);
        game->Ship()->SetPosition(c.ship);
        // Moves the pirate although the ship is not under sail; 80 units a second for 0.1 s make
        // the 8 units expected below.
        game->Sail(0.1f);
        const Xal::Vector p = pirate->GetPosition();
        const float moved = std::hypot(p.x - pirate->startPosition.x, p.y - pirate->startPosition.y);
        EXPECT_NEAR(moved, c.moves ? 8.0f : 0.0f, 1e-3f) << "80 units a second";
    }
    // The ship north of the rock, in range: the pirate sails up against the rock and stays.
    pirate->SetPosition(pirate->startPosition);
    game->Ship()->SetPosition({-100.0f, 80.0f, 0.0f});
    // These 3.2 s are enough for 256 units, and the ship is only 120 away. The pirate has time to
    // reach it, so what keeps its centre below y = 180 is the rock, whose lower edge lies there.
    for (int i = 0; i < 200; ++i) game->Sail(0.016f);
    EXPECT_GT(pirate->GetPosition().y, 180.0f) << "never past the rock";
    EXPECT_FALSE(game->IsSinking());
}

TEST_F(ShipSceneTest, OnlyTheNextCheckpointCountsAndASunkShipRestartsAtTheLastOnePassedWithThePiratesBack)
{
    const ship::SStage& stage = game->StageData();
    struct SCase {
        int current;
        Xal::Vector at;
        int passed;
    } cases[] = {{0, {0.0f, 0.0f}, -1}, {0, {-200.0f, 0.0f}, 1}, {1, {0.0f, 100.0f}, 2}, {3, {300.0f, 0.0f}, -1}, {0, {-200.0f, 320.0f}, -1}};
    // PassedCheckpoint takes the last checkpoint reached and a place, and returns the index of the
    // gate passed or -1. After checkpoint 1, (0, 100) lies in gate 2 and gives 2; after 3 no gate
    // follows; (-200, 320) misses gate 1, which ends at y = 300.
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + " at " + std::to_string(c.at.x));
        EXPECT_EQ(ship::PassedCheckpoint(stage, c.current, c.at), c.passed);
    }
    SailFrom(-25.0f, 0.0f, 40.0f);
    game->Sail(0.02f);
    EXPECT_EQ(game->CurrentCheckpoint(), 0) << "gate 2 before gate 1 counts for nothing";
    // Starts inside gate 1 and moves 40 x 0.02 = 0.8 units to -204.2, still inside it; the next
    // pair does the same in gate 2.
    SailFrom(-205.0f, 0.0f, 40.0f);
    game->Sail(0.02f);
    SailFrom(-5.0f, 0.0f, 40.0f);
    game->Sail(0.02f);
    ASSERT_EQ(game->CurrentCheckpoint(), 2);
    // Put elsewhere so that its return can be seen. It then stays at its start for the frames left
    // over, because the restarted ship at (0, 0) is out of range: 2 x (100 + 200) = 600.
    game->Pirates().front()->SetPosition({150.0f, 250.0f, 0.0f});
    game->Sink();
    EXPECT_FALSE(game->Anchor()->IsVisible());
    EXPECT_TRUE(game->Pirates().front()->stopped);
    RunFor(0.8f);
    EXPECT_FALSE(game->IsSinking());
    EXPECT_EQ(game->Ship()->GetPosition(), stage.checkpoints[2].shipPosition);
    EXPECT_EQ(game->Anchor()->GetPosition(), stage.checkpoints[2].anchorPosition);
    EXPECT_TRUE(game->Anchor()->IsVisible());
    EXPECT_EQ(game->Pirates().front()->GetPosition(), game->Pirates().front()->startPosition);
    EXPECT_FALSE(game->Pirates().front()->stopped);
}

// When one outline lies wholly inside the other, no edges cross, so comparing edges alone would
// miss the touch.
TEST_F(ShipSceneTest, TouchingARockOrAShoreSinksTheShipEvenWhenTheRockIsSmallerThanTheShip)
{
    SailFrom(-100.0f, 120.0f, 0.0f);
    game->Ship()->SetPosition({-100.0f, 160.0f, 0.0f}); // the rock lies wholly inside the ship's box
    game->Anchor()->SetPosition({-99.0f, 160.0f, 0.0f});
    game->Sail(0.01f);
    EXPECT_TRUE(game->IsSinking());
}

TEST_F(ShipSceneTest, TheLastCheckpointEndsTheStageAndTheSecondStageEndsThePuzzle)
{
    for (int stage = 1; stage <= 2; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_EQ(game->Stage(), stage);
        for (const float x : {-205.0f, -5.0f, 295.0f}) {
            SailFrom(x, 0.0f, 40.0f);
            // Ends at -204.2, -4.2 and 295.8 in turn, each time inside the gate that is due.
            game->Sail(0.02f);
        }
        EXPECT_TRUE(game->IsFinishing());
        EXPECT_FALSE(game->Anchor()->IsVisible());
        // This wait of about 2.7 s must cover the whole change: after stage 1 the next stage has
        // to be in place, after stage 2 the window has to be closed.
        RunFor(2.7f);
    }
    EXPECT_EQ(closed, 1);
}

TEST(ShipChannel, BadChannelsAreReportedAndNeverTrapThePlayer)
{
    const velkar::Polygon stone = {{-20, -20, 0}, {20, -20, 0}, {20, 20, 0}, {-20, 20, 0}};
    // Looks for a way through the stage only if reading it worked. Both steps run inside one
    // capture, so printed holds the complaints of either.
    const auto read = [&](const std::string& xml, ship::SStage& stage, std::string& printed) {
        pugi::xml_document document;
        document.load_string(xml.c_str());
        testing::internal::CaptureStdout();
        const bool ok = stage.Read(document.document_element(), 1, stone, "test.xml");
        const bool winnable = ok && ship::CheckStage(stage, {32, 32, 0}, "test.xml") == velkar::ESolveOutcome::Solved;
        printed = testing::internal::GetCapturedStdout();
        return std::pair{ok, winnable};
    };
    const std::string two = "<object" + At("ship_x", "ship_y", -400, 0) + At("anchor_x", "anchor_y", -350, 0) + "/><object" +
                            At("ship_x", "ship_y", 300, 0) + At("anchor_x", "anchor_y", 300, 0) + ">" + Box(280, -300, 320, 300) + "</object>";
    // playable is what Read returns, winnable whether a way to the end was found. The wall of
    // shore has the first without the second: it reads well, yet spans the whole height between
    // the start and the gate.
    struct SCase {
        const char* name;
        std::string xml;
        bool playable, winnable;
        const char* message;
    } cases[] = {
        {"no stage 1", "<ship><stage id=\"2\"/></ship>", false, false, "has no stage 1"},
        {"no checkpoint", "<ship><stage id=\"1\"><checkpoints/></stage></ship>", false, false, "has no checkpoint to start from"},
        {"one checkpoint", "<ship><stage id=\"1\"><checkpoints><object" + At("ship_x", "ship_y", 0, 0) + At("anchor_x", "anchor_y", 0, 0) +
                               "/></checkpoints></stage></ship>",
         true, false, "only one checkpoint and no end"},
        {"the start inside a rock", "<ship><stage id=\"1\"><checkpoints>" + two + "</checkpoints><stones><object" + At("x", "y", -400, 0) +
                                        "/></stones></stage></ship>",
         true, false, "starts its ship inside a rock"},
        {"a wall of shore", "<ship><stage id=\"1\"><checkpoints>" + two + "</checkpoints><shores><shore>" + Box(0, -384, 40, 384) +
                                "</shore></shores></stage></ship>",
         true, false, "has no way from checkpoint 0"},
        {"a pirate of speed nan", "<ship><stage id=\"1\"><checkpoints>" + two + "</checkpoints><pirates><object x=\"9\" y=\"9\" speed=\"nan\"/></pirates></stage></ship>",
         true, true, "has the speed \"nan\"; it sails at 80"},
        {"a pirate ten times too fast", "<ship><stage id=\"1\"><checkpoints>" + two +
                                            "</checkpoints><pirates><object x=\"9\" y=\"9\" speed=\"1600\"/></pirates></stage></ship>",
         true, true, "than a ship can flee; it sails at 160"},
        {"a checkpoint at nan", "<ship><stage id=\"1\"><checkpoints><object ship_x=\"nan\" ship_y=\"1\" anchor_x=\"1\" anchor_y=\"1\"/>" + two +
                                    "</checkpoints></stage></ship>",
         true, true, "has no ship or anchor place"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        ship::SStage stage;
        std::string printed;
        const auto [playable, winnable] = read(c.xml, stage, printed);
        EXPECT_EQ(playable, c.playable);
        EXPECT_EQ(winnable, c.winnable);
        EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
        // Checked in every case, not just those about speed. A speed of nan would fail here too,
        // since no such comparison with nan holds.
        for (const ship::SPirateData& pirate : stage.pirates) EXPECT_LE(pirate.speed, ship::SStage::kMaxPirateSpeed);
    }
}

struct ShippedChannelTest : testing::Test, testsupport::MinigameFixture {};

TEST_F(ShippedChannelTest, BothStagesCanBeSailedAndAFrameOfCollisionTestsTakesUnderAFifthOfAMillisecond)
{
    pugi::xml_document channel, stoneFile;
    ASSERT_TRUE(channel.load_file((std::string(XAL_TEST_FIXTURES) + "/../data/" + CSceneShip::kConfig).c_str()));
    ASSERT_TRUE(stoneFile.load_file((std::string(XAL_TEST_FIXTURES) + "/../data/" + CSceneShip::kStoneConfig).c_str()));
    testing::internal::CaptureStdout();
    const velkar::Polygon stone = ship::ReadStoneOutline(stoneFile.document_element(), "stone");
    const Xal::Vector shipSize{72, 44, 0};
    for (int n = 1; n <= 2; ++n) {
        ship::SStage stage;
        ASSERT_TRUE(stage.Read(channel.document_element(), n, stone, CSceneShip::kConfig));
        EXPECT_GE(stage.checkpoints.size(), 2u);
        EXPECT_EQ(ship::CheckStage(stage, shipSize, CSceneShip::kConfig), velkar::ESolveOutcome::Solved);
        // A frame tests the ship's box and every pirate's next box against every rock and shore.
        const ship::CObstacles obstacles(stage);
        constexpr int kFrames = 20000;
        // Summed up and printed so that the results are used and the compiler cannot drop the work
        // being timed.
        int hits = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame) {
            // Carries the ship slantwise from (-500, -200) toward (500, 200), so the timing covers
            // many places and not one place 20000 times.
            const float t = float(frame) / kFrames;
            const Xal::Vector at{-500.0f + 1000.0f * t, -200.0f + 400.0f * t, 0.0f};
            hits += obstacles.BoxHits(at, shipSize);
            for (const ship::SPirateData& pirate : stage.pirates) {
                hits += obstacles.BoxHits(pirate.at + Xal::Vector(t, t, 0.0f), shipSize);
                hits += ship::BoxesOverlap(pirate.at, shipSize, at, shipSize);
            }
            hits += ship::PassedCheckpoint(stage, 0, at) >= 0;
        }
        const double perFrame =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kFrames;
        RecordProperty("stage_" + std::to_string(n) + "_collision_ms_per_frame", std::to_string(perFrame));
        // Goes to stderr because stdout is captured here and has to be empty at the end.
        std::fprintf(stderr, "stage %d: %.5f ms of collision tests a frame (%d hits)\n", n, perFrame, hits);
        EXPECT_LT(perFrame, 0.2);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the shipped channel reads without a complaint";
}

} // namespace
