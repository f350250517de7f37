/*
 * Feeds action elements to the engine's action factory and checks the type built, the values
 * stored, the object found and the text printed for a refusal. Most checks go through one helper
 * that parses the XML, builds the action and keeps the printed text for the lines that follow. An
 * action's object is looked up from the scene on top, so the fixture puts a small tree there
 * before anything is built. The last two tests load a whole screen file instead and run its queue
 * frame by frame.
 */
#include "Engine/actions/ActionFactory.h"
#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/CallbackActions.h"
#include "Engine/actions/MoveActions.h"
#include "Engine/actions/ServiceActions.h"
#include "Engine/scene/BaseScene.h"
#include "tests/unit/actions/ActionTestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

using namespace Xal;

// A scene on top of the container holding "window" with the child "ok", which has "icon".
class ActionFactoryTest : public testing::Test, protected testsupport::ActionFixture {
protected:
    ActionFactoryTest()
    {
        // The scene goes in before the objects because TopMostScene() must return it, and object
        // paths are followed from there. Each object hangs under the one before, so the icon's
        // full path is window/ok/icon.
        engine->scenes.AddScene("scene_test", std::make_unique<CBaseScene>());
        CBaseScene& scene = *engine->scenes.TopMostScene();
        window = &Object("window", &scene);
        ok = &Object("ok", window);
        Object("icon", ok);
    }
    // Builds the action of one element, keeping what was printed.
    std::unique_ptr<CBaseAction> Build(const std::string& xml)
    {
        document.load_string(xml.c_str());
        // GoogleTest allows only one capture of stdout at a time, so no test may call this helper
        // with its own capture open. The text kept from the last call is replaced, and is empty
        // when nothing was printed.
        testing::internal::CaptureStdout();
        auto action = engine->actionFactory.Create(document.first_child());
        printed = testing::internal::GetCapturedStdout();
        return action;
    }
    pugi::xml_document document;
    std::string printed;
    CBaseObject* window = nullptr;
    CBaseObject* ok = nullptr;
};

TEST_F(ActionFactoryTest, ElementsBuildTheActionOfTheirNameWithTheirAttributes)
{
    auto hide = Build(R"(<hide object_id="window" time="0.5" block_time="0.25"/>)");
    auto* asHide = dynamic_cast<CHideAction*>(hide.get());
    ASSERT_NE(asHide, nullptr) << printed;
    EXPECT_EQ(asHide->target, window);
    EXPECT_EQ(asHide->time, 0.5f);
    EXPECT_EQ(asHide->blockTime, 0.25f);

    auto show = Build(R"(<show object_id="window" time="2"/>)");
    EXPECT_EQ(dynamic_cast<CShowAction&>(*show).blockTime, 0.0f) << "a missing block time is 0 from XML";
    // A negative block_time stands for the action's own time, so -1 with a time of 2 gives 2.
    auto negative = Build(R"(<show object_id="window" time="2" block_time="-1"/>)");
    EXPECT_EQ(negative->blockTime, 2.0f);
    auto sleep = Build(R"(<sleep time="1.5"/>)");
    EXPECT_EQ(dynamic_cast<CSleepAction&>(*sleep).blockTime, 1.5f);
    auto disable = Build(R"(<disable object_id="window"/>)");
    EXPECT_EQ(dynamic_cast<CDisableAction&>(*disable).target, window);
    auto enable = Build(R"(<enable object_id="window"/>)");
    EXPECT_NE(dynamic_cast<CEnableAction*>(enable.get()), nullptr);
    auto sound = Build(R"(<play_sound sound="button_click" time="0.3"/>)");
    EXPECT_EQ(dynamic_cast<CPlaySoundAction&>(*sound).sound, "button_click");
    EXPECT_EQ(sound->blockTime, 0.3f);
    auto bezier = Build(R"(<move_to_bezier object_id="window" x="10" y="20" bx="-5" by="7" time="1" easing="3"/>)");
    // x and y give the end point, bx and by the control point; z has no attribute here and stays
    // 0.
    auto& asBezier = dynamic_cast<CMoveToBezierAction&>(*bezier);
    EXPECT_EQ(asBezier.end, Vector(10, 20, 0));
    EXPECT_EQ(asBezier.control, Vector(-5, 7, 0));
    EXPECT_EQ(asBezier.easing, 3);
    auto alpha = Build(R"(<alpha_to object_id="window" alpha="90" time="1"/>)");
    EXPECT_EQ(dynamic_cast<CAlphaToAction&>(*alpha).alpha, 90.0f);
}

