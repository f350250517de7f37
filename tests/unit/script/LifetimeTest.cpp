/*
 * These tests pin down who deletes an engine object that a script can reach: its script handle, or
 * the object tree once it has a parent. A test runs Lua through the fixture, drops references or
 * removes children, and then reads a shared life flag that stays readable after the object is
 * gone. The flag has to be fetched while the object still lives. The remaining tests stop runaway
 * scripts, call stored callbacks after errors and after their state is closed, and check the exit
 * code of a critical error.
 */
#include "Engine/scene/BaseObject.h"
#include "Engine/script/Handle.h"
#include "Engine/script/ScriptState.h"
#include "tests/unit/script/ScriptTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class ScriptLifetime : public testing::Test, protected testsupport::ScriptFixture {
protected:
    // The life of the object a global handle holds.
    std::shared_ptr<const bool> Watch(const char* global)
    {
        // The global keeps the handle referenced after the pop, so the pointer can still be read.
        // The result is null when the global holds no handle, and the cast is unchecked, so the
        // global must hold a CBaseObject.
        lua_getglobal(L(), global);
        const auto* handle = Xal::Script::ToHandle(L(), -1);
        lua_pop(L(), 1);
        return handle ? static_cast<Xal::CBaseObject*>(handle->object)->LifeSignal().Watch() : nullptr;
    }
};

TEST_F(ScriptLifetime, UsingAHandleOfADeletedObjectIsAScriptError)
{
    // Allocated with new because the tree takes it over: RemoveAllChilds deletes it while the
    // global still refers to it.
    auto* child = new Xal::CBaseObject("child");
    Xal::CBaseObject root("root");
    root.AddChild(child);
    scripts.SetGlobal("child", child);
    root.RemoveAllChilds();
    const std::string written = Script("child:SetLayer(2)");
    EXPECT_EQ(written.rfind("-- ", 0), 0u);
    EXPECT_NE(written.find("Object of class CBaseObject has been deleted"), std::string::npos) << written;
    EXPECT_NE(Script("local p = child:GetParent()").find("has been deleted"), std::string::npos);
    // Asking a dead handle for its text or its class is no error, unlike calling a method through
    // it.
    EXPECT_EQ(Script("text = tostring(child) kind = SLB.type(child)"), "");
    EXPECT_EQ(Text("text"), "CBaseObject (deleted)");
}

TEST_F(ScriptLifetime, DestroyedScriptObjectIsDeletedOnceAndItsHandleRefusesUse)
{
    EXPECT_EQ(Script("lonely = SLB.CBaseObject('lonely')"), "");
    const auto alive = Watch("lonely");
    // Without a parent Destroy only marks it: the script that holds it may still be using it.
    EXPECT_EQ(Script("lonely:Destroy()"), "");
    EXPECT_TRUE(*alive);
    EXPECT_EQ(Script("lonely:GetId()"), "");
    // Its handle deletes it once, when collected.
    Script("lonely = nil");
    // Setting the global to nil only drops the reference; the handle lets go of the object when a
    // full collection runs.
    CollectGarbage();
    EXPECT_FALSE(*alive);
}

TEST_F(ScriptLifetime, AttachedObjectLivesWithTheTreeAndIsDeletedOnce)
{
    Xal::CBaseObject root("root");
    scripts.SetGlobal("root", &root);
    EXPECT_EQ(Script("local made = SLB.CBaseObject('made') root:AddChild(made) made = nil"), "");
    CollectGarbage();
    // Stops the test here if the child went with its handle, since ChildAt(0) below needs one.
    ASSERT_EQ(root.ChildCount(), 1u);
    EXPECT_EQ(root.ChildAt(0)->GetId(), "made");
    // No global names the object any more, so the flag comes from the tree and not from Watch.
    const auto alive = root.ChildAt(0)->LifeSignal().Watch();
    root.RemoveAllChilds();
    EXPECT_FALSE(*alive);
}

TEST_F(ScriptLifetime, RemovedChildBelongsToTheScriptAgain)
{
    Xal::CBaseObject root("root");
    scripts.SetGlobal("root", &root);
    // AddChild hands the object to the tree and RemoveChild hands it back, so the collection below
    // must delete it.
    EXPECT_EQ(Script("kept = SLB.CBaseObject('kept') root:AddChild(kept) root:RemoveChild(kept)"), "");
    const auto alive = Watch("kept");
    EXPECT_EQ(root.ChildCount(), 0u);
    Script("kept = nil");
    CollectGarbage();
    EXPECT_FALSE(*alive);
}

