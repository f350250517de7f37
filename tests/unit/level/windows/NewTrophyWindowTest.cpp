/*
 * Checks the windows that announce trophies and new boosters, together with the reading of the
 * trophy table. Most tests start a level or open the map, trigger an announcement through the
 * player's progress or a direct call, and then look at the scene's children: which pictures are
 * shown, in what order and at what layer. Closing is tested by clicking a window's close button
 * and waiting half a second before looking again. Messages about bad input are checked by
 * capturing standard output around the call that prints them.
 */
#include "Game/level/windows/NewTrophyWindow.h"

#include "Game/level/windows/NewBoosterWindow.h"
#include "Game/meta/TrophyTable.h"
#include "tests/unit/level/windows/LevelWindowsSupport.h"

namespace {

using velkar::CNewTrophyWindow;

class NewTrophyWindowTest : public testing::Test, protected windowstest::WindowsFixture {
protected:
    // Gives the picture path of each trophy window below the object, oldest window first. A window
    // without an icon or texture adds "?" instead of being skipped, so the length of the list is
    // still the number of windows.
    std::vector<std::string> Announced(const Xal::CBaseObject& where) const
    {
        std::vector<std::string> ids;
        for (Xal::CBaseObject* window : Named(where, CNewTrophyWindow::kName)) {
            auto* icon = dynamic_cast<Xal::CGraphicsObject*>(window->GetChild("Icon", true));
            ids.push_back(icon && icon->GetTextureResource() ? icon->GetTextureResource()->path : "?");
        }
        return ids;
    }
};

TEST_F(NewTrophyWindowTest, ATrophyThatAlsoFinishesTrophy39OpensTwoWindowsTrophy39First)
{
    Play(7, 100.0f);
    // One step on trophy_5 completes it and thereby trophy_39 too. The window of trophy_39 is
    // opened first, so that of trophy_5 ends up last in the list, which is in front.
    Player().ProgressTrophy("trophy_5", 1);
    const std::vector<std::string> expected = {"images/trophies/trophy_39.png", "images/trophies/trophy_5.png"};
    EXPECT_EQ(Announced(*scene), expected);
    Frame(20);
    EXPECT_EQ(Announced(*scene), expected) << "both stay, the later one on top";
}

TEST_F(NewTrophyWindowTest, OnTheMapTheWindowLiesAboveEverythingOfTheScene)
{
    Xal::CBaseScene* map = engine->scenes.OpenScene("scene_map");
    ASSERT_NE(map, nullptr);
    auto* high = new Xal::CBaseObject("markers");
    // A layer far above ordinary ones: the window has to beat even this child, not just those at
    // the default layer.
    high->SetLayer(100000000);
    map->AddChild(high);
    map->AddChild(new Xal::CBaseObject("late_child"));
    Frame(20);
    Player().ProgressTrophy("trophy_39", 1);
    Frame(20);
    // The two children added above and the window make at least three. Stopping here also keeps
    // the index below from wrapping round on an empty scene.
    ASSERT_GE(map->ChildCount(), 3u);
    Xal::CBaseObject* top = map->ChildAt(map->ChildCount() - 1);
    EXPECT_EQ(top->GetId(), CNewTrophyWindow::kName);
    EXPECT_GE(top->GetLayer(), CNewTrophyWindow::kLayer);
    // Something added later at an ordinary layer still lies below it.
    map->AddChild(new Xal::CBaseObject("later_still"));
    Frame(20);
    EXPECT_EQ(map->ChildAt(map->ChildCount() - 1)->GetId(), CNewTrophyWindow::kName);
}

TEST_F(NewTrophyWindowTest, AnIdWithoutPictureOrTextShowsTheStandInAndSaysSo)
{
    Play(7, 100.0f);
    struct SCase {
        const char* id;
        const char* picture;
    } const cases[] = {
        {"trophy_5", "images/trophies/trophy_5.png"},
        {"trophy_77", CNewTrophyWindow::kFallbackPicture},
        {"odd", CNewTrophyWindow::kFallbackPicture},
        {"", CNewTrophyWindow::kFallbackPicture},
    };
    // The windows are not closed between cases, so they pile up and the last one belongs to the
    // current case.
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        velkar::ShowNewTrophyWindow({c.id, 1, 1, true});
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(Announced(*scene).back(), c.picture) << c.id;
        const bool standIn = std::string(c.picture) == CNewTrophyWindow::kFallbackPicture;
        EXPECT_EQ(printed.find("no picture") != std::string::npos, standIn) << c.id;
    }
    Click(Named(*scene, CNewTrophyWindow::kName).back(), "close");
    Wait(0.5f);
    // Four cases opened four windows, and closing the newest must leave the other three.
    EXPECT_EQ(Named(*scene, CNewTrophyWindow::kName).size(), 3u);
}

