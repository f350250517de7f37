// Scripts of a screen may take apart the very tree they run in: the scene removed during its
// own opening, the engine's root destroyed or adopted, a cycle of parents. The engine refuses
// what would give an object two owners and holds no pointer to what is gone (the sanitizer
// run checks that nothing is used after it is deleted).
#include "Engine/scene/ScreenScene.h"
#include "tests/unit/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

class ScriptedTreeLifetime : public testing::Test, protected testsupport::SceneFixture {};

TEST_F(ScriptedTreeLifetime, AScreenScriptCannotPullTheTreeFromUnderTheEngine)
{
    const struct {
        const char* name;
        const char* script;
        bool sceneSurvives;
    } cases[] = {
        {"SceneRemovesAllScenesWhileOpening", "this:GetParent():RemoveAllChilds()", false},
        // Taken out of the tree the scene belongs to the script, which drops it later.
        {"SceneRemovesItselfWhileOpening", "this:GetParent():RemoveChild(this) collectgarbage()", true},
        {"RootDestroyed", "this:GetParent():Destroy()", true},
        {"RootAdoptedByANewObject", "keep = SLB.CBaseObject('o') keep:AddChild(this:GetParent())", true},
        {"ACycleOfParents",
         "local a = SLB.CBaseObject('a') local b = SLB.CBaseObject('b') a:AddChild(b) b:AddChild(a) this:AddChild(a)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string screen = std::string("xml/screens/lifetime/") + c.name + ".xml";
        WriteText(screen, std::string("<screen><script>") + c.script + "</script></screen>");
        engine->scenes.RegisterScene(c.name, std::make_unique<Xal::CScreenSceneCreator>(screen));
        Xal::CBaseScene* scene = engine->scenes.OpenScene(c.name);
        EXPECT_EQ(scene != nullptr, c.sceneSurvives);
        for (int i = 0; i < 3; ++i) Frame(20);
        engine->scripts.RunScript(nullptr, "keep = nil collectgarbage() collectgarbage()");
        Frame(20);
        EXPECT_EQ(engine->scenes.Root().GetParent(), nullptr) << "the root stays the root";
        engine->scenes.CloseScene(c.name); // closing a scene that is gone does nothing
        Frame(20);
    }
    // The engine still opens and runs scenes.
    WriteText("xml/screens/lifetime/plain.xml", "<screen/>");
    engine->scenes.RegisterScene("plain", std::make_unique<Xal::CScreenSceneCreator>("xml/screens/lifetime/plain.xml"));
    EXPECT_NE(engine->scenes.OpenScene("plain"), nullptr);
    Frame(20);
}

} // namespace
