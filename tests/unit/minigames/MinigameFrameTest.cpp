/*
 * Tests what every minigame gets from its frame, using a game with a single piece and no rules.
 * The fixture puts a counting object into the level first and opens the game over it, so tests can
 * see both sides: what the frame does to its own piece and what it holds back from the level
 * beneath. Skipping is the way out in each case, and closed counts how often the callback ran.
 */
#include "Engine/scene/BaseScene.h"
#include "Engine/scene/ButtonObject.h"
#include "Game/minigames/frame/MinigameBase.h"
#include "tests/support/OggEncoder.h"
#include "tests/unit/minigames/MinigameTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The frame alone, with one piece of its own.
class CTestGame : public velkar::CMinigameBase {
public:
    // The frame calls this while opening. BuildFrame has to be called here, as it makes the skip
    // button that the tests use.
    void BuildWindow() override
    {
        piece = new Xal::CBaseObject("piece");
        AddChild(piece);
        BuildFrame();
    }
    Xal::CBaseObject* piece = nullptr;
};

// Counts the updates that reach it.
class CCounter : public Xal::CBaseObject {
public:
    // The base update still runs, so the object behaves like a normal one apart from the count.
    int Update() override
    {
        ++updates;
        return CBaseObject::Update();
    }
    int updates = 0;
};

struct MinigameFrameTest : testing::Test, testsupport::MinigameFixture {
    MinigameFrameTest()
    {
        // Added before the game opens, so it is part of the level that the game covers.
        below = new CCounter();
        level->AddChild(below);
        game = Open<CTestGame>();
    }
    CCounter* below = nullptr;
    CTestGame* game = nullptr;
};

TEST_F(MinigameFrameTest, TheSkipButtonOpensAfterExactlyThirtySecondsOfFrames)
{
    // One frame ran in the fixture: 1875 frames of 16 ms make 30 s.
    for (int frame = 1; frame < 1874; ++frame) Frame(16);
    // The loop runs 1873 frames; with the fixture's one that is 1874 * 16 ms = 29.984 s, one frame
    // short.
    EXPECT_TRUE(game->GetSkipButton()->IsDisabled()) << "29.984 s";
    Frame(16);
    EXPECT_FALSE(game->GetSkipButton()->IsDisabled()) << "30 s";
    EXPECT_FLOAT_EQ(game->GetSkipTime(), 30.0f);
}

TEST_F(MinigameFrameTest, SkippingDuringAnAnimationStopsOnlyOurTweensAndClosesOnce)
{
    Xal::CTweenManager& tweens = engine->tweens;
    // Both tweens last five seconds, far longer than the test, so a piece that stands still was
    // stopped and had not simply arrived.
    tweens.MoveTo(game->piece, 300.0f, 0.0f, 5.0f, 0.0f);
    tweens.MoveTo(below, 300.0f, 0.0f, 5.0f, 0.0f);
    Frame(16);
    // The second call comes while the first is still closing the window and must not run the
    // callback again.
    game->SkipMinigame();
    game->SkipMinigame();
    const float pieceAt = game->piece->GetPosition().x;
    // Few enough frames that the window still exists, because its piece is read afterwards.
    for (int i = 0; i < 5; ++i) Frame(16);
    EXPECT_EQ(closed, 1);
    EXPECT_FLOAT_EQ(game->piece->GetPosition().x, pieceAt) << "the puzzle's own animation stopped";
    const float belowAt = below->GetPosition().x;
    Frame(16);
    EXPECT_GT(below->GetPosition().x, belowAt) << "the level's animation goes on";
}

// Input is held back by answering Handled even where nothing was hit, and updates by not passing
// them on to the level.
TEST_F(MinigameFrameTest, NothingBelowGetsInputOrUpdatesWhileItIsOpen)
{
    EXPECT_EQ(game->OnMouseMove(), Xal::InputResult::Handled);
    EXPECT_EQ(game->OnMouseDown(0), Xal::InputResult::Handled);
    EXPECT_EQ(game->OnMouseUp(0), Xal::InputResult::Handled);
    EXPECT_EQ(game->OnKeyDown(0x41), Xal::InputResult::Handled);
    const int before = below->updates;
    Frame(16);
    EXPECT_EQ(below->updates, before) << "the level beneath is held";
    game->SkipMinigame();
    for (int i = 0; i < 20; ++i) Frame(16);
    EXPECT_GT(below->updates, before) << "and runs again once the minigame is gone";
}

// A minigame plays its own tune over the level's, which stops, and ends it when it closes.
TEST(MinigameMusic, TheMinigameTunePlaysWhileTheBoardIsOpen)
{
    // A plain local fixture, because the sounds must be loaded and the level's tune playing before
    // the game opens.
    testsupport::MinigameFixture h;
    const std::vector<uint8_t> tone = XalTest::EncodeTone(1.0);
    const auto path = h.folder / "Resources" / "sounds" / "t.ogg";
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(tone.data()), std::streamsize(tone.size()));
    // Both names use the same file; only the names matter for telling which tune is playing. They
    // are looped, so the one-second tone cannot end by itself during the test.
    h.WriteText("xml/s.xml", R"(<l><sound name="music_summer" path="sounds/t.ogg" group="music" streamed="1" looped="1"/>
<sound name="music_minigame" path="sounds/t.ogg" group="music" streamed="1" looped="1"/></l>)");
    h.engine->sound.LoadSounds("xml/s.xml");
    h.engine->sound.Play("music_summer");
    // Without this the later check that the tune has stopped would pass even if it had never
    // started.
    ASSERT_TRUE(h.engine->sound.Find("music_summer")->playing) << "the test needs a sound device";
    CTestGame* game = h.Open<CTestGame>();
    EXPECT_FALSE(h.engine->sound.Find("music_summer")->playing);
    EXPECT_TRUE(h.engine->sound.Find("music_minigame")->playing);
    game->SkipMinigame();
    // Leaves time for the window to close and the tune to end.
    h.RunFor(2.0f);
    EXPECT_EQ(h.closed, 1);
    EXPECT_FALSE(h.engine->sound.Find("music_minigame")->playing);
}

} // namespace
