// The story dialog over a real level: balloons one after another for their reading times, a
// click hurries the current one, and the start label waits for the last.
#include "Game/level/windows/LevelWindows.h"
#include "Game/meta/dialogs/GameDialog.h"
#include "Engine/core/Utf.h"
#include "tests/unit/level/LevelTestSupport.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <pugixml.hpp>

namespace {

using velkar::CGameDialog;

// Puts a startup script into the plain road level by replacing its first empty startup attribute,
// which must be there or replace throws. The script sits inside an XML attribute in double quotes,
// so its Lua strings use single quotes and its line ends are written as &#10;.
std::string Roads(const std::string& startup)
{
    std::string roads = testsupport::kLineRoads;
    const std::string empty = "startup=\"\"";
    roads.replace(roads.find(empty), empty.size(), "startup=\"" + startup + "\"");
    return roads;
}

// Puts the real level windows into the shared level parts for the length of a test and fills a
// small phrase table, so that a test can tell from one letter which balloon is showing.
class GameDialogTest : public testing::Test, protected testsupport::LevelFixture {
protected:
    GameDialogTest()
    {
        velkar::LevelParts().windows = std::make_unique<velkar::CLevelWindows>();
        // Phrase keys whose English text is the key in capitals.
        std::string table = "<Workbook><Worksheet><Table><Row/><Row><Cell/><Cell/><Cell><Data>en</Data></Cell></Row>";
        // The key stands in the first cell and its English text in the third, under the "en"
        // heading. Key "b" gives the text "B".
        for (const char* key : {"a", "b", "c", "z"})
            table += std::string("<Row><Cell><Data>") + key + "</Data></Cell><Cell/><Cell><Data>" +
                     char(std::toupper(key[0])) + "</Data></Cell></Row>";
        pugi::xml_document document;
        document.load_string((table + "</Table></Worksheet></Workbook>").c_str());
        engine->localization.SetLocale("en");
        engine->localization.LoadTable(document.child("Workbook"));
    }
    // The level parts outlive the test, so the plain windows are put back for the tests that run
    // after it.
    ~GameDialogTest() override { velkar::LevelParts().windows = std::make_unique<velkar::ILevelWindows>(); }

