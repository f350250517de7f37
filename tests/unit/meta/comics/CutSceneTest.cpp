// The cut scene against small films made in memory: subtitles at their times, the skip
// that asks first, the finishing actions run once, and bad files that end the scene.
#include "Engine/core/Log.h"
#include "Engine/scene/ButtonObject.h"
#include "Engine/video/VideoClip.h"
#include "Engine/video/VideoObject.h"
#include "Game/menu/ConfirmWindow.h"
#include "Game/meta/comics/Comics.h"
#include "Game/meta/comics/CutScene.h"
#include "Game/meta/comics/CutSceneFile.h"
#include "tests/support/TheoraEncoder.h"
#include "tests/unit/menu/MenuTestSupport.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>

namespace {

using velkar::CCutScene;

using menutest::Button;

// Plays a cut scene under the scene root and steps it in frames of 20 ms. Tests write their files
// first, call Play, move time with Run or RunToFilmTime, and then look at the scene and at the
// order in which its two actions ran.
class CutSceneTest : public testing::Test, protected testsupport::SceneFixture {
protected:
    CutSceneTest()
    {
        // The tests compare the film position with the time they step, so the film has to follow
        // the frames and not the wall clock.
        engine->videoManager.SetFrameSync(true);
        // The confirm window is built from this layout. Answer looks its buttons up by these ids,
        // so they must stay "yes" and "no".
        WriteText("xml/screens/common/window_confirm.xml",
                  "<screen modal=\"1\" layer=\"10\"><object type=\"container\" id=\"background\">" + Button("yes") +
                      Button("no") + Button("ok") + "</object></screen>");
    }
    void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        const auto full = folder / "Resources" / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A film of the given length at 25 frames a second and a cut-scene file naming it.
    void WriteScene(float seconds, const std::string& subtitles)
    {
        // The frame count is cut to a whole number: 4 s gives 100 frames and 0.6 s gives 15.
        WriteBytes("video/film.ogg", XalTest::EncodeCountingClip(64, 32, int(seconds * 25.0f), 25));
        WriteText("xml/cutscenes/test.xml", "<cutscene><video video=\"video/film.ogg\"/><subtitles>" + subtitles +
                                                "</subtitles></cutscene>");
    }
    CCutScene* Play(const std::string& file = "xml/cutscenes/test.xml")
    {
        // Each action adds one letter, so "fc" proves both that the finishing action came before
        // the callback and that each ran once.
        return velkar::PlayCutScene(engine->scenes.Root(), file, [this] { order += "f"; }, [this] { order += "c"; });
    }
    void Run(float seconds)
    {
        // The small margin keeps rounding in the summed steps from adding a frame: 0.5 s is 25
        // frames.
        for (float t = 0.0f; t < seconds - 0.001f; t += 0.02f) Frame(20);
    }
    // Frames until the film has played t seconds.
    void RunToFilmTime(CCutScene& scene, float t)
    {
        // The limit of 1000 frames, 20 s, keeps a stalled film from hanging the test; the loop
        // then ends without reporting anything. The clip must already be open, and time only moves
        // forward, so callers ask for rising times.
        for (int i = 0; i < 1000 && scene.Video()->GetClip()->getTimePosition() < t; ++i) Frame(20);
    }
    // What a click on the skip button reports to its parent.
    static void ClickSkip(CCutScene& scene)
    {
        // Sent to the parent with the button as sender, so the test does not depend on where the
        // button lies on the screen.
        scene.SkipButton()->GetParent()->DispatchEvent(Xal::Event(Xal::Event::MouseUp), scene.SkipButton());
    }
    static game::CConfirmWindow* Confirm(CCutScene& scene)
    {
        // An answered window can still be found as a child while it is being removed, so a
        // destroyed one counts as no window.
        auto* window = dynamic_cast<game::CConfirmWindow*>(scene.GetChild("skip", false));
        return window && !window->IsDestroyed() ? window : nullptr;
    }
    static void Answer(CCutScene& scene, const std::string& button)
    {
        // The assertions leave just this helper when they fail, and the test that called it
        // carries on.
        game::CConfirmWindow* window = Confirm(scene);
        ASSERT_NE(window, nullptr);
        Xal::CBaseObject* sender = window->GetChild(button, true);
        ASSERT_NE(sender, nullptr);
        sender->GetParent()->DispatchEvent(Xal::Event(Xal::Event::MouseUp), sender);
    }

