/*
 * Checks the pause window over a running level: that it opens once, that restart and menu ask
 * before acting, and that options and continue work. The constructor starts a level, remembers its
 * scene and opens the menu, so each test begins with the window already there. Whether the level
 * survived is decided by comparing the registered game scene with the remembered one.
 */
#include "Game/level/windows/PauseWindow.h"

#include "tests/unit/level/windows/LevelWindowsSupport.h"

namespace {

using velkar::CPauseWindow;

class PauseWindowTest : public testing::Test, protected windowstest::WindowsFixture {
protected:
    PauseWindowTest()
    {
        Play(7, 100.0f);
        won = scene;
        velkar::LevelParts().windows->OpenPauseMenu(*scene);
    }
    Xal::CBaseObject* Pause() const { return scene->GetChild(CPauseWindow::kName, false); }
    // The remembered pointer is only compared, not followed, because its scene may already have
    // been closed.
    bool SameLevelStillOpen() const { return engine->scenes.GetScene("scene_game") == won; }
    velkar::CSceneVelkar* won = nullptr;
};

TEST_F(PauseWindowTest, OpensOnceWhetherAskedByTheMenuButtonOrOnReturningToTheWindow)
{
    // The constructor has already opened the window, so these are the second and third requests.
    scene->OnDeviceRestored();
    velkar::LevelParts().windows->OpenPauseMenu(*scene);
    Frame(20);
    EXPECT_EQ(Named(*scene, CPauseWindow::kName).size(), 1u);
}

struct SConfirmCase {
    const char* button;
    const char* confirm;
    const char* answer;
    const char* sceneAfter; // "same": the level goes on under the pause window
};

TEST_F(PauseWindowTest, RestartAndMenuAreAskedAgainBeforeTheyAct)
{
    const SConfirmCase cases[] = {
        {"restart", "RestartConfirm", "no", "same"},
        {"menu", "MenuConfirm", "no", "same"},
        {"restart", "RestartConfirm", "yes", "scene_game"},
        {"menu", "MenuConfirm", "yes", "scene_map"},
    };
    for (const SConfirmCase& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.answer);
        // A "yes" replaces the level, so the next round needs a fresh one with its own pause
        // window; after a "no" the loop goes on with the same window.
        if (!SameLevelStillOpen()) {
            Play(7, 100.0f);
            won = scene;
            velkar::LevelParts().windows->OpenPauseMenu(*scene);
        }
        Click(Pause(), c.button);
        Xal::CBaseObject* confirm = Pause()->GetChild(c.confirm, false);
        ASSERT_NE(confirm, nullptr);
        Click(confirm, c.answer);
        Wait(0.5f);
        if (std::string(c.sceneAfter) == "same") {
            EXPECT_TRUE(SameLevelStillOpen());
            EXPECT_NE(Pause(), nullptr);
            EXPECT_EQ(Pause()->GetChild(c.confirm, false), nullptr);
        } else {
            const auto open = engine->scenes.OpenSceneNames();
            // After a restart the scene has the same name as before, so only the pointer
            // comparison below tells the new level from the old.
            EXPECT_EQ(open, std::vector<std::string>{c.sceneAfter});
            EXPECT_FALSE(SameLevelStillOpen());
        }
    }
}

TEST_F(PauseWindowTest, OptionsOpenOnTopAndContinueCloses)
{
    Click(Pause(), "options");
    ASSERT_NE(Pause()->GetChild("Options", false), nullptr);
    EXPECT_EQ(Pause()->ChildAt(Pause()->ChildCount() - 1)->GetId(), "Options");
    // Options is still open at this point, and continue must close the pause window all the same.
    Click(Pause(), "continue");
    Wait(0.5f);
    EXPECT_EQ(Pause(), nullptr);
    EXPECT_TRUE(SameLevelStillOpen());
}

} // namespace
