// The splash pictures and the loading bar.
#include "Game/menu/ScenePreloader.h"
#include "Game/menu/SceneSplash.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/SliderObject.h"
#include "Engine/text/LabelObject.h"
#include "tests/unit/menu/MenuTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using menutest::SMenuFixture;

struct SSplashCase {
    std::vector<std::string> files;      // under Resources/Branch
    std::vector<std::string> pictures;   // the names the splash shows, in order
};

class SplashTest : public testing::TestWithParam<SSplashCase> {
protected:
    SMenuFixture h;
};

TEST_P(SplashTest, ShowsOnlyLoadablePicturesInNumberOrder)
{
    // The number in the file name decides the place and the id: 3.png becomes splash3, whatever
    // order the files are written in.
    for (const std::string& file : GetParam().files) h.WriteImage("Branch/" + file, 8, 8);
    h.Register({"scene_preloader"});
    testing::internal::CaptureStdout();
    auto* splash = dynamic_cast<game::CSceneSplash*>(h.engine->scenes.OpenScene("scene_splash"));
    testing::internal::GetCapturedStdout();
    ASSERT_NE(splash, nullptr);
    std::vector<std::string> names;
    for (const Xal::CGraphicsObject* picture : splash->Pictures()) names.push_back(picture->GetId());
    EXPECT_EQ(names, GetParam().pictures);
    // No frame has run yet, so every picture must still be fully transparent.
    for (const Xal::CGraphicsObject* picture : splash->Pictures()) EXPECT_EQ(picture->GetColor().A(), 0);
}

// The numbers may have gaps: 1, 3 and 5 are all found although 2 and 4 are missing.
INSTANTIATE_TEST_SUITE_P(Pictures, SplashTest,
                         testing::Values(SSplashCase{{}, {}}, SSplashCase{{"1.png"}, {"splash1"}},
                                         SSplashCase{{"5.jpg", "1.png", "3.png"}, {"splash1", "splash3", "splash5"}},
                                         // JPEG readers only know ".jpg": a ".jpeg" is skipped.
                                         SSplashCase{{"2.jpeg", "4.png"}, {"splash4"}},
                                         // ".jpg" is looked for before ".png".
                                         SSplashCase{{"1.jpg", "1.png"}, {"splash1"}}));

struct STimingCase {
    int pictures;
    int clicks;
    float seconds;  // when the next scene must be open, not before
};

class SplashTimingTest : public testing::TestWithParam<STimingCase> {};

TEST_P(SplashTimingTest, EachPictureTakesFourPointThreeSecondsAndEachClickSkipsAStep)
{
    SMenuFixture h;
    for (int n = 1; n <= GetParam().pictures; ++n) h.WriteImage("Branch/" + std::to_string(n) + ".png", 8, 8);
    h.Register({"scene_preloader"});
    testing::internal::CaptureStdout();
    h.engine->scenes.OpenScene("scene_splash");
    h.Frame(16);
    // A frame follows each click, so that one step has ended before the next click arrives.
    for (int i = 0; i < GetParam().clicks; ++i) {
        h.engine->scenes.OnMouseUp(0);
        h.Frame(16);
    }
    // Each step may end a frame late, so the window is a little wide.
    const float early = GetParam().seconds - 0.3f;
    // The scene must still be closed 0.3 s before the expected time and open 0.6 s after it. For 5
    // pictures that means closed at 21.2 s and open by 22.1 s. With 0.2 s expected, the early
    // point would be negative, so nothing is run here and the check for opening too soon is left
    // out below.
    h.Run(std::max(0.0f, early));
    const bool openedEarly = h.IsOpen("scene_preloader");
    h.Run(0.9f);
    testing::internal::GetCapturedStdout();
    if (early > 0.0f) {
        EXPECT_FALSE(openedEarly);
    }
    EXPECT_TRUE(h.IsOpen("scene_preloader"));
    EXPECT_FALSE(h.IsOpen("scene_splash"));
}

// A picture takes 4.3 s in all. In the third case two clicks leave only the last 1.0 s of the
// first picture, and the second then runs in full, which makes 5.3 s.
INSTANTIATE_TEST_SUITE_P(Timing, SplashTimingTest,
                         testing::Values(STimingCase{5, 0, 5 * 4.3f}, STimingCase{2, 0, 2 * 4.3f},
                                         // Skipping the fade-in and the wait of the first picture.
                                         STimingCase{2, 2, 1.0f + 4.3f},
                                         // Every step skipped: only the frames of the clicks remain.
                                         STimingCase{1, 3, 0.2f}));

TEST(SplashWithoutPictures, GoesOnAtOnceAndIgnoresClicks)
{
    SMenuFixture h;
    h.Register({"scene_preloader"});
    testing::internal::CaptureStdout();
    h.engine->scenes.OpenScene("scene_splash");
    // There is no picture to skip here, and the click must neither fail nor keep the next scene
    // from opening.
    h.engine->scenes.OnMouseUp(0);
    h.Frame(16);
    h.Frame(16);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(h.IsOpen("scene_preloader"));
}

class PreloaderTest : public testing::Test {
protected:
    PreloaderTest()
    {
        // In the label text, %s takes the number and the last % is printed as it stands.
        h.WriteText("xml/screens/preloader/preloader.xml", R"(<screen>
  <object type="slider" id="preloader" static="1" width="200" height="20"/>
  <object type="label" id="percent_label" font="test" text="%s%"/>
  <object type="image" id="overlay" width="10" height="10"/>
</screen>)");
        h.Register({"scene_title"});
    }
    SMenuFixture h;
};

TEST_F(PreloaderTest, BarNeverMovesFasterThanOneBarASecond)
{
    testing::internal::CaptureStdout();
    auto* preloader = dynamic_cast<game::CScenePreloader*>(h.engine->scenes.OpenScene("scene_preloader"));
    ASSERT_NE(preloader, nullptr);
    auto* label = dynamic_cast<Xal::CLabelObject*>(preloader->GetChild("percent_label", true));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), u"0%");
    // Nothing to load here: the loader ends almost at once.
    for (int i = 0; i < 500 && preloader->Target() < 1.0f; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(preloader->Target(), 1.0f);
    float before = preloader->Shown();
    int frames = 0;
    // The limit of 200 frames ends the test if the bar gets stuck.
    while (preloader->Shown() < 1.0f && frames < 200) {
        h.Frame(16);
        ++frames;
        const float now = preloader->Shown();
        if (now <= 1.0f) {
            // One frame of 16 ms may add at most 0.016, even though the target is already at 1;
            // the small extra allows for float rounding.
            EXPECT_LE(now - before, 0.016f + 1e-5f);
            before = now;
        }
        if (frames == 31) {
            auto* bar = dynamic_cast<Xal::CSliderObject*>(preloader->GetChild("preloader", true));
            ASSERT_NE(bar, nullptr);
            // 31 frames * 0.016 = 0.496. The label cuts this down to 49% and does not round it up
            // to 50%.
            EXPECT_NEAR(bar->GetValue(), 0.496f, 1e-4f);
            EXPECT_EQ(label->GetText(), u"49%");
        }
    }
    // A whole bar takes a second: 63 frames of 16 ms.
    EXPECT_EQ(frames, 63);
    EXPECT_FALSE(h.IsOpen("scene_title"));
    // Then the overlay fades in over 0.4 s and the next scene opens.
    h.Run(0.3f);
    EXPECT_FALSE(h.IsOpen("scene_title"));
    h.Run(0.2f);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(h.IsOpen("scene_title"));
    EXPECT_FALSE(h.IsOpen("scene_preloader"));
}

} // namespace
