// The comics scene: fade in, film, fade out, map; a click jumps over the fade or the film.
#include "Engine/video/VideoClip.h"
#include "Engine/video/VideoObject.h"
#include "Game/meta/comics/SceneComics.h"
#include "tests/support/TheoraEncoder.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using velkar::CSceneComics;

// Opens the comics scene on a short film and follows it to the map. The constructor already runs
// one frame, so each test starts 0.02 s into the fade.
class SceneComicsTest : public testing::Test, protected testsupport::SceneFixture {
protected:
    SceneComicsTest()
    {
        engine->videoManager.SetFrameSync(true);
        const auto video = folder / "Resources/video/comics.ogg";
        std::filesystem::create_directories(video.parent_path());
        // 100 frames at 25 a second make the 4 s that the timings below count on.
        const std::vector<uint8_t> bytes = XalTest::EncodeCountingClip(32, 32, 100, 25);
        std::ofstream(video, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        WriteText(CSceneComics::kScreen, R"(<screen><object type="video" id="comics_1" video="video/comics.ogg" opaque="1"/>
            <object type="image" id="overlay" width="10" height="10"/></screen>)");
        engine->scenes.RegisterScene<CSceneComics>(CSceneComics::kName);
        // A plain base scene is enough for the map, since the tests just ask whether it is open.
        engine->scenes.RegisterScene<Xal::CBaseScene>("scene_map");
        comics = engine->scenes.OpenScene(CSceneComics::kName);
        Frame(20);
    }
    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 0.001f; t += 0.02f) Frame(20);
    }
    Xal::CVideoObject* Film() const { return dynamic_cast<Xal::CVideoObject*>(comics->GetChild("comics_1", true)); }
    bool MapOpen() const { return engine->scenes.GetScene("scene_map") != nullptr; }

    // Never deleted by the fixture, and not used by the tests once the map has opened.
    Xal::CBaseScene* comics = nullptr;
};

TEST_F(SceneComicsTest, FadesInPlaysTheFilmFadesOutAndOpensTheMap)
{
    Run(0.5f);
    EXPECT_TRUE(Film()->GetClip()->isPaused());
    Run(1.0f);
    EXPECT_FALSE(Film()->GetClip()->isPaused());
    EXPECT_FALSE(MapOpen());
    // 0.8 s of fade, the 4 s film (it starts a frame or two late) and 0.8 s of fade.
    Run(3.9f);
    EXPECT_FALSE(MapOpen());
    Run(0.8f);
    EXPECT_TRUE(MapOpen());
}

TEST_F(SceneComicsTest, AClickDuringTheFadeEndsItAtOnce)
{
    Run(0.1f);
    comics->OnMouseUp(0);
    EXPECT_FALSE(comics->GetChild("overlay", true)->IsVisible());
    // About 0.2 s in, the film already plays, where an undisturbed fade would hold it until 0.8 s.
    Run(0.1f);
    EXPECT_FALSE(Film()->GetClip()->isPaused());
}

TEST_F(SceneComicsTest, AClickDuringTheFilmEndsItAndStartsTheFadeOut)
{
    Run(1.5f);
    comics->OnMouseUp(0);
    // The film stops with the click itself, but the map still waits for the 0.8 s fade: closed
    // after 0.5 s, open after 0.9 s.
    EXPECT_TRUE(Film()->GetClip()->isPaused());
    Run(0.5f);
    EXPECT_FALSE(MapOpen());
    Run(0.4f);
    EXPECT_TRUE(MapOpen());
}

} // namespace
