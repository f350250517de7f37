// The title scene and its windows against the in-memory profiles.
#include "Engine/scene/InputTextObject.h"
#include "Engine/scene/SliderObject.h"
#include "Engine/scene/ListObject.h"
#include "Engine/text/LabelObject.h"
#include "Game/menu/ConfirmWindow.h"
#include "Game/menu/OptionsWindow.h"
#include "Game/menu/PlayersWindow.h"
#include "Game/menu/SceneTitle.h"
#include "Game/menu/TrophyListWindow.h"
#include "Engine/core/Utf.h"
#include "tests/support/OggEncoder.h"
#include "tests/unit/menu/MenuTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <pugixml.hpp>

namespace {

using menutest::SMenuFixture;

using menutest::Button;

// Screens with just the names the code looks up.
class TitleTest : public testing::Test {
protected:
    // Writes the screen files the tests open, before any scene asks for them. The map is replaced
    // by a recording scene, so leaving the title needs no map files, while the title and its
    // windows are the real ones.
    TitleTest()
    {
        h.WriteText("xml/screens/title/title.xml",
                    "<screen><object type=\"label\" id=\"label_name\" font=\"test\"/>" + Button("play_button") +
                        Button("exit_button") + Button("options_button") + Button("mode_button") +
                        Button("players_button") + Button("trophies_button") +
                        "<object type=\"image\" id=\"overlay\" width=\"10\" height=\"10\"/></screen>");
        // One screen serves both questions and messages, so it holds yes and no as well as ok, and
        // the window hides those its mode does not use.
        h.WriteText("xml/screens/common/window_confirm.xml",
                    "<screen modal=\"1\" layer=\"10\"><object type=\"container\" id=\"background\">"
                    "<object type=\"label\" id=\"title\" font=\"test\"/><object type=\"label\" id=\"text\" font=\"test\"/>" +
                        Button("yes") + Button("no") + Button("ok") + "</object></screen>");
        h.WriteText("xml/screens/title/window_mode_selector.xml",
                    "<screen modal=\"1\" layer=\"10\">" + Button("difficulty_1") + Button("difficulty_2") +
                        Button("difficulty_3") + Button("close") + "</screen>");
        std::string players = "<screen modal=\"1\" layer=\"10\"><object type=\"container\" id=\"background\">"
                              "<object type=\"container\" id=\"players_container\">";
        // A row's container and the button inside it share the id player_j. Tests that mean the
        // row must therefore search only the direct children of players_container.
        for (int j = 0; j < 8; ++j)
            players += "<object type=\"container\" id=\"player_" + std::to_string(j) + "\">" +
                       Button("player_" + std::to_string(j)) + "<object type=\"label\" id=\"label\" font=\"test\"/></object>";
        players += "</object><object type=\"container\" id=\"hud_container\">" + Button("add") + Button("delete") +
                   "</object>" + Button("edit") + Button("close") + "</object></screen>";
        h.WriteText("xml/screens/title/window_players.xml", players);
        h.WriteText("xml/screens/common/window_options.xml",
                    "<screen modal=\"1\" layer=\"10\"><object type=\"container\" id=\"background\">"
                    "<object type=\"slider\" id=\"slider_music\" width=\"100\" height=\"10\"/>"
                    "<object type=\"slider\" id=\"slider_sound\" width=\"100\" height=\"10\"/></object>" +
                        Button("close") + "</screen>");
        h.Register({"scene_map"});
    }

