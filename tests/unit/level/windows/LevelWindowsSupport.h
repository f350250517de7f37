/*
 * Puts in place what the level windows read before a test body runs, and resets the shared hooks
 * afterwards. The constructor writes the screen and trophy files, then creates the players and
 * selects one, and installs the windows last, so that they find all of it ready. A test then
 * starts a level with Play, presses window buttons with Click and lets time pass with Wait.
 * LevelParts and the trophy hook outlive a single fixture, which is why the destructor replaces
 * them.
 */
#pragma once

// The level scene with the real level windows, the real profile of slot 0 (saved into the
// fixture's folder) and small screen files that hold only the names the windows use.

#include "Engine/render/TextureResource.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/SliderObject.h"
#include "Game/level/windows/LevelWindows.h"
#include "Game/meta/LevelProfile.h"
#include "Game/meta/VelkarPlayer.h"
#include "tests/unit/level/LevelTestSupport.h"

#include <filesystem>
#include <vector>

namespace windowstest {

// The stars start hidden, so a visible star in a test was switched on by the window.
constexpr const char* kWinScreen = R"(<screen modal="1" layer="6000">
  <object type="image" id="star_0" width="10" height="10" hide="1"/>
  <object type="image" id="star_1" width="10" height="10" hide="1"/>
  <object type="image" id="star_2" width="10" height="10" hide="1"/>
  <object type="button" id="restart" width="10" height="10"/>
  <object type="button" id="menu" width="10" height="10"/>
  <object type="button" id="next" width="10" height="10"/>
</screen>)";

constexpr const char* kPauseScreen = R"(<screen modal="1" layer="6000">
  <object type="button" id="restart" width="10" height="10"/>
  <object type="button" id="menu" width="10" height="10"/>
  <object type="button" id="options" width="10" height="10"/>
  <object type="button" id="continue" width="10" height="10"/>
</screen>)";

// The buttons sit inside a container, so they are reached by a search through all levels, as Click
// does.
constexpr const char* kConfirmScreen = R"(<screen modal="1"><object type="container" id="background">
  <object type="button" id="yes" width="10" height="10"/><object type="button" id="no" width="10" height="10"/>
  <object type="button" id="ok" width="10" height="10"/></object></screen>)";

// A template, not a screen: each %s is replaced by the kind in Announcement before the file is
// written.
constexpr const char* kAnnouncementScreen = R"(<screen modal="1">
  <object type="container" id="place"/>
  <object type="label" id="%sNameLabel"/>
  <object type="label" id="%sDescriptionLabel"/>
  <object type="button" id="close" width="10" height="10"/>
</screen>)";

struct WindowsFixture : testsupport::LevelFixture {
    WindowsFixture()
    {
        WriteText("xml/screens/velkar/window_win.xml", kWinScreen);
        WriteText("xml/screens/velkar/window_pause.xml", kPauseScreen);
        WriteText("xml/screens/common/window_confirm.xml", kConfirmScreen);
        WriteText("xml/screens/common/window_options.xml", "<screen modal='1'/>");
        WriteText("xml/screens/common/window_new_trophy.xml", Announcement("trophy"));
        WriteText("xml/screens/velkar/window_new_booster.xml", Announcement("booster"));
        WriteText("xml/config/trophies.xml", R"(<trophies><trophy id="trophy_5" need="1"/><trophy id="trophy_35" need="5"/>
            <trophy id="trophy_38" need="100"/><trophy id="trophy_39" need="1"/><trophy id="trophy_44" need="40"/></trophies>)");
        // Only trophy_5 and trophy_39 get an image under their own name; the other listed trophies
        // have none.
        WriteImage("images/trophies/trophy_5.png", 8, 8);
        WriteImage("images/trophies/trophy_39.png", 8, 8);
        WriteImage("images/trophies/trophy_unknown.png", 8, 8);
        // The folder has to exist before players are created in it. The slash is added because the
        // path text ends without one.
        std::filesystem::create_directories(folder / "profiles");
        engine->players.folder = (folder / "profiles").string() + "/";
        velkar::CreatePlayers(engine->players, velkar::CVelkarPlayer::kDefaultLevelsCount);
        engine->players.slots[0]->Reset();
        // The current slot is chosen before Player() is used, since that call dereferences the
        // current player.
        engine->players.current = 0;
        Player().SetMode(velkar::E_GAME_MODE_NORMAL);
        velkar::LevelParts().profile = std::make_unique<velkar::CPlayerLevelProfile>();
        // The assignment above destroys the profile held there before, so this pointer is cleared.
        // Tests with this fixture must not read progress through it.
        profile = nullptr;
        velkar::InstallLevelWindows();
    }
    ~WindowsFixture()
    {
        velkar::LevelParts().windows = std::make_unique<velkar::ILevelWindows>();
        // This hook is static and would otherwise carry over into the next test.
        velkar::CVelkarPlayer::showNewTrophyWindow = nullptr;
    }

    static std::string Announcement(const std::string& kind)
    {
        std::string screen = kAnnouncementScreen;
        // Runs until no %s is left, so kind itself must not contain one. For "trophy" the ids
        // become trophyNameLabel and trophyDescriptionLabel.
        for (size_t at; (at = screen.find("%s")) != std::string::npos;) screen.replace(at, 2, kind);
        return screen;
    }
    velkar::CVelkarPlayer& Player() { return *velkar::CurrentPlayer(); }
    std::filesystem::path ProfileFile() const { return folder / "profiles" / "player_0.dat"; }

    // A level loaded and started, its clock showing `left` seconds of `limit` to go.
    void Play(int level, float left, float limit = 200.0f)
    {
        WriteLevel(level);
        Load(level);
        ClickCatcher();
        scene->SetLevelTime(limit);
        // Play(7, 50) with the default limit sets the elapsed time to 150 of 200 seconds.
        scene->SetElapsedTime(limit - left);
    }
    void Wait(float seconds)
    {
        // Whole 20 ms frames are run, so the wait is rounded up: 0.03 s takes two frames. Adding
        // 0.02 as a float is not exact, so a test should leave a frame of slack.
        for (float t = 0.0f; t < seconds; t += 0.02f) Frame(20);
    }
    // A click on a child of a window, reported to the window as its buttons do.
    static void Click(Xal::CBaseObject* window, const char* element)
    {
        // In a helper this ASSERT leaves only Click, not the calling test, which goes on with a
        // failure recorded.
        ASSERT_NE(window, nullptr);
        window->DispatchEvent(Xal::Event(Xal::Event::MouseUp), window->GetChild(element, true));
    }
    // The live children of parent with that name, in drawing order.
    static std::vector<Xal::CBaseObject*> Named(const Xal::CBaseObject& parent, const std::string& name)
    {
        std::vector<Xal::CBaseObject*> found;
        // Only direct children are searched. Those already marked as destroyed can still be in the
        // list and are skipped, so a closed window is not counted.
        for (size_t i = 0; i < parent.ChildCount(); ++i)
            if (parent.ChildAt(i)->GetId() == name && !parent.ChildAt(i)->IsDestroyed()) found.push_back(parent.ChildAt(i));
        return found;
    }
};

} // namespace windowstest
