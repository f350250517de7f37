#include "Game/level/windows/NewTrophyWindow.h"
#include "Game/level/windows/WinWindow.h"

#include "tests/unit/level/windows/LevelWindowsSupport.h"

namespace {

using velkar::CNewTrophyWindow;
using velkar::CWinWindow;

class WinTrophyOrderTest : public testing::Test, protected windowstest::WindowsFixture {
protected:
    // Where the child with that name is drawn among the scene's children (later is in front).
    std::vector<size_t> Places(const std::string& name) const
    {
        std::vector<size_t> places;
        for (size_t i = 0; i < scene->ChildCount(); ++i)
            if (scene->ChildAt(i)->GetId() == name && !scene->ChildAt(i)->IsDestroyed()) places.push_back(i);
        return places;
    }
};

// The rating itself can finish a trophy (three stars on enough levels). Its announcement opens
// while the win window is still being opened: once the stars have landed it lies in front of
// the win window and its close button takes the click.
TEST_F(WinTrophyOrderTest, ATrophyTheRatingEarnsIsShownInFrontOfTheWinWindow)
{
    Player().ProgressTrophy("trophy_35", 4); // one three-star level short
    Play(7, 100.0f);
    scene->ShowWinWindow();
    ASSERT_TRUE(Player().FindTrophy("trophy_35")->done);
    Wait(6.0f); // three stars, then the trophies of the win
    const std::vector<size_t> win = Places(CWinWindow::kName);
    const std::vector<size_t> trophies = Places(CNewTrophyWindow::kName);
    ASSERT_EQ(win.size(), 1u);
    ASSERT_FALSE(trophies.empty());
    for (const size_t place : trophies) EXPECT_GT(place, win[0]);
    // Closing the announcements one by one leaves the win window, which still leads on.
    for (Xal::CBaseObject* window : Named(*scene, CNewTrophyWindow::kName)) Click(window, "close");
    Wait(1.0f);
    EXPECT_TRUE(Places(CNewTrophyWindow::kName).empty());
    Click(scene->GetChild(CWinWindow::kName, false), "menu");
    Wait(1.0f);
    EXPECT_EQ(engine->scenes.GetScene("scene_game"), nullptr);
}

} // namespace