    // Profiles have to be prepared before this call when a test depends on what the title shows or
    // reports at its start. Most tests then run one second, so that the intro fade is over before
    // they click.
    velkar::CSceneTitle* OpenTitle()
    {
        auto* title = dynamic_cast<velkar::CSceneTitle*>(h.engine->scenes.OpenScene("scene_title"));
        EXPECT_NE(title, nullptr);
        return title;
    }
    // The search goes through all levels below owner, and the event goes to the parent, not to the
    // button. A disabled button can thus be clicked too, which leaves the refusal to the window.
    // The ASSERT ends only this helper, not the test that called it.
    static void Click(Xal::CBaseObject* owner, const std::string& button)
    {
        Xal::CBaseObject* sender = owner->GetChild(button, true);
        ASSERT_NE(sender, nullptr) << button;
        // A button reports its click to its parent, which passes it on upward.
        sender->GetParent()->DispatchEvent(Xal::Event(Xal::Event::MouseUp), sender);
    }
    // Looks at direct children only and skips those already marked as destroyed, since a closed
    // window may still be in the child list for a while.
    static int CountChildren(const Xal::CBaseObject* owner, const std::string& name)
    {
        int count = 0;
        for (size_t i = 0; i < owner->ChildCount(); ++i)
            count += owner->ChildAt(i)->GetId() == name && !owner->ChildAt(i)->IsDestroyed() ? 1 : 0;
        return count;
    }

    SMenuFixture h;
};

// The added player becomes the current one, so the damaged profile in slot 0 is not the one being
// played. It must be reported all the same, and the title must go on showing Olga.
TEST_F(TitleTest, DamagedProfileIsReportedOnceWithItsOldName)
{
    h.profiles->AddPlayer(u"Olga");
    h.profiles->At(0).corrupted = true;
    h.profiles->At(0).name = u"Boris";
    velkar::CSceneTitle* title = OpenTitle();
    // The report waits for the intro fade: nothing after half a second, one window after a full
    // one.
    h.Run(0.5f);
    EXPECT_EQ(CountChildren(title, "Confirm"), 0) << "reported before the intro fade ended";
    h.Run(0.5f);
    ASSERT_EQ(CountChildren(title, "Confirm"), 1);
    // Reporting also repairs the entry: the name becomes the default and the damage mark is
    // cleared. With the mark gone, a further second brings no second window.
    EXPECT_EQ(h.profiles->Name(0), u"Player");
    EXPECT_FALSE(h.profiles->IsCorrupted(0));
    h.Run(1.0f);
    EXPECT_EQ(CountChildren(title, "Confirm"), 1);
    auto* name = dynamic_cast<Xal::CLabelObject*>(title->GetChild("label_name", true));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetText(), u"Olga");
}

// The slot is renamed when the damage is reported, so the message has to take the old name before
// that happens. The table supplies a text with a %s, which makes the inserted name visible in the
// result.
TEST_F(TitleTest, DamagedReportCarriesTheOldName)
{
    pugi::xml_document table;
    // Row 0 is a comment, row 1 names the languages.
    table.load_string(R"(<Workbook><Worksheet><Table><Row/>
<Row><Cell><Data>key</Data></Cell><Cell><Data>note</Data></Cell><Cell><Data>en</Data></Cell></Row>
<Row><Cell><Data>common_corrupted_description</Data></Cell><Cell><Data/></Cell><Cell><Data>%s was reset</Data></Cell></Row>
</Table></Worksheet></Workbook>)");
    // The text must be loaded before the title opens the message that uses it.
    h.engine->localization.LoadTable(table.document_element());
    h.profiles->At(0).corrupted = true;
    h.profiles->At(0).name = u"Boris";
    velkar::CSceneTitle* title = OpenTitle();
    h.Run(1.0f);
    auto* window = dynamic_cast<game::CConfirmWindow*>(title->GetChild("Confirm", false));
    ASSERT_NE(window, nullptr);
    auto* text = dynamic_cast<Xal::CLabelObject*>(window->GetChild("text", true));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), u"Boris was reset");
    // Message mode: only "ok" answers.
    EXPECT_FALSE(window->GetChild("yes", true)->IsVisible());
    EXPECT_TRUE(window->GetChild("ok", true)->IsVisible());
}

struct SPlayCase {
    bool firstStart;
    bool modeSelectorOpens;
};

class TitlePlayTest : public TitleTest, public testing::WithParamInterface<SPlayCase> {};