TEST_F(ActionFactoryTest, ObjectIdIsAPathOfDirectChildrenFromTheTopMostScene)
{
    // Each part of a path must name a direct child of the part before it. So 'ok' fails although
    // the scene holds it one level down, 'window/icon' fails because it skips a level, and
    // 'window/' does not stand for the window itself.
    const struct {
        const char* path;
        const char* found; // none when the path must not resolve
    } cases[] = {
        {"window", "window"}, {"window/ok", "ok"}, {"window/ok/icon", "icon"},
        {"ok", nullptr},      {"window/icon", nullptr}, {"", nullptr}, {"window/", nullptr}, {"nothing/ok", nullptr},
    };
    for (const auto& c : cases) {
        auto action = Build(std::string("<move_to object_id=\"") + c.path + "\" x=\"1\" time=\"1\"/>");
        if (c.found) {
            ASSERT_NE(action, nullptr) << c.path << ": " << printed;
            EXPECT_EQ(dynamic_cast<CMoveToAction&>(*action).target->GetId(), c.found);
        } else {
            EXPECT_EQ(action, nullptr) << c.path;
            EXPECT_NE(printed.find(std::string("Info: Error: cannot find object for action: '") + c.path + "'\n"),
                      std::string::npos)
                << printed;
        }
    }
}

TEST_F(ActionFactoryTest, BadElementsAreReportedAndSkipped)
{
    const struct {
        const char* xml;
        const char* message;
    } cases[] = {
        {R"(<fly object_id="window"/>)", "Info: Error: unknown action 'fly'\n"},
        {R"(<move_to object_id="window" x="left" time="1"/>)",
         "Info: Error: attribute 'x' of action 'move_to' is not a number: 'left'\n"},
        {R"(<hide object_id="window" time="soon"/>)",
         "Info: Error: attribute 'time' of action 'hide' is not a number: 'soon'\n"},
        {R"(<alpha_to object_id="window" time="1"/>)", "Info: Error: action 'alpha_to' needs an 'alpha' attribute\n"},
        {R"(<hide time="1"/>)", "Info: Error: cannot find object for action: ''\n"},
        {R"(<sleep time="x"/>)", "Info: Error: attribute 'time' of action 'sleep' is not a number: 'x'\n"},
        // Numbers follow the rule of every data file: no "nan", "inf" or hexadecimal.
        {R"(<move_to object_id="window" x="nan" time="1"/>)",
         "Info: Error: attribute 'x' of action 'move_to' is not a number: 'nan'\n"},
        {R"(<move_by object_id="window" y="-inf" time="1"/>)",
         "Info: Error: attribute 'y' of action 'move_by' is not a number: '-inf'\n"},
        {R"(<show object_id="window" time="1" block_time="nan"/>)",
         "Info: Error: attribute 'block_time' of action 'show' is not a number: 'nan'\n"},
        {R"(<alpha_to object_id="window" alpha="infinity" time="1"/>)",
         "Info: Error: attribute 'alpha' of action 'alpha_to' is not a number: 'infinity'\n"},
        {R"(<scale_to object_id="window" x="1" time="1" easing="nan"/>)",
         "Info: Error: attribute 'easing' of action 'scale_to' is not a number: 'nan'\n"},
        {R"(<sleep time="NaN"/>)", "Info: Error: attribute 'time' of action 'sleep' is not a number: 'NaN'\n"},
    };
    for (const auto& c : cases) {
        // Build fills printed, which the next check reads, so this order matters. rfind from
        // position 0 can match only at the very start: the message must come first, though more
        // output may follow it.
        EXPECT_EQ(Build(c.xml), nullptr) << c.xml;
        EXPECT_EQ(printed.rfind(c.message, 0), 0u) << c.xml << " printed " << printed;
    }
}

TEST_F(ActionFactoryTest, AnEasingOutOfTheTableIsReportedAndRunsLinear)
{
    // These are numbers, so unlike an easing of nan they do not refuse the action; only the easing
    // falls back to 0. 1e10 does not fit an int and 1e999 overflows a double, yet the message must
    // repeat the text as it was written.
    for (const char* easing : {"25", "1e10", "-1e10", "1e999", "-3", "21"}) {
        // The window keeps its place between passes and move_by is relative, so without this reset
        // the second pass would end at 40.
        window->SetPositionF(0.0f, 0.0f, 0.0f);
        auto move = Build(std::string(R"(<move_by object_id="window" x="80" time="1" easing=")") + easing + "\"/>");
        ASSERT_NE(move, nullptr) << easing;
        EXPECT_EQ(printed, std::string("Info: Error: action 'move_by' has no easing ") + easing + "; it runs linear\n");
        EXPECT_EQ(dynamic_cast<CMoveByAction&>(*move).easing, 0) << easing;
        // The action is driven by hand, without a queue: one step of 0.25 s in a linear move of 80
        // over 1 s gives 20.
        engine->frameDelta = 0.25;
        move->Start();
        move->Step();
        EXPECT_EQ(window->GetPosition().x, 20.0f) << easing;
    }
}