TEST_F(ScriptLifetime, ObjectAddedToItselfStaysWithItsHandle)
{
    // If this counted as gaining a parent, the handle would give the object up and no tree would
    // ever delete it.
    EXPECT_EQ(Script("selfish = SLB.CBaseObject('selfish') selfish:AddChild(selfish)"), "");
    const auto alive = Watch("selfish");
    Script("selfish = nil");
    CollectGarbage();
    EXPECT_FALSE(*alive);
}

TEST_F(ScriptLifetime, RunawayLoopIsStoppedAndTheNextScriptRuns)
{
    scripts.SetInstructionLimit(2'000'000);
    scripts.SetTimeLimit(120.0); // instructions and memory decide here, on a slow machine too
    const struct {
        const char* name;
        const char* code;
        size_t megabytes;
        const char* message;
    } cases[] = {
        {"loop", "while true do end", 64, "Script stopped"},
        {"caught", "while true do pcall(function() while true do end end) end", 64, "Script stopped"},
        {"recursion", "local function f(n) return 1 + f(n + 1) end f(1)", 64, "stack overflow"},
        {"native recursion", "local t = setmetatable({}, {}) getmetatable(t).__index = function(s, k) return s[k] end "
                             "local x = t.y", 64, "stack overflow"},
        {"memory", "local t = {} for i = 1, 1e9 do t[i] = string.rep('x', 1000) .. i end", 64, "not enough memory"},
        // The last Vector made finds no memory for its handle; it must not leak.
        {"objects", "local t = {} for i = 1, 1e9 do t[i] = SLB.Vector(i, i) end", 4, "not enough memory"},
    };
    for (const auto& c : cases) {
        // The shift turns megabytes into bytes: 4 << 20 is 4194304. It is set for each case
        // because the last one needs a much smaller limit.
        scripts.SetMemoryLimit(c.megabytes << 20);
        const std::string written = Script(c.code);
        EXPECT_NE(written.find(c.message), std::string::npos) << c.name << ": " << written;
        EXPECT_EQ(Script("after = 1"), "") << c.name;
        // Frees what the stopped script left behind, so that it doesn't count against the next
        // case's limit.
        CollectGarbage();
    }
}

TEST_F(ScriptLifetime, CallbackErrorBecomesAnInfoLine)
{
    EXPECT_EQ(Script("calls = 0 good = function() calls = calls + 1 end bad = function() error('broken') end"), "");
    lua_getglobal(L(), "good");
    Xal::CScriptCallback good = scripts.StoreCallback(-1);
    lua_getglobal(L(), "bad");
    Xal::CScriptCallback bad = scripts.StoreCallback(-1);
    // StoreCallback leaves the function on the stack, so both are popped here.
    lua_pop(L(), 2);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(bad.Call());
    EXPECT_TRUE(good.Call());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("Info: ", 0), 0u);
    EXPECT_NE(out.find("broken\n"), std::string::npos);
    EXPECT_EQ(Number("calls"), 1);
}

TEST_F(ScriptLifetime, CallbackOutlivingItsStateDoesNothing)
{
    Script("f = function() end");
    lua_getglobal(L(), "f");
    Xal::CScriptCallback kept = scripts.StoreCallback(-1);
    lua_pop(L(), 1);
    EXPECT_TRUE(kept.IsSet());
    // The callback must notice that its state is gone, because calling into a closed state would
    // use freed memory.
    scripts.Init(); // a new state: the old one is closed
    EXPECT_FALSE(kept.IsSet());
    EXPECT_FALSE(kept.Call());
}

TEST(ScriptCriticalError, EndsTheProcessWithCode129)
{
    // The call ends the process, so gtest runs it in a child process and matches the exit code and
    // the standard error text there.
    EXPECT_EXIT(Xal::Script::CriticalError("Registry.cpp", 12, "Out of memory"), testing::ExitedWithCode(129),
                "^SLB Critical Error \\(Registry.cpp:12\\) -> Out of memory\n$");
}

} // namespace