// Play starts the fade to the map in both cases. On a first start the mode selector opens on the
// same click and, being modal, stops the fade; otherwise the map is there within a second.
TEST_P(TitlePlayTest, PlayOpensTheModeSelectorOnFirstStartThenTheMap)
{
    h.profiles->SetFirstStart(GetParam().firstStart);
    velkar::CSceneTitle* title = OpenTitle();
    h.Run(1.0f);
    Click(title, "play_button");
    EXPECT_EQ(CountChildren(title, "ModeSelector"), GetParam().modeSelectorOpens ? 1 : 0);
    h.Run(1.0f);
    if (GetParam().modeSelectorOpens) {
        // The modal selector holds the fade until it is closed.
        EXPECT_FALSE(h.IsOpen("scene_map"));
        // The buttons count from 1 and the stored modes from 0, so difficulty_3 gives mode 2.
        Click(title->GetChild("ModeSelector", false), "difficulty_3");
        EXPECT_EQ(h.profiles->Mode(), 2);
        Click(title->GetChild("ModeSelector", false), "close");
        h.Run(1.0f);
    }
    EXPECT_TRUE(h.IsOpen("scene_map"));
    // The first start mark is cleared in both cases, so the selector does not open by itself the
    // next time.
    EXPECT_FALSE(h.profiles->IsFirstStart());
}

INSTANTIATE_TEST_SUITE_P(Starts, TitlePlayTest, testing::Values(SPlayCase{true, true}, SPlayCase{false, false}));

// Adding stops at 8 players, the number of rows in the window, and deleting stops at the last one
// left.
struct SPlayersCase {
    int players;
    bool addDisabled;
    bool deleteDisabled;
};

class PlayersWindowTest : public TitleTest, public testing::WithParamInterface<SPlayersCase> {};

TEST_P(PlayersWindowTest, AddAndDeleteFollowTheNumberOfPlayers)
{
    // A new store already holds one profile, so the loop starts at 1: for 8 players it adds P1 to
    // P7, for a single player none.
    for (int i = 1; i < GetParam().players; ++i) h.profiles->AddPlayer(u"P" + std::u16string(1, char16_t(u'0' + i)));
    velkar::CSceneTitle* title = OpenTitle();
    h.Run(1.0f);
    Click(title, "players_button");
    Xal::CBaseObject* window = title->GetChild("Players", false);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetChild("add", true)->IsDisabled(), GetParam().addDisabled);
    EXPECT_EQ(window->GetChild("delete", true)->IsDisabled(), GetParam().deleteDisabled);
    // Rows are filled from the top, so with 3 players rows 0 to 2 are shown and 3 to 7 hidden.
    for (int j = 0; j < 8; ++j)
        EXPECT_EQ(window->GetChild("players_container", true)->GetChild("player_" + std::to_string(j), false)->IsVisible(),
                  j < GetParam().players);
    // A click on the disabled add button tells of the limit; a disabled delete does nothing.
    Xal::CBaseObject* add = window->GetChild("add", true);
    // A disabled button reports a different event than a plain click, so it is sent by hand here.
    if (GetParam().addDisabled) add->GetParent()->DispatchEvent(Xal::Event("disabled_click"), add);
    Click(window, "delete");
    EXPECT_EQ(CountChildren(window, "PlayersLimitMessage"), GetParam().addDisabled ? 1 : 0);
    EXPECT_EQ(CountChildren(window, "DeleteConfirm"), GetParam().deleteDisabled ? 0 : 1);
    // Neither click changes the number of players: delete has only asked for confirmation, and add
    // has at most shown the limit.
    EXPECT_EQ(h.profiles->Count(), GetParam().players);
}

INSTANTIATE_TEST_SUITE_P(Counts, PlayersWindowTest,
                         testing::Values(SPlayersCase{8, true, false}, SPlayersCase{1, false, true},
                                         SPlayersCase{3, false, false}));

// With editMode the window renames the current profile, without it a new one is added. A null
// message means that the name is accepted.
struct SAddCase {
    bool editMode;
    std::u16string typed;
    const char* message;        // the message window that opens, or none
    std::u16string currentName; // the current profile's name afterwards
    int players;
};