TEST_F(ActionFactoryTest, AnActionThatFailsToLoadStaysInert)
{
    // The action is loaded directly, because the factory returns null on failure and leaves
    // nothing to look at. Only the object is wrong: the offset, time and block time are valid, and
    // still none of them may be stored.
    CMoveByAction move;
    document.load_string(R"(<move_by object_id="missing" x="5" y="5" time="2" block_time="1"/>)");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(move.LoadFromXML(document.first_child()));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(move.target, nullptr);
    EXPECT_EQ(move.time, 0.0f);
    EXPECT_EQ(move.blockTime, 0.0f);
    EXPECT_EQ(move.offset, Vector());
}

TEST_F(ActionFactoryTest, CallbackActionsRefuseXml)
{
    CCallbackLUAAction script;
    document.load_string("<callback/>");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(script.LoadFromXML(document.first_child()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Info: Error: cannot load callback action from XML. Call it directly!\n");
}

TEST_F(ActionFactoryTest, TheFirstRegistrationOfANameWins)
{
    // The engine already has an action named 'hide' here, so this second registration returns
    // false and must leave the first in place.
    EXPECT_FALSE(engine->actionFactory.Register<CShowAction>("hide"));
    auto hide = Build(R"(<hide object_id="window"/>)");
    EXPECT_NE(dynamic_cast<CHideAction*>(hide.get()), nullptr);
}

TEST_F(ActionFactoryTest, AQueueSkipsActionsWithoutNumbersInsteadOfStallingOrMovingToNowhere)
{
    // The first three actions each hold a nan and must be dropped whole, which leaves only the
    // move by y = 7. A sleep of nan could hold the queue for good, since every ordered comparison
    // with nan is false; a move_by kept without its block time would show as x = 100.
    WriteText("xml/screens/queue.xml", R"(<screen>
      <object type="base" id="ball" x="0" y="0"/>
      <object type="action_queue" id="moves">
        <sleep time="nan"/>
        <move_to object_id="ball" x="nan" y="5" time="0"/>
        <move_by object_id="ball" x="100" time="0" block_time="nan"/>
        <move_by object_id="ball" y="7" time="0"/>
      </object>
    </screen>)");
    CBaseScene& scene = *engine->scenes.TopMostScene();
    testing::internal::CaptureStdout();
    scene.LoadFromFile("xml/screens/queue.xml");
    testing::internal::GetCapturedStdout();
    auto* queue = dynamic_cast<CActionQueue*>(scene.GetChild("moves", false));
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->Count(), 1u);
    for (int i = 0; i < 12; ++i) Tick();
    const Vector at = scene.GetChild("ball", false)->GetPosition();
    EXPECT_EQ(at.x, 0.0f);
    EXPECT_EQ(at.y, 7.0f);
}

TEST_F(ActionFactoryTest, AScreenQueueBuildsItsActionsAndRunsThem)
{
    WriteText("xml/screens/queue.xml", R"(<screen>
      <object type="base" id="ball" x="0" y="0"/>
      <object type="action_queue" id="moves">
        <move_by object_id="ball" x="100" time="0.5" block_time="-1"/>
        <bounce object_id="ball"/>
        <alpha_to object_id="ball" alpha="0" time="0.25" block_time="-1"/>
      </object>
    </screen>)");
    CBaseScene& scene = *engine->scenes.TopMostScene();
    testing::internal::CaptureStdout();
    scene.LoadFromFile("xml/screens/queue.xml");
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("unknown action 'bounce'"), std::string::npos) << output;
    auto* queue = dynamic_cast<CActionQueue*>(scene.GetChild("moves", false));
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->Count(), 2u);
    // The move takes 0.5 s and the fade 0.25 s, and each blocks for its own time, so the two need
    // 0.75 s, or six frames of 0.125 s. Twelve ticks leave room for frames spent between actions.
    for (int i = 0; i < 12; ++i) Tick();
    CBaseObject* ball = scene.GetChild("ball", false);
    EXPECT_EQ(ball->GetPosition().x, 100.0f);
    EXPECT_EQ(ball->GetColor().A(), 0);
}

} // namespace
