/*
 * Follows scenes through their life in CSceneManager: registered by name, opened, shown, closed
 * and deleted by a later update. Scenes write each step into a journal reached through a global
 * pointer, so tests can compare the exact order of events, and a serial number tells two objects
 * with the same name apart. The pointer must be set for as long as any recording scene lives,
 * since even their destructors write to it. The last test starts whole engines from a config file
 * instead.
 */
#include "Engine/actions/ActionQueue.h"
#include "Engine/actions/MoveActions.h"
#include "Engine/scene/SceneManager.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace Xal;

// Records what happens to every scene of its kind.
struct Journal {
    std::vector<std::string> lines;
};
// Scenes use this without a check, so whoever opens one must set it first and clear it only after
// the engine is gone.
Journal* journal = nullptr;

class RecordingScene : public CBaseScene {
public:
    using CBaseScene::CBaseScene;
    void OnShow() override { journal->lines.push_back("show " + GetId() + " #" + std::to_string(serial)); }
    void OnClose() override { journal->lines.push_back("close " + GetId() + " #" + std::to_string(serial)); }
    // The id can still be read here because the base part of the scene is destroyed after this
    // body.
    ~RecordingScene() override { journal->lines.push_back("delete " + GetId() + " #" + std::to_string(serial)); }
    // Counts constructions, so a reopened scene shows #1 again while a newly built one shows #2.
    // The fixture sets the count back to 0 for each test.
    int serial = ++count;
    static inline int count = 0;
};

// Differs in type alone, so a dynamic_cast can tell which registration built a scene.
class OtherScene : public RecordingScene {
    using RecordingScene::RecordingScene;
};

class SceneManagerTest : public testing::Test, protected testsupport::SceneFixture {
protected:
    SceneManagerTest()
    {
        journal = &record;
        RecordingScene::count = 0;
        scenes().RegisterScene<RecordingScene>("scene_game");
        scenes().RegisterScene<RecordingScene>("scene_map");
    }
    ~SceneManagerTest() override
    {
        // The engine has to go first. It deletes the scenes still open, whose destructors write to
        // record, and record is a member of this class that would otherwise be destroyed before
        // the engine in the base class.
        engine.reset();
        journal = nullptr;
    }
    CSceneManager& scenes() { return engine->scenes; }
    // One update of the manager; returns what it printed.
    std::string Update()
    {
        testing::internal::CaptureStdout();
        scenes().Update();
        return testing::internal::GetCapturedStdout();
    }
    Journal record;
};

TEST_F(SceneManagerTest, OpeningCreatesAttachesShowsAndThenNamesTheScene)
{
    CBaseScene* game = scenes().OpenScene("scene_game");
    ASSERT_NE(game, nullptr);
    // OnShow runs before the manager gives the scene its name, so an OnShow must not rely on GetId
    // the first time.
    EXPECT_EQ(record.lines, std::vector<std::string>{"show _unnamed scene #1"});
    EXPECT_EQ(game->GetId(), "scene_game");
    EXPECT_EQ(game->GetParent(), &scenes().Root());
    EXPECT_EQ(scenes().Root().GetId(), "ScenesContainer");
    EXPECT_EQ(scenes().GetScene("scene_game"), game);
    EXPECT_EQ(scenes().TopMostScene(), game);
}

TEST_F(SceneManagerTest, ReopeningAnOpenSceneBringsTheSameObjectToTheFrontAndShowsItAgain)
{
    CBaseScene* game = scenes().OpenScene("scene_game");
    CBaseScene* map = scenes().OpenScene("scene_map");
    EXPECT_EQ(scenes().TopMostScene(), map);
    EXPECT_EQ(scenes().OpenScene("scene_game"), game);
    EXPECT_EQ(scenes().TopMostScene(), game);
    EXPECT_GT(game->GetLayer(), map->GetLayer());
    // By now the scene has its name, and #1 shows that the old object was reused. The count of 2
    // confirms that no third scene was built.
    EXPECT_EQ(record.lines.back(), "show scene_game #1");
    EXPECT_EQ(RecordingScene::count, 2);
}

TEST_F(SceneManagerTest, TheFirstRegistrationOfANameWins)
{
    // The second registration is refused with false and the first factory stays in place, so the
    // scene opened next is not an OtherScene.
    EXPECT_FALSE(scenes().RegisterScene<OtherScene>("scene_game"));
    EXPECT_EQ(dynamic_cast<OtherScene*>(scenes().OpenScene("scene_game")), nullptr);
}

TEST_F(SceneManagerTest, UnknownNamesReportAndLeaveNothingBehind)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(scenes().OpenScene("scene_nowhere"), nullptr);
    scenes().CloseScene("scene_nowhere");
    EXPECT_EQ(scenes().GetScene("scene_nowhere"), nullptr);
    // The whole output is compared, so an extra line from any of the three calls fails the test.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Info: Child is NULL!\nInfo: Scene not found! scene_nowhere\n");
    EXPECT_TRUE(record.lines.empty());
    EXPECT_EQ(scenes().TopMostScene(), nullptr);
}