// The players window over the title with Anna (current) and Boris, and the name window open.
class AddPlayerBase : public TitleTest {
protected:
    // The ASSERTs in here return from this helper only, so each test must check HasFatalFailure
    // before it uses the three pointers below.
    void OpenNameWindow(bool editMode)
    {
        h.WriteText("xml/screens/title/window_add_player.xml", R"(<screen modal="1" layer="10"><object type="container" id="background">
  <object type="label" id="title_label" font="test" text="new"/>
  <object type="input_text" id="input_text" max_length="20"><object type="image" id="bg" width="100" height="20">
    <object type="label" id="input_label" font="test"/><object type="label" id="cursor_label" font="test" text="|"/></object></object>
)" + Button("create") + Button("close") + "</object></screen>");
        h.profiles->RenameCurrent(u"Anna");
        h.profiles->AddPlayer(u"Boris");
        // Adding Boris made him current; this goes back to Anna, whose name the edit window has to
        // show and may keep.
        h.profiles->SelectSlot(0);
        velkar::CSceneTitle* title = OpenTitle();
        h.Run(1.0f);
        Click(title, "players_button");
        players = title->GetChild("Players", false);
        ASSERT_NE(players, nullptr);
        Click(players, editMode ? "edit" : "add");
        // The name window is a child of the players window, not of the title, so it is looked up
        // there.
        window = dynamic_cast<game::CAddPlayerWindow*>(players->GetChild("AddPlayerWindow", false));
        ASSERT_NE(window, nullptr);
        input = dynamic_cast<Xal::CInputTextObject*>(window->GetChild("input_text", true));
        ASSERT_NE(input, nullptr);
    }
    // These point into the scene, which owns the objects. Once a window has closed, its pointer
    // and that of its input must be looked up again before further use.
    Xal::CBaseObject* players = nullptr;
    game::CAddPlayerWindow* window = nullptr;
    Xal::CInputTextObject* input = nullptr;
};

class AddPlayerTest : public AddPlayerBase, public testing::WithParamInterface<SAddCase> {};

// A refused name leaves the profiles untouched, opens a message over the name window and keeps the
// typed text for correction. An accepted one is stored in its tidied form, and an added player
// becomes current at once.
TEST_P(AddPlayerTest, EmptyAndDuplicateNamesAreRefusedOwnNameInOtherLettersIsNot)
{
    OpenNameWindow(GetParam().editMode);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(input->IsFocused());
    if (GetParam().editMode) {
        // Editing starts from the present name, which SetText below replaces as a whole.
        EXPECT_EQ(input->GetText(), u"Anna");
    }
    input->SetText(GetParam().typed);
    Click(window, "create");
    const bool refused = GetParam().message != nullptr;
    if (refused) {
        EXPECT_EQ(CountChildren(window, GetParam().message), 1);
        EXPECT_FALSE(window->IsDisabled()) << "the window stays open with the typed text";
        EXPECT_EQ(input->GetText(), GetParam().typed);
    }
    EXPECT_EQ(h.profiles->Name(h.profiles->CurrentSlot()), GetParam().currentName);
    EXPECT_EQ(h.profiles->Count(), GetParam().players);
}

// Names are tidied before they are judged: outer spaces go and inner runs shrink to one, so " Cid
// van   Dam " is stored as "Cid van Dam", three spaces count as empty and "  Boris " meets the
// existing Boris. ANNA is a duplicate when adding but allowed when Anna renames herself; BORIS is
// refused in both modes.
INSTANTIATE_TEST_SUITE_P(Names, AddPlayerTest,
                         testing::Values(SAddCase{false, u"   ", "EmptyMessage", u"Anna", 2},
                                         SAddCase{false, u"", "EmptyMessage", u"Anna", 2},
                                         SAddCase{false, u"boris", "DuplicateMessage", u"Anna", 2},
                                         SAddCase{false, u"ANNA", "DuplicateMessage", u"Anna", 2},
                                         SAddCase{false, u" Cid  van   Dam ", nullptr, u"Cid van Dam", 3},
                                         SAddCase{false, u"  Boris ", "DuplicateMessage", u"Anna", 2},
                                         SAddCase{true, u"ANNA", nullptr, u"ANNA", 2},
                                         SAddCase{true, u"BORIS", "DuplicateMessage", u"Anna", 2}));