    // Loads a level whose startup script adds the phrases "a", "b", "c" (as many as asked,
    // 2 s each) and runs the dialog after the delay; what was printed.
    std::string Start(int phrases, const std::string& delay = "0", const std::string& extra = "")
    {
        // The order matters: the extra lines come before the phrases, and RunDialog comes last so
        // that it finds them all queued. Start(2) adds 'a' and 'b' and then runs the dialog with
        // delay 0.
        std::string script = "g_GameTasks:AddTask(E_TASK_WOOD, 5)&#10;" + extra;
        for (int i = 0; i < phrases; ++i)
            script += "g_GameDialog:AddPhrase('" + std::string(1, char('a' + i)) + "', true, 2)&#10;";
        script += "g_GameDialog:RunDialog(" + delay + ")";
        WriteLevel(8, Roads(script));
        return Load(8);
    }
    // Needs a loaded level, as the result of the cast is used without a check.
    CGameDialog& Dialog() { return *dynamic_cast<CGameDialog*>(scene->GetChild("GameDialog", false)); }
    std::string Text() { return Xal::Utf16ToUtf8(Dialog().BalloonText()); }
    void Click() { scene->OnMouseUp(0); }
    // Runs the level in frames of 20 ms, rounded up to a whole frame: 1.9 s is 95 frames.
    void Seconds(float seconds)
    {
        for (int ms = 0; ms < int(seconds * 1000.0f); ms += 20) Frame(20);
    }
};

TEST_F(GameDialogTest, RunDialogAtOnceShowsTheFirstBalloonInTheSameFrameAndHoldsTheStartLabel)
{
    // No frame is run after loading, so everything checked here must already be true when the load
    // returns.
    Start(2);
    EXPECT_TRUE(Dialog().IsVisible());
    EXPECT_TRUE(Dialog().IsBusy());
    EXPECT_EQ(Text(), "A");
    EXPECT_FALSE(scene->IsWaitingForStart());
}

TEST_F(GameDialogTest, RunDialogWithADelayWaitsWhileTheDialogIsStillInvisible)
{
    Start(1, "2");
    EXPECT_FALSE(Dialog().IsVisible());
    // Running already holds during the delay, while nothing is visible; this is what keeps the
    // start label back.
    EXPECT_TRUE(Dialog().IsRunning());
    EXPECT_FALSE(scene->IsWaitingForStart()) << "the start label waits for the dialog";
    Seconds(1.9f);
    EXPECT_FALSE(Dialog().IsVisible());
    // 1.9 s and 0.2 s make 2.1 s, just past the delay of 2 s.
    Seconds(0.2f);
    EXPECT_TRUE(Dialog().IsVisible());
    EXPECT_EQ(Text(), "A");
}

// A click on balloon k (counted from 0) of three: the next one shows at once; a click on the
// last closes the dialog and brings up the start label.
class HurryTest : public GameDialogTest, public testing::WithParamInterface<int> {};

TEST_P(HurryTest, AClickWhileABalloonSlidesInShowsTheNextAtOnce)
{
    Start(3);
    const int hurried = GetParam();
    // One click per balloon brings the wanted one up: with hurried = 1 the text is "B", and the
    // click under test must turn it into "C".
    for (int k = 0; k < hurried; ++k) Click();
    // 20 ms is well inside the 0.3 s a balloon takes to slide in.
    Frame(20);
    ASSERT_TRUE(Dialog().IsBusy());
    EXPECT_EQ(Text(), std::string(1, char('A' + hurried)));
    // No frame follows this click, so the next balloon, or the start label, must come from the
    // click itself.
    Click();
    if (hurried < 2) {
        EXPECT_EQ(Text(), std::string(1, char('A' + hurried + 1)));
        EXPECT_TRUE(Dialog().IsVisible());
        EXPECT_FALSE(scene->IsWaitingForStart());
    } else {
        EXPECT_FALSE(Dialog().IsVisible());
        EXPECT_TRUE(scene->IsWaitingForStart());
    }
}

INSTANTIATE_TEST_SUITE_P(EachBalloon, HurryTest, testing::Values(0, 1, 2));

TEST_F(GameDialogTest, TheStartLabelAppearsOnlyOnceTheLastBalloonHasLeft)
{
    // The first balloon leaves from 2.3 to 2.6 s. The second slides in until 2.9, is read until
    // 4.9 and is gone at 5.2. The checks below fall at 2.4, 2.8, 5.0 and 5.6 s.
    Start(2);
    // Each phrase: 0.3 s in, 2 s of reading, 0.3 s out.
    Seconds(2.4f);
    // Busy covers sliding in and reading but not leaving, so the dialog is visible and not busy
    // here.
    EXPECT_FALSE(Dialog().IsBusy()) << "the first balloon is leaving";
    Click(); // a click while it leaves changes nothing
    EXPECT_EQ(Text(), "A");
    Seconds(0.4f);
    EXPECT_EQ(Text(), "B");
    EXPECT_FALSE(scene->IsWaitingForStart());
    Seconds(2.2f);
    EXPECT_TRUE(Dialog().IsVisible());
    EXPECT_FALSE(scene->IsWaitingForStart());
    Seconds(0.6f);
    EXPECT_FALSE(Dialog().IsVisible());
    EXPECT_TRUE(scene->IsWaitingForStart());
}

TEST_F(GameDialogTest, WhileShownTheDialogTakesEveryClickSoTheStartCatcherWaits)
{
    Start(1);
    // The press is answered by a child of the scene, the dialog, and not by the scene itself.
    EXPECT_EQ(scene->OnMouseDown(0), Xal::InputResult::ByDescendant);
    // This click ends the only phrase. The level must still be paused afterwards: the same click
    // may not also start it.
    Click();
    Seconds(0.1f);
    EXPECT_TRUE(scene->IsPaused());
}

// One row of the bad dialog test. With phrases at 0 the only phrase, if there is one, comes from
// startupExtra, which brings its own line end. The text in said need only be part of the output.
struct SBadDialog {
    const char* name;
    const char* startupExtra; // before the phrases
    int phrases;
    const char* said;
};

class BadDialogTest : public GameDialogTest, public testing::WithParamInterface<SBadDialog> {};

TEST_P(BadDialogTest, SaysWhatIsWrongAndNeverLocksThePlayerOut)
{
    const std::string out = Start(GetParam().phrases, "0", GetParam().startupExtra);
    EXPECT_NE(out.find(GetParam().said), std::string::npos) << out;
    // The limit of 10 makes a dialog that never closes fail the test instead of hanging it.
    // Clicking stops as soon as the start label is up, so no click is spent on the label.
    for (int i = 0; i < 10 && !scene->IsWaitingForStart(); ++i) Click();
    Frame(20);
    EXPECT_FALSE(Dialog().IsVisible());
    EXPECT_TRUE(scene->IsWaitingForStart());
}

// In Lua 0/0 is not a number, so that row sends a NaN through the script; 1e30 is a valid number
// but far too long to read.
INSTANTIATE_TEST_SUITE_P(
    Table, BadDialogTest,
    testing::Values(
        SBadDialog{"NoSpeakers", "", 1, "no speaker was set"},
        SBadDialog{"NoPhrases", "", 0, "RunDialog with no phrases; the dialog closes at once"},
        SBadDialog{"MissingPicture", "g_GameDialog:SetLeftPerson('images/nobody.png', SLB.Vector(0, 0, 0))&#10;", 1,
                   "the left speaker's picture images/nobody.png is missing"},
        SBadDialog{"ZeroTime", "g_GameDialog:AddPhrase('z', false, 0)&#10;", 0, "phrase \"z\" has no reading time"},
        SBadDialog{"NegativeTime", "g_GameDialog:AddPhrase('z', false, -3)&#10;", 0, "phrase \"z\" has no reading time"},
        SBadDialog{"NaNTime", "g_GameDialog:AddPhrase('z', false, 0/0)&#10;", 0, "phrase \"z\" has no reading time"},
        SBadDialog{"HugeTime", "g_GameDialog:AddPhrase('z', false, 1e30)&#10;", 0, "asks for 1e+30 s of reading"}),
    [](const testing::TestParamInfo<SBadDialog>& info) { return std::string(info.param.name); });

// A sensible time comes back unchanged, zero and NaN become half a second, and a huge one is cut
// to the longest time allowed. NaN compares false with everything, so a plain check against a
// lower limit would let it through.
TEST(SafeReadingTime, KeepsSensibleTimesAndMendsTheRest)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(velkar::SafeReadingTime(2.5f, "k"), 2.5f);
    EXPECT_EQ(velkar::SafeReadingTime(0.0f, "k"), 0.5f);
    EXPECT_EQ(velkar::SafeReadingTime(std::numeric_limits<float>::quiet_NaN(), "k"), 0.5f);
    EXPECT_EQ(velkar::SafeReadingTime(1e9f, "k"), CGameDialog::kMaxReadSeconds);
    // Drops the reports about the mended times, which are not under test here.
    testing::internal::GetCapturedStdout();
}

TEST_F(GameDialogTest, ClearDialogKeepsThePictureAndSetImagePosTheBigBorder)
{
    Start(1);
    CGameDialog& dialog = Dialog();
    dialog.SetImagePos(10, 20);
    // The pointer is used again after ClearDialog, which therefore has to move this object back
    // and not replace it.
    Xal::CBaseObject* background = dialog.GetChild("Background", false);
    EXPECT_EQ(background->GetPosition().x, 10.0f);
    dialog.ClearDialog();
    EXPECT_EQ(background->GetPosition().x, 0.0f);
    EXPECT_EQ(dialog.PendingPhrases(), 0u);
    // Clearing also hides the speaker, so the next dialog doesn't begin with the old one on the
    // screen.
    EXPECT_FALSE(dialog.GetChild("LeftDialogPerson", true)->IsVisible());
}

} // namespace
