// Cut scenes over a level: the one a script starts and the final comic after the last level.
#include "Game/meta/comics/CutScene.h"
#include "tests/support/TheoraEncoder.h"
#include "tests/unit/level/windows/LevelWindowsSupport.h"
#include "tests/unit/script/ScriptTestSupport.h"

#include <fstream>

namespace {

using velkar::CCutScene;

class LevelCutSceneTest : public testing::Test, protected windowstest::WindowsFixture {
protected:
    LevelCutSceneTest() { engine->videoManager.SetFrameSync(true); }
    // A one-second film behind the cut-scene file.
    void WriteCutScene(const std::string& file)
    {
        // The scene file names the film as video/short.ogg, while it is stored below
        // Resources/video, so film paths are relative to Resources.
        const auto video = folder / "Resources/video/short.ogg";
        // A file stream does not create folders, so the folder has to exist before the film is
        // opened for writing.
        std::filesystem::create_directories(video.parent_path());
        const std::vector<uint8_t> bytes = XalTest::EncodeCountingClip(32, 32, 25, 25);
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // film is complete before the scene file refers to it.
        std::ofstream(video, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        WriteText(file, R"(<cutscene><video video="video/short.ogg"/></cutscene>)");
    }
    CCutScene* Cutscene() const { return dynamic_cast<CCutScene*>(scene->GetChild(CCutScene::kName, false)); }
};

TEST_F(LevelCutSceneTest, ScriptCutSceneCoversTheLevelAndCallsBackOnceAtItsEnd)
{
    WriteCutScene("xml/cutscenes/river.xml");
    Play(3, 150.0f);
    // The counter is set to 0 before the call, so the callback can add to it. An empty result
    // means the script ran without an error.
    EXPECT_EQ(testsupport::ScriptRunner(engine->scripts)
                  .Script("ended = 0 g_GameHelper:ShowCutscene('xml/cutscenes/river.xml', SLB.CCallbackAction(function() ended = ended + 1 end))"),
              "");
    Frame(20);
    CCutScene* cutscene = Cutscene();
    ASSERT_NE(cutscene, nullptr);
    EXPECT_EQ(cutscene->GetLayer(), CCutScene::kTopLayer);
    // While it plays it takes the clicks meant for the level, and the level's clock waits.
    EXPECT_EQ(scene->OnMouseUp(0), Xal::InputResult::ByDescendant);
    const float elapsed = scene->GetElapsedTime();
    // 1.2 s is longer than the film, yet the level's clock must not have moved. The next wait
    // brings the total to 3.0 s, by which time the cut scene is over and the clock runs again.
    Wait(1.2f);
    EXPECT_FLOAT_EQ(scene->GetElapsedTime(), elapsed);
    Wait(1.8f);
    EXPECT_TRUE(cutscene->HasEnded());
    EXPECT_FALSE(scene->IsPaused());
    EXPECT_GT(scene->GetElapsedTime(), elapsed);
    // The script raises an error for any count but one, so a callback that never came fails here
    // just as a repeated one does.
    EXPECT_EQ(testsupport::ScriptRunner(engine->scripts).Script("if ended ~= 1 then error('ended ' .. ended) end"), "");
}

TEST_F(LevelCutSceneTest, WinningTheLastLevelPlaysTheFinalComicThenOpensTheMap)
{
    WriteCutScene("xml/cutscenes/final_comics.xml");
    Play(velkar::CSceneVelkar::kLastLevel, 150.0f);
    scene->NextLevel();
    Frame(20);
    ASSERT_NE(Cutscene(), nullptr);
    // While the comic plays, the won level must still be the open game scene. It gives way to the
    // map after the wait below.
    EXPECT_EQ(engine->scenes.GetScene("scene_game"), scene) << "no level 46";
    Wait(3.0f);
    EXPECT_EQ(engine->scenes.GetScene("scene_game"), nullptr);
    EXPECT_NE(engine->scenes.GetScene("scene_map"), nullptr);
}

} // namespace
