/*
 * Walks the cat through its cycle of Stay, Jump, Look and JumpBack, where clicks and finished
 * clips move it on. The fixture writes a short video for each part before it creates the cat, then
 * puts the cat on the scene root. The tests send mouse events to single parts, advance frames and
 * compare which parts are visible, while the profile counts the clicks in trophy_21.
 */
#include "Game/level/decor/CatDecor.h"

#include "Engine/video/VideoObject.h"
#include "Game/level/decor/DecorRegistration.h"
#include "tests/support/TheoraEncoder.h"
#include "tests/unit/level/LevelTestSupport.h"

#include <gtest/gtest.h>

namespace {

using velkar::CCatDecor;

// The cat on the scene root with short clips of its four parts: 6 frames at 25 a second.
class CatDecorTest : public testing::Test, protected testsupport::LevelFixture {
protected:
    CatDecorTest()
    {
        engine->videoManager.SetFrameSync(true);
        for (const char* file : {"cat_stay", "cat_jump", "cat_look", "cat_jump_back"}) {
            // Six frames at 25 a second make a clip of 240 ms, short enough to be played out in a
            // few test frames.
            const std::vector<uint8_t> clip = XalTest::EncodeCountingClip(64, 32, 6, 25);
            const auto full = folder / "Resources/video/cat" / (std::string(file) + ".ogg");
            std::filesystem::create_directories(full.parent_path());
            std::ofstream(full, std::ios::binary).write(reinterpret_cast<const char*>(clip.data()), std::streamsize(clip.size()));
        }
        velkar::RegisterDecorTypes(engine->guiCreators);
        testing::internal::CaptureStdout();
        auto made = engine->guiCreators.CreateObject("game_decor_cat");
        testing::internal::GetCapturedStdout();
        // Keeps a typed pointer before ownership moves to the scene root. It is null if the type
        // name makes something else.
        cat = dynamic_cast<CCatDecor*>(made.get());
        engine->scenes.Root().AddChild(std::move(made));
    }
    void Click(const std::string& part) { cat->DispatchEvent(Xal::Event(Xal::Event::MouseUp), cat->Part(part)); }
    bool Shown(const std::string& part) { return cat->Part(part)->IsVisible(); }
    // Lists every visible part, so two shown at once give a text such as "Stay Jump" and fail the
    // comparison with a single name.
    std::string ShownParts()
    {
        std::string shown;
        for (const char* part : {"Stay", "Jump", "Look", "JumpBack"})
            if (Shown(part)) shown += std::string(shown.empty() ? "" : " ") + part;
        return shown;
    }
    void Frames(int count)
    {
        // One step of 40 ms equals one clip frame at 25 a second.
        for (int i = 0; i < count; ++i) Frame(40);
    }

    CCatDecor* cat = nullptr;
};

TEST_F(CatDecorTest, HidesUntilClickedJumpsOutLooksAroundAndJumpsBackAtTheNextClick)
{
    ASSERT_NE(cat, nullptr);
    // 20 steps are 800 ms, more than three lengths of the clip, so Stay must have started over.
    Frames(20); // Stay loops
    EXPECT_EQ(ShownParts(), "Stay");
    Click("Stay");
    EXPECT_EQ(ShownParts(), "Jump");
    // 12 steps are 480 ms, twice the clip's length, which leaves room for the change to the next
    // part.
    Frames(12);
    EXPECT_EQ(ShownParts(), "Look");
    Frames(20); // Look loops until the next click
    EXPECT_EQ(ShownParts(), "Look");
    Click("Look");
    EXPECT_EQ(ShownParts(), "JumpBack");
    Frames(12);
    EXPECT_EQ(ShownParts(), "Stay");
    EXPECT_EQ(profile->progress["trophy_21"], 2); // the click that sends it back counts too
}

TEST_F(CatDecorTest, AClickDuringTheJumpOutSendsItBackWithoutLeavingTheJumpShown)
{
    Click("Stay");
    // Only 80 ms of the 240 have passed, so the jump is still playing when the click arrives.
    Frames(2);
    Click("Jump");
    EXPECT_EQ(ShownParts(), "JumpBack");
    Frames(12);
    EXPECT_EQ(ShownParts(), "Stay");
    EXPECT_EQ(profile->progress["trophy_21"], 2);
}

TEST_F(CatDecorTest, ClicksOnOtherObjectsAreNotTheCats)
{
    Xal::CBaseObject stranger("stranger");
    cat->DispatchEvent(Xal::Event(Xal::Event::MouseUp), &stranger);
    // The right part but the wrong event: pressing the button does nothing, only its release
    // counts.
    cat->DispatchEvent(Xal::Event(Xal::Event::MouseDown), cat->Part("Stay"));
    EXPECT_EQ(ShownParts(), "Stay");
    EXPECT_EQ(profile->progress["trophy_21"], 0);
}

} // namespace