// The keys go to the topmost window. While the message is open, Enter must not reach the name
// window below it, or the same name would be tried again and a second message would open.
TEST_F(AddPlayerBase, EnterConfirmsTheNameAndEscapeCancels)
{
    OpenNameWindow(false);
    if (HasFatalFailure()) return;
    input->SetText(u"Boris");
    h.engine->scenes.OnKeyUp(Xal::VK::Return);
    EXPECT_EQ(CountChildren(window, "DuplicateMessage"), 1);
    h.engine->scenes.OnKeyUp(Xal::VK::Return); // the message has the keys now
    EXPECT_EQ(h.profiles->Count(), 2);
    EXPECT_EQ(CountChildren(window, "DuplicateMessage"), 1);
    // The message has to be closed, and given time to go, before Enter can confirm a name again.
    Click(window->GetChild("DuplicateMessage", false), "ok");
    h.Run(1.0f);
    input->SetText(u"Cid");
    h.engine->scenes.OnKeyUp(Xal::VK::Return);
    EXPECT_EQ(h.profiles->Count(), 3);
    h.Run(1.0f);
    // A closed window is gone: the next one is looked up afresh.
    const auto shownNameWindow = [this] {
        auto* shown = dynamic_cast<game::CAddPlayerWindow*>(players->GetChild("AddPlayerWindow", false));
        return shown && shown->IsVisible() ? shown : nullptr;
    };
    EXPECT_EQ(shownNameWindow(), nullptr);
    Click(players, "add");
    h.Run(1.0f);
    window = shownNameWindow();
    ASSERT_NE(window, nullptr);
    input = dynamic_cast<Xal::CInputTextObject*>(window->GetChild("input_text", true));
    ASSERT_NE(input, nullptr);
    input->SetText(u"Dora");
    // Escape drops the typed name: Dora is not added and the count stays at 3.
    h.engine->scenes.OnKeyUp(Xal::VK::Escape);
    h.Run(1.0f);
    EXPECT_EQ(shownNameWindow(), nullptr);
    EXPECT_EQ(h.profiles->Count(), 3);
}

struct SNameCase {
    std::u16string name;
    bool skipCurrent;
    bool exists;
};

class NameExistsTest : public testing::TestWithParam<SNameCase> {};

// Works on a store of its own, without engine or windows. Skipping leaves out just the current
// profile, so ANNA is still found with skipCurrent set, because Иван is current.
TEST_P(NameExistsTest, LetterCaseIsIgnoredAndTheCurrentProfileMayBeSkipped)
{
    game::CMemoryProfiles profiles;
    profiles.RenameCurrent(u"Anna");
    profiles.AddPlayer(u"Иван");  // now current
    EXPECT_EQ(profiles.NameExists(GetParam().name, GetParam().skipCurrent), GetParam().exists);
}

// Case has to be ignored for Cyrillic letters as well as Latin ones. Spaces are compared as they
// are, so " Anna" does not match; tidying the name is left to the caller.
INSTANTIATE_TEST_SUITE_P(Names, NameExistsTest,
                         testing::Values(SNameCase{u"ИВАН", true, false},  // renaming oneself in other letters
                                         SNameCase{u"иван", false, true}, SNameCase{u"ANNA", true, true},
                                         SNameCase{u"anna", false, true}, SNameCase{u" Anna", true, false},
                                         SNameCase{u"Boris", false, false}));

