/*
 * Builds action queues from Lua and checks in what order they run, who keeps queued actions alive
 * and when native objects die. A script creates a queue, adds actions and attaches it to the
 * global root; the test then steps it by updating root directly, without engine frames. Script
 * returns the error text, empty on success, and results come back through Lua globals. Lifetimes
 * are followed with a shared flag that can still be read after its object is gone. A queue or
 * action that nothing native holds dies with its Lua handle, so the tests drop the globals and
 * collect garbage before looking at the flag.
 */
#include "Engine/actions/ActionQueue.h"
#include "Engine/scene/BaseScene.h"
#include "Engine/script/Handle.h"
#include "tests/unit/scene/SceneTestSupport.h"
#include "tests/unit/script/ScriptTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Queues and actions built by scripts in the engine's own state, updated under root.
class ActionsScript : public testing::Test, protected testsupport::SceneFixture, protected testsupport::ScriptRunner {
protected:
    // SceneFixture stands before ScriptRunner in the base list, so the engine exists when its
    // script state is passed on here. The root member is built before this body runs, so its
    // address can be published.
    ActionsScript() : ScriptRunner(engine->scripts) { scripts.SetGlobal("root", &root); }

    // The life of the native object a global handle holds.
    std::shared_ptr<const bool> Watch(const char* global)
    {
        lua_getglobal(L(), global);
        const auto* handle = Xal::Script::ToHandle(L(), -1);
        // Popping matters: a handle left on the stack would stay reachable and could not be
        // collected later. The pointer remains usable for the next line because the global still
        // refers to the handle.
        lua_pop(L(), 1);
        // The shared flag outlives the object it describes. The result is null when the global
        // holds no handle, so test it before reading it.
        return handle ? handle->alive : nullptr;
    }

    // Zero-time actions advance one a frame.
    void Updates(int count)
    {
        for (int i = 0; i < count; ++i) root.Update();
    }

    // A member goes before the base classes do, so queues still attached to root are released
    // while the engine and its Lua state exist.
    Xal::CBaseObject root{"root"};
};

TEST_F(ActionsScript, QueueRunsWithoutStartAndPauseDoesNotStopIt)
{
    const struct {
        const char* name;
        const char* add;
    } cases[] = {
        {"AddAction", "q:AddAction(a) q:AddAction(b)"},
        {"AddActionToQueue", "g_ActionHelper:AddActionToQueue(q, a) g_ActionHelper:AddActionToQueue(q, b)"},
    };
    for (const auto& c : cases) {
        // Each case pauses the queue before attaching it and never calls Start, yet both actions
        // have to run in the order they were added.
        EXPECT_EQ(Script(std::string("log = ''\n"
                                     "local q = g_ActionHelper:CreateActionsQueue()\n"
                                     "local a = SLB.CCallbackAction(function() log = log .. 'a' end)\n"
                                     "local b = SLB.CCallbackAction(function() log = log .. 'b' end)\n") +
                         c.add + "\nq:Pause() root:AddChild(q)"),
                  "")
            << c.name;
        // The actions' handles are gone; being queued keeps them alive.
        CollectGarbage();
        // Two zero-time actions need two updates; the third is a spare.
        Updates(3);
        EXPECT_EQ(Text("log"), "ab") << c.name;
        // Takes the finished queue away so that it is not updated again during the next case.
        root.RemoveAllChilds();
    }
}

TEST_F(ActionsScript, QueuedActionLivesWhileQueuedAndIsCollectedAfterwards)
{
    EXPECT_EQ(Script("ran = false\n"
                     "action = SLB.CCallbackAction(function() ran = true end)\n"
                     "local q = g_ActionHelper:CreateActionsQueue() q:AddAction(action) root:AddChild(q)\n"
                     "kind = SLB.type(action)"),
              "");
    EXPECT_EQ(Text("kind"), "CCallbackAction");
    // Must be taken while the global still holds the action, since it is set to nil next.
    const auto alive = Watch("action");
    ASSERT_TRUE(alive);
    Script("action = nil");
    CollectGarbage();
    // No script variable refers to the action any more, so only the queue can be keeping it.
    EXPECT_TRUE(*alive);
    Updates(3);
    EXPECT_TRUE(Boolean("ran"));
    // Running the action makes the queue let go of it, but the object itself goes only when Lua
    // collects it.
    CollectGarbage();
    EXPECT_FALSE(*alive);
}

TEST_F(ActionsScript, FailingCallbackPrintsAndTheQueueGoesOn)
{
    testing::internal::CaptureStdout();
    // The script succeeds because it only builds the queue. The callback fails later, during
    // Updates, so its error shows up on standard output and not in this result.
    EXPECT_EQ(Script("after = false\n"
                     "local q = g_ActionHelper:CreateActionsQueue()\n"
                     "q:AddAction(SLB.CCallbackAction(function() error('broken callback') end))\n"
                     "q:AddAction(SLB.CCallbackAction(function() after = true end))\n"
                     "root:AddChild(q)"),
              "");
    Updates(3);
    const std::string printed = testing::internal::GetCapturedStdout();
    // rfind with position 0 matches only at the start, so the marker has to be the very first
    // thing printed.
    EXPECT_EQ(printed.rfind("Info: ", 0), 0u) << printed;
    EXPECT_NE(printed.find("broken callback"), std::string::npos) << printed;
    EXPECT_TRUE(Boolean("after"));
}