TEST_F(NewTrophyWindowTest, ANeedThatIsNotAWholeNumberIsReportedAndBecomesOne)
{
    // Blanks around a number are accepted, so " 7 " gives 7, and 0 is kept as it is. Text, a
    // negative number, an empty value and "3x" all become 1. The entry without an id is left out,
    // so eight entries give seven rows.
    WriteText("xml/config/trophies.xml", R"(<trophies><trophy id="trophy_1" need="12"/><trophy id="trophy_2" need="abc"/>
        <trophy id="trophy_3" need="-4"/><trophy id="trophy_4" need=""/><trophy id="trophy_5" need=" 7 "/>
        <trophy id="trophy_6" need="3x"/><trophy need="2"/><trophy id="trophy_7" need="0"/></trophies>)");
    engine->resources->Collect();
    testing::internal::CaptureStdout();
    const auto table = velkar::ReadTrophyTable();
    const std::string printed = testing::internal::GetCapturedStdout();
    const std::vector<std::pair<std::string, int>> expected = {{"trophy_1", 12}, {"trophy_2", 1}, {"trophy_3", 1},
                                                               {"trophy_4", 1},  {"trophy_5", 7}, {"trophy_6", 1},
                                                               {"trophy_7", 0}};
    // The loop below indexes both lists with one counter, so differing lengths must end the test
    // here.
    ASSERT_EQ(table.size(), expected.size());
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].id, expected[i].first);
        EXPECT_EQ(table[i].need, expected[i].second) << table[i].id;
    }
    for (const char* bad : {"trophy_2", "trophy_3", "trophy_4", "trophy_6", "without an id"})
        EXPECT_NE(printed.find(bad), std::string::npos) << bad;
}

TEST_F(NewTrophyWindowTest, TheBoosterWindowHandsOverToTheCharacterPageWhenClosed)
{
    struct CCraftLog : velkar::CLevelWindows {
        void OpenCharacterPage(velkar::CSceneVelkar&) override { ++opened; }
        int opened = 0;
    };
    auto owned = std::make_unique<CCraftLog>();
    // Ownership moves to the level parts two lines on, so a plain pointer is kept for reading the
    // counter afterwards.
    CCraftLog* log = owned.get();
    velkar::LevelParts().windows = std::move(owned);
    Play(7, 100.0f);
    velkar::ShowNewBooster("sandals");
    Xal::CBaseObject* window = scene->GetChild(velkar::CNewBoosterWindow::kName, false);
    ASSERT_NE(window, nullptr);
    auto* icon = dynamic_cast<Xal::CGraphicsObject*>(window->GetChild("Icon", true));
    ASSERT_NE(icon, nullptr);
    Wait(0.3f);
    // The page must wait for the click: it is not opened while the window is merely showing, and
    // closing opens it exactly once.
    EXPECT_EQ(log->opened, 0);
    Click(window, "close");
    Wait(0.5f);
    EXPECT_EQ(log->opened, 1);
}

} // namespace