    // Letters of the actions run so far: "f" for finishing, "c" for the callback.
    std::string order;
};

// A film time and the subtitle text expected then; empty text means none is shown.
struct SSubtitleTime {
    float t;
    const char16_t* shown;
};

TEST_F(CutSceneTest, OverlappingSubtitlesShowOneAfterTheOther)
{
    // Unknown keys show the table's default text: the keys here are told apart by time.
    WriteScene(5.0f, R"(<subtitle id="one" start="1" end="3"/><subtitle id="two" start="2" end="4"/>)");
    engine->localization.SetLocale("en");
    pugi::xml_document table;
    table.load_string(R"(<Workbook><Worksheet><Table><Row/>
<Row><Cell><Data>key</Data></Cell><Cell><Data>note</Data></Cell><Cell><Data>en</Data></Cell></Row>
<Row><Cell><Data>one</Data></Cell><Cell><Data/></Cell><Cell><Data>First</Data></Cell></Row>
<Row><Cell><Data>two</Data></Cell><Cell><Data/></Cell><Cell><Data>Second</Data></Cell></Row>
</Table></Worksheet></Workbook>)");
    engine->localization.LoadTable(table.document_element());
    CCutScene* scene = Play();
    Frame(20);
    ASSERT_NE(scene->Video()->GetClip(), nullptr);
    // At 2.5 s both are due and the earlier one stays. "Second" appears once "First" ends at 3 s,
    // although its own start was at 2 s, and it still leaves at 4 s.
    for (const SSubtitleTime& step : {SSubtitleTime{0.5f, u""}, {1.1f, u"First"}, {2.5f, u"First"}, {3.1f, u"Second"},
                                      {3.9f, u"Second"}, {4.1f, u""}}) {
        RunToFilmTime(*scene, step.t);
        EXPECT_EQ(scene->ShownSubtitle(), std::u16string(step.shown)) << "at " << step.t;
    }
}

TEST_F(CutSceneTest, SkipAnsweredNoResumesWhereTheFilmPaused)
{
    WriteScene(4.0f, "");
    CCutScene* scene = Play();
    Run(0.5f);
    RunToFilmTime(*scene, 1.0f);
    ClickSkip(*scene);
    // The reference is kept across the pause, so the later checks look at the same clip and would
    // notice if it had not resumed from its old position.
    Xal::CVideoClip& clip = *scene->Video()->GetClip();
    EXPECT_TRUE(clip.isPaused());
    EXPECT_TRUE(scene->SkipButton()->IsDisabled());
    ASSERT_NE(Confirm(*scene), nullptr);
    const float paused = clip.getTimePosition();
    // A whole second passes with the question open, and the film must not move at all.
    Run(1.0f);
    EXPECT_FLOAT_EQ(clip.getTimePosition(), paused);
    Answer(*scene, "no");
    Run(0.2f);
    EXPECT_FALSE(clip.isPaused());
    EXPECT_FALSE(scene->SkipButton()->IsDisabled());
    // The tolerance is a little more than one film frame, which lasts 0.04 s at 25 frames a
    // second.
    EXPECT_NEAR(clip.getTimePosition(), paused + 0.2f, 0.05f);
    EXPECT_FALSE(scene->HasEnded());
    // The button asks again.
    ClickSkip(*scene);
    EXPECT_NE(Confirm(*scene), nullptr);
    EXPECT_EQ(order, "");
}

TEST_F(CutSceneTest, ConfirmedSkipRunsFinishThenCallbackOnceAfterTheFade)
{
    WriteScene(4.0f, "");
    CCutScene* scene = Play();
    Run(1.0f);
    ClickSkip(*scene);
    Answer(*scene, "yes");
    // The fade starts once the answered window has closed.
    Run(0.3f);
    // The scene counts as ended as soon as the fade is under way, but its actions wait until the
    // fade is over.
    EXPECT_TRUE(scene->HasEnded());
    EXPECT_EQ(order, "");
    Run(0.5f);
    EXPECT_EQ(order, "fc");
    // Ended: it no longer takes input and nothing runs again.
    Run(5.0f);
    EXPECT_EQ(order, "fc");
    EXPECT_EQ(scene->OnMouseUp(0), Xal::InputResult::NotHandled);
}

TEST_F(CutSceneTest, WhilePlayingItTakesEveryClickAndEscAsksToSkip)
{
    WriteScene(4.0f, "");
    CCutScene* scene = Play();
    Run(1.0f);
    // No button was hit, yet the click counts as handled, so it does not pass on to whatever lies
    // below the scene.
    EXPECT_EQ(scene->OnMouseUp(0), Xal::InputResult::Handled);
    EXPECT_EQ(scene->OnKeyDown(CCutScene::kEscape), Xal::InputResult::Handled);
    EXPECT_NE(Confirm(*scene), nullptr);
}

TEST_F(CutSceneTest, FilmEndRunsTheFinishingActionsOnce)
{
    WriteScene(0.6f, "");
    CCutScene* scene = Play();
    // Long enough for the 0.6 s film and the fade that follows it.
    Run(3.0f);
    EXPECT_TRUE(scene->HasEnded());
    EXPECT_EQ(order, "fc");
    EXPECT_FALSE(scene->Container()->IsVisible());
}

// One faulty input and the message it must give. With a null text the file is not written at all,
// which is how the missing cases are made.
struct SBadScene {
    const char* name;
    const char* file;     // cut-scene file text, or null for none
    const char* video;    // bytes of the video, or null for none
    const char* message;  // part of the message
};

// CutSceneTest is already a gtest fixture, so just the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class BrokenCutSceneTest : public CutSceneTest, public testing::WithParamInterface<SBadScene> {};

TEST_P(BrokenCutSceneTest, EndsTheSceneWithAMessage)
{
    const SBadScene& c = GetParam();
    if (c.file) WriteText("xml/cutscenes/test.xml", c.file);
    if (c.video) WriteText("video/film.ogg", c.video);
    // Capturing starts before Play, so messages given while the files are being loaded are caught
    // too.
    testing::internal::CaptureStdout();
    CCutScene* scene = Play();
    Run(1.0f);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_TRUE(scene->HasEnded());
    // A scene that cannot play still runs both actions, so whoever started it is not left waiting.
    EXPECT_EQ(order, "fc");
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenCutSceneTest,
    testing::Values(SBadScene{"MissingFile", nullptr, nullptr, "Cut scene xml/cutscenes/test.xml is missing or empty"},
                    SBadScene{"NoVideo", "<cutscene/>", nullptr, "names no video"},
                    SBadScene{"MissingVideo", R"(<c><video video="video/film.ogg"/></c>)", nullptr,
                              "its video video/film.ogg cannot be played; the scene ends at once"},
                    SBadScene{"BrokenVideo", R"(<c><video video="video/film.ogg"/></c>)", "OggS not really a film",
                              "cannot be played"}),
    [](const testing::TestParamInfo<SBadScene>& info) { return std::string(info.param.name); });

// Subtitle elements to read and the start and end times expected after correction. An empty
// message means the reader must print nothing.
struct SFileCase {
    const char* name;
    const char* subtitles;
    std::vector<std::pair<float, float>> times;
    const char* message; // empty: none
};

class CutSceneFileTest : public testing::TestWithParam<SFileCase> {};

TEST_P(CutSceneFileTest, TimesAreHeldSoundAndReported)
{
    const SFileCase& c = GetParam();
    pugi::xml_document document;
    // The root element is called "scene" here and "cutscene" or "c" in other tests; the reader
    // accepts each of them.
    document.load_string((std::string("<scene><video video=\"v.ogg\" audio=\"s\"/><subtitles>") + c.subtitles +
                          "</subtitles></scene>")
                             .c_str());
    testing::internal::CaptureStdout();
    const velkar::SCutSceneFile file = velkar::ReadCutSceneFile(document.document_element(), "f.xml");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(file.video, "v.ogg");
    EXPECT_EQ(file.audio, "s");
    // An assertion and not an expectation, because the loop below indexes both lists by the same
    // count.
    ASSERT_EQ(file.subtitles.size(), c.times.size());
    for (size_t i = 0; i < c.times.size(); ++i) {
        EXPECT_FLOAT_EQ(file.subtitles[i].start, c.times[i].first) << i;
        EXPECT_FLOAT_EQ(file.subtitles[i].end, c.times[i].second) << i;
    }
    if (*c.message) EXPECT_NE(out.find(c.message), std::string::npos) << out;
    else EXPECT_EQ(out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Subtitles, CutSceneFileTest,
    testing::Values(
        SFileCase{"InOrder", R"(<subtitle id="a" start="0.5" end="2"/><subtitle id="b" start="2" end="3.25"/>)",
                  {{0.5f, 2.0f}, {2.0f, 3.25f}}, ""},
        SFileCase{"Absent", R"(<subtitle id="a"/>)", {{0.0f, 0.0f}}, ""},
        SFileCase{"Negative", R"(<subtitle id="a" start="-2" end="1"/>)", {{0.0f, 1.0f}}, "has a negative time"},
        SFileCase{"EndBeforeStart", R"(<subtitle id="a" start="3" end="1"/>)", {{3.0f, 3.0f}}, "before it starts"},
        SFileCase{"Overlapping", R"(<subtitle id="a" start="1" end="3"/><subtitle id="b" start="2" end="4"/>)",
                  {{1.0f, 3.0f}, {2.0f, 4.0f}}, "subtitle \"b\" starts at 2 s, before \"a\" ends at 3 s"},
        SFileCase{"NoNumber", R"(<subtitle id="a" start="nan" end="2"/>)", {{0.0f, 2.0f}}, "is no number"}),
    [](const testing::TestParamInfo<SFileCase>& info) { return std::string(info.param.name); });

TEST(CutSceneFile, TenThousandSubtitlesKeepTheBudget)
{
    std::string text = "<scene><video video=\"v.ogg\"/><subtitles>";
    // Subtitle 7 runs from 7 to 7.5, so none overlap and the message about the limit is the only
    // one expected.
    for (int i = 0; i < 10000; ++i)
        text += "<subtitle id=\"s\" start=\"" + std::to_string(i) + "\" end=\"" + std::to_string(i) + ".5\"/>";
    text += "</subtitles></scene>";
    pugi::xml_document document;
    document.load_string(text.c_str());
    testing::internal::CaptureStdout();
    const velkar::SCutSceneFile file = velkar::ReadCutSceneFile(document.document_element(), "f.xml");
    const std::string out = testing::internal::GetCapturedStdout();
    // The first 1000 are kept and 10000 - 1000 = 9000 are dropped, reported in one line and not
    // once for each.
    EXPECT_EQ(file.subtitles.size(), velkar::SCutSceneFile::kMaxSubtitles);
    EXPECT_EQ(out, "Info: Cut scene f.xml has more than 1000 subtitles; the last 9000 are left out\n");
}

} // namespace