// Closing calls OnClose at once but only marks the scene. It remains a child of the root until the
// next Update deletes it and prints the line, and a further Update has nothing to report.
TEST_F(SceneManagerTest, AClosedSceneIsDrawnUntilTheNextUpdateDeletesItAndReportsIt)
{
    scenes().OpenScene("scene_game");
    scenes().CloseScene("scene_game");
    EXPECT_EQ(record.lines.back(), "close scene_game #1");
    EXPECT_EQ(scenes().Root().ChildCount(), 1u) << "still there until the sweep";
    EXPECT_EQ(Update(), "Info: Scene destroyed scene_game\n");
    EXPECT_EQ(record.lines.back(), "delete scene_game #1");
    EXPECT_EQ(scenes().Root().ChildCount(), 0u);
    EXPECT_EQ(Update(), "");
}

// For a while two objects share one name: the closed one waiting for the sweep and the new one.
// Lookup by name must skip the closed scene, and the sweep must delete that object and not
// whatever now bears the name. The journal shows #2 appearing before #1 is deleted.
TEST_F(SceneManagerTest, CloseThenOpenInOneFrameEndsWithAFreshLiveScene)
{
    CBaseScene* old = scenes().OpenScene("scene_game");
    scenes().CloseScene("scene_game");
    CBaseScene* fresh = scenes().OpenScene("scene_game");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_FALSE(fresh->IsDestroyed());
    EXPECT_EQ(scenes().GetScene("scene_game"), fresh);
    EXPECT_EQ(Update(), "Info: Scene destroyed scene_game\n");
    EXPECT_EQ(record.lines, (std::vector<std::string>{"show _unnamed scene #1", "close scene_game #1",
                                                      "show _unnamed scene #2", "delete scene_game #1"}));
    EXPECT_EQ(scenes().GetScene("scene_game"), fresh);
    EXPECT_EQ(scenes().OpenSceneNames(), std::vector<std::string>{"scene_game"});
    EXPECT_EQ(scenes().Root().ChildCount(), 1u);
}

// A scene that, on its first update, closes itself and opens the next name, as the
// splash and the level restart do.
class SwitchingScene : public RecordingScene {
public:
    using RecordingScene::RecordingScene;
    int Update() override
    {
        // The budget is lowered before the switch, so a new scene of this same class does not
        // switch again and start an endless chain.
        if (budget > 0) {
            --budget;
            const std::string next = next_;
            GetEngine().scenes.CloseScene(GetId());
            GetEngine().scenes.OpenScene(next);
        }
        // The scene goes on with its own update after closing itself, so it must not be deleted
        // before the pass is over.
        return CBaseScene::Update();
    }
    static inline int budget = 0;
    static inline std::string next_;
};

TEST_F(SceneManagerTest, ScenesSwitchingDuringTheUpdatePassLandOnTheNextOne)
{
    scenes().RegisterScene<SwitchingScene>("scene_splash");
    // The first round switches to another scene, the second restarts the same name.
    for (const char* next : {"scene_map", "scene_splash"}) {
        SwitchingScene::next_ = next;
        SwitchingScene::budget = 1;
        CBaseScene* splash = scenes().OpenScene("scene_splash");
        const std::string first = Update();
        // The scene that closed itself during the pass is already swept when this same Update
        // returns.
        EXPECT_EQ(first, "Info: Scene destroyed scene_splash\n") << next;
        CBaseScene* now = scenes().GetScene(next);
        ASSERT_NE(now, nullptr) << next;
        EXPECT_FALSE(now->IsDestroyed());
        EXPECT_EQ(scenes().TopMostScene(), now);
        if (std::string(next) == "scene_splash") {
            // The addresses must differ because the new scene was allocated while the old one
            // still existed.
            EXPECT_NE(now, splash);
        }
        Update();
        EXPECT_EQ(scenes().Root().ChildCount(), 1u) << next;
        // Closing and sweeping empties the root, so that the next round starts without scenes.
        scenes().CloseScene(next);
        Update();
    }
}

TEST(SceneManagerStart, AFreshEngineOpensTheConfiguredStartScene)
{
    Journal local;
    // Set before any engine runs, because the start scene writes to the journal when shown and
    // when deleted. Each engine lives inside one round of the loop, so all are gone before the
    // pointer is cleared.
    journal = &local;
    for (const char* name : {"scene_map", "scene_unknown"}) {
        testsupport::HeadlessEngine headless;
        std::filesystem::create_directories(headless.folder / "Resources/xml");
        std::ofstream(headless.folder / "Resources/xml/config.xml")
            << "<config><element id=\"start_scene\" type=\"string\" value=\"" << name << "\"/></config>";
        // The order matters: the config file is on disk and the scene is registered before
        // Configure and Start, which looks up the configured name.
        headless.engine->scenes.RegisterScene<RecordingScene>("scene_map");
        headless.engine->Configure();
        testing::internal::CaptureStdout();
        headless.engine->Start();
        const std::string output = testing::internal::GetCapturedStdout();
        const CBaseScene* top = headless.engine->scenes.TopMostScene();
        if (std::string(name) == "scene_map") {
            ASSERT_NE(top, nullptr);
            EXPECT_EQ(top->GetId(), "scene_map");
        } else {
            // An unregistered start scene is reported, and the engine comes up with no scene open.
            EXPECT_EQ(top, nullptr);
            EXPECT_NE(output.find("Start scene \"scene_unknown\" is not registered"), std::string::npos) << output;
        }
    }
    journal = nullptr;
}

} // namespace