// One slider drives two sound groups and must leave the music alone. Each group gets a sound of
// its own, through which its volume can be read.
TEST_F(TitleTest, SoundSliderSetsTheSoundsAndAmbienceGroups)
{
    const std::vector<uint8_t> tone = XalTest::EncodeTone(0.1);
    {
        const auto path = h.folder / "Resources" / "sounds" / "t.ogg";
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(tone.data()), std::streamsize(tone.size()));
    }
    h.WriteText("xml/s.xml", R"(<l><sound name="a" path="sounds/t.ogg" group="sounds"/><sound name="b" path="sounds/t.ogg" group="ambience"/><sound name="m" path="sounds/t.ogg" group="music"/></l>)");
    h.engine->sound.LoadSounds("xml/s.xml");
    velkar::CSceneTitle* title = OpenTitle();
    h.Run(1.0f);
    Click(title, "options_button");
    Xal::CBaseObject* window = title->GetChild("Options", false);
    ASSERT_NE(window, nullptr);
    Xal::CBaseObject* slider = window->GetChild("slider_sound", true);
    float value = 0.3f;
    // The event carries the address of value, so the variable has to live at least until the
    // dispatch is done.
    slider->GetParent()->DispatchEvent(Xal::Event(Xal::Event::SliderMoved, &value), slider);
    EXPECT_FLOAT_EQ(h.engine->sound.Find("a")->groupVolume, 0.3f);
    EXPECT_FLOAT_EQ(h.engine->sound.Find("b")->groupVolume, 0.3f);
    EXPECT_FLOAT_EQ(h.engine->sound.Find("m")->groupVolume, 1.0f);
    // The profile keeps the volume in percent: 0.3 becomes 30.
    EXPECT_EQ(h.profiles->SoundVolume(), 30);
    // Counted after the slider has moved, so that only the save made by closing is measured.
    const int saves = h.profiles->saves;
    Click(window, "close");
    EXPECT_EQ(h.profiles->saves, saves + 1) << "closing the options saves the profile";
}

// Two trophies share a row and an odd one gets a row to itself, so 3 trophies make 2 rows and 1
// makes 1.
struct STrophyCase {
    int trophies;
    int earned;
    size_t rows;
};

// A trophy list of count trophies in a box of four rows of 50 units.
class TrophyListBase : public TitleTest {
protected:
    // One template row carries two trophies, the parts ending in _2 being the right half, 100
    // units further on. The hide field switches that half off when the row has no second trophy.
    // Rows 50 high in a box of 200 give four visible rows.
    void WriteTrophies(int count)
    {
        std::string list = "<trophies>";
        for (int i = 1; i <= count; ++i) list += "<trophy id=\"trophy_" + std::to_string(i) + "\" need=\"1\"/>";
        h.WriteText("xml/config/trophies.xml", list + "</trophies>");
        h.WriteText("xml/screens/title/window_trophy_list.xml", R"(<screen modal="1" layer="10">
  <object type="label" id="trophy_counter_label" font="test" text="%s of %v"/>
  <object type="list" id="list"><template elementHeight="50" width="300" height="200">
    <object type="image" id="back_1" texture="%%BACK%%"/><object type="label" id="name_1" font="test" text="%%NAME%%"/>
    <object type="label" id="description_1" font="test" text="%%TEXT%%"/><object type="image" id="trophy_1" texture="%%TROPHY%%"/>
    <object type="image" id="back_2" x="100" texture="%%BACK_2%%" hide="%%IS_HIDE_2%%"/><object type="label" id="name_2" font="test" text="%%NAME_2%%"/>
    <object type="label" id="description_2" font="test" text="%%TEXT_2%%"/><object type="image" id="trophy_2" texture="%%TROPHY_2%%" hide="%%IS_HIDE_2%%"/>
  </template></object>
)" + Button("menu_button") + "</screen>");
    }
    // The first second lets the intro fade end so that the click counts; the second one gives the
    // window time to open and lay out its list. The result is null if no such window opened, which
    // callers have to check.
    game::CTrophyListWindow* OpenTrophies(velkar::CSceneTitle* title)
    {
        h.Run(1.0f);
        Click(title, "trophies_button");
        h.Run(1.0f);
        return dynamic_cast<game::CTrophyListWindow*>(title->GetChild("Trophies", false));
    }
};

class TrophyListTest : public TrophyListBase, public testing::WithParamInterface<STrophyCase> {};

