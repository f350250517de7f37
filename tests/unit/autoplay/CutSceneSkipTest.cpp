// The playtester skips a cut scene over the level by its button and the question's "yes".
#include "Game/meta/comics/Comics.h"
#include "Game/meta/comics/CutScene.h"
#include "Engine/scene/ButtonObject.h"
#include "tests/support/TheoraEncoder.h"
#include "tests/unit/level/windows/LevelWindowsSupport.h"
#include "tools/autoplay/PlayChooser.h"

#include <fstream>

namespace {

// The fixture supplies the scene and the helpers; the test walks one cut scene from before it
// starts, through the fade and the question, to its end.
class CutSceneSkipTest : public testing::Test, protected windowstest::WindowsFixture {};

TEST_F(CutSceneSkipTest, SkipButtonThenYesThenNothing)
{
    const auto video = folder / "Resources/video/long.ogg";
    std::filesystem::create_directories(video.parent_path());
    // The clip has to outlast the waits below, about two seconds together, or the cut scene could
    // end by itself and prove nothing about the skip.
    const std::vector<uint8_t> bytes = XalTest::EncodeCountingClip(32, 32, 250, 25);
    std::ofstream(video, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    WriteText("xml/cutscenes/long.xml", R"(<cutscene><video video="video/long.ogg"/></cutscene>)");
    Play(3, 150.0f);
    // With no cut scene up the result holds no value at all. That differs from the value with an
    // empty name seen during the fade, which means wait.
    EXPECT_FALSE(autoplay::CutSceneSkip(*scene));
    velkar::CCutScene* cutscene = velkar::PlayCutScene(*scene, "xml/cutscenes/long.xml", {});
    Frame(20);
    // Fading in: nothing to click yet, and nothing else either.
    ASSERT_TRUE(autoplay::CutSceneSkip(*scene));
    EXPECT_EQ(autoplay::CutSceneSkip(*scene)->what, "");
    EXPECT_FALSE(autoplay::ChooseClick(*scene));
    Wait(0.5f);
    EXPECT_EQ(autoplay::ChooseClick(*scene)->what, "skip");
    Click(cutscene, "skip");
    Wait(0.5f);
    EXPECT_EQ(autoplay::ChooseClick(*scene)->what, "skip_yes");
    // What the chooser calls skip_yes is the button "yes" inside the child named "skip", so the
    // click goes through that child.
    Click(cutscene->GetChild("skip", false), "yes");
    Wait(1.0f);
    EXPECT_TRUE(cutscene->HasEnded());
    EXPECT_FALSE(autoplay::CutSceneSkip(*scene));
}

} // namespace