TEST_F(ActionsScript, HandlesOfDeletedQueuesFailCleanly)
{
    EXPECT_EQ(Script("attached = g_ActionHelper:CreateActionsQueue() root:AddChild(attached)\n"
                     "loose = g_ActionHelper:CreateActionsQueue()"),
              "");
    const auto attached = Watch("attached");
    const auto loose = Watch("loose");
    root.RemoveAllChilds();
    // Attaching gave the queue to root, so removing it there deletes it although the global handle
    // still exists. A call through that handle then ends in a script error.
    EXPECT_FALSE(*attached);
    EXPECT_NE(Script("attached:Stop()").find("has been deleted"), std::string::npos);
    // A queue never attached dies with its handle.
    Script("loose = nil");
    CollectGarbage();
    EXPECT_FALSE(*loose);
}

// Only constructs the actions, without queueing them, to check that each argument list is
// accepted.
TEST_F(ActionsScript, TimedActionsTakeTheirConstructorArguments)
{
    const char* constructions[] = {
        "SLB.CBaseAction()",
        "SLB.CHideAction(root, 1, 0)",
        "SLB.CShowAction(root, 1, 0)",
        "SLB.CSleepAction(1)",
        "SLB.CMoveByAction(root, 1, SLB.Vector(1, 2), 0)",
        "SLB.CMoveToAction(root, 1, SLB.Vector(1, 2), 0)",
        "SLB.CMoveToBezierAction(root, 1, SLB.Vector(1, 2), SLB.Vector(3, 4), 0)",
        "SLB.CScaleByAction(root, 1, SLB.Vector(1, 2), 0)",
        "SLB.CScaleToAction(root, 1, SLB.Vector(1, 2), 0)",
        "SLB.CPlayVideoAction(root, false)",
        "SLB.VOID_CALLBACK()",
    };
    for (const char* construction : constructions)
        EXPECT_EQ(Script(std::string("local a = ") + construction), "") << construction;
    // Leaving out the duration must raise a script error and not fall back to a default.
    EXPECT_NE(Script("local a = SLB.CSleepAction()").find("--"), std::string::npos);
}

TEST_F(ActionsScript, MoveActionFromScriptMovesItsTarget)
{
    EXPECT_EQ(Script("local q = g_ActionHelper:CreateActionsQueue()\n"
                     "q:AddAction(SLB.CMoveToAction(root, 0, SLB.Vector(30, 40), 0))\n"
                     "root:AddChild(q)"),
              "");
    // With a duration of 0 a single update is enough to reach the target. The queue is here a
    // child of the very object it moves.
    root.Update();
    EXPECT_EQ(root.GetPosition(), Xal::Vector(30, 40, 0));
}

TEST_F(ActionsScript, SceneGlobalIsTheSceneOpenedLast)
{
    // Before a scene is added the global is nil, so scripts have to allow for that.
    EXPECT_EQ(Script("before = g_Scene == nil"), "");
    EXPECT_TRUE(Boolean("before"));
    engine->scenes.AddScene("first", std::make_unique<Xal::CBaseScene>());
    engine->scenes.AddScene("second", std::make_unique<Xal::CBaseScene>());
    EXPECT_EQ(Script("kind = SLB.type(g_Scene) id = g_Scene:GetId()"), "");
    EXPECT_EQ(Text("kind"), "CBaseScene");
    EXPECT_EQ(Text("id"), "second");
}

} // namespace

namespace {

// A queue's own callback takes it out of the tree and lets it be collected while the queue
// is still running that callback: the queue stops there and nothing is used after it goes.
TEST_F(ActionsScript, AQueueCollectedByItsOwnCallbackEndsQuietly)
{
    // q is a global on purpose: the callback looks it up when it runs, and setting it to nil there
    // drops the script's last reference. A local captured by the closure would be a second
    // variable to clear.
    EXPECT_EQ(Script("q = g_ActionHelper:CreateActionsQueue()\n"
                     "local a = SLB.CCallbackAction(function() root:RemoveChild(q) q = nil collectgarbage() end)\n"
                     "local b = SLB.CCallbackAction(function() reached = true end)\n"
                     "q:AddAction(a) q:AddAction(b) root:AddChild(q)"),
              "");
    // Read before the first update, because the callback clears the global.
    const auto alive = Watch("q");
    Updates(4);
    EXPECT_FALSE(*alive);
    // The second action would have set reached, so nil shows that the queue stopped after the
    // first.
    EXPECT_EQ(Script("assert(not reached)"), "");
    EXPECT_EQ(root.ChildCount(), 0u);
}

} // namespace