// Trophies are kept per mode. One is earned in mode 1 and the mode set back to 0 before the window
// opens, so with 4 trophies and none earned the counter must read "0 of 4" and not 1.
TEST_P(TrophyListTest, TwoTrophiesARowAndTheCounterOfTheCurrentMode)
{
    WriteTrophies(GetParam().trophies);
    for (int i = 1; i <= GetParam().earned; ++i) h.profiles->GiveTrophy("trophy_" + std::to_string(i));
    h.profiles->SetMode(1);
    h.profiles->GiveTrophy("trophy_1");  // earned in another mode only when earned == 0
    h.profiles->SetMode(0);
    // The output is caught just to keep the test log short, and is dropped afterwards.
    testing::internal::CaptureStdout();
    velkar::CSceneTitle* title = OpenTitle();
    auto* window = OpenTrophies(title);
    testing::internal::GetCapturedStdout();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Earned(), GetParam().earned);
    auto* counter = dynamic_cast<Xal::CLabelObject*>(window->GetChild("trophy_counter_label", true));
    EXPECT_EQ(counter->GetText(), Xal::Utf8ToUtf16(std::to_string(GetParam().earned) + " of " + std::to_string(GetParam().trophies)));
    // The regrouping leaves the right half of an odd last row hidden.
    Xal::CBaseObject* backs = window->GetChild("BackContainer", true);
    ASSERT_NE(backs, nullptr);
    int hiddenBacks = 0;
    for (size_t i = 0; i < backs->ChildCount(); ++i) hiddenBacks += backs->ChildAt(i)->IsVisible() ? 0 : 1;
    // Each row brings two backs whether or not its right half is used: 3 trophies give 2 rows and
    // 4 backs, of which one is hidden.
    EXPECT_EQ(backs->ChildCount(), GetParam().rows * 2);
    EXPECT_EQ(hiddenBacks, GetParam().trophies % 2);
}

INSTANTIATE_TEST_SUITE_P(Counts, TrophyListTest,
                         testing::Values(STrophyCase{3, 1, 2}, STrophyCase{4, 0, 2}, STrophyCase{1, 1, 1}));

// The regrouped parts keep their rows' places and, like the rows, only those fully inside
// the list's box are shown, also after scrolling.
TEST_F(TrophyListBase, RegroupedRowsKeepTheirPlacesAndScrollInsideTheBox)
{
    WriteTrophies(44);
    testing::internal::CaptureStdout();
    auto* window = OpenTrophies(OpenTitle());
    testing::internal::GetCapturedStdout();
    ASSERT_NE(window, nullptr);
    auto* list = dynamic_cast<Xal::CListObject*>(window->GetChild("list", true));
    Xal::CBaseObject* backs = window->GetChild("BackContainer", true);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(backs, nullptr);
    // 44 trophies fill 22 rows with two backs each. Backs 2r and 2r + 1 belong to row r, left half
    // first, and the loop below relies on that order.
    ASSERT_EQ(backs->ChildCount(), 44u);
    // firstShown is the scroll divided by the row height: 500 / 50 = 10. The last case goes far
    // past the end, where the scroll stops at 22 * 50 - 200 = 900, so row 18 is the first one
    // shown.
    const struct {
        float scroll;
        size_t firstShown;
    } cases[] = {{0.0f, 0}, {-50.0f, 1}, {-500.0f, 10}, {-10000.0f, 18}};
    for (const auto& c : cases) {
        list->SetScroll(c.scroll);
        // The regrouped parts lie outside their rows, so they need some frames to follow the new
        // scroll and to have their visibility set again.
        h.Run(0.05f);
        // Places are measured from the first back, which keeps its position in the column even
        // when it is scrolled out and hidden.
        const float top = backs->ChildAt(0)->GetWorldTransform().position.y;
        for (size_t i = 0; i < backs->ChildCount(); ++i) {
            const size_t row = i / 2;
            const Xal::Transform at = backs->ChildAt(i)->GetWorldTransform();
            EXPECT_FLOAT_EQ(at.position.y - top, 50.0f * float(row)) << "back " << i << " at scroll " << c.scroll;
            EXPECT_FLOAT_EQ(at.position.x - backs->ChildAt(row * 2)->GetWorldTransform().position.x, i % 2 ? 100.0f : 0.0f);
            // Exactly four rows are shown at a time; at scroll -500 these are rows 10 to 13, that
            // is backs 20 to 27.
            EXPECT_EQ(backs->ChildAt(i)->IsVisible(), row >= c.firstShown && row < c.firstShown + 4)
                << "back " << i << " at scroll " << c.scroll;
        }
    }
}

} // namespace
