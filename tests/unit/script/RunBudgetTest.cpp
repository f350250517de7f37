// The budgets of a script run: wall time whatever the script does, and memory that counts
// the engine objects and texts scripts make.
#include "Engine/core/LifeSignal.h"
#include "Engine/scene/BaseObject.h"
#include "Engine/script/ScriptClass.h"
#include "tests/unit/script/ScriptTestSupport.h"

#include <chrono>
#include <gtest/gtest.h>

namespace {

// An object that keeps a text, as labels and named objects do.
struct SNote {
    std::string text;
    void SetText(const std::string& value) { text = value; }
    const Xal::CLifeSignal& LifeSignal() const { return signal; }
    Xal::CLifeSignal signal;
};

class RunBudget : public testing::Test, protected testsupport::ScriptFixture {
protected:
    static constexpr double kTimeLimit = 0.2;

    RunBudget()
    {
        EXPECT_TRUE(scripts.RegisterClasses([](lua_State* L) {
            Xal::Script::CScriptClass<SNote>(L, "Note").Constructor<>().Method("SetText", &SNote::SetText);
        }));
        scripts.SetTimeLimit(kTimeLimit);
        scripts.SetInstructionLimit(1'000'000'000'000LL); // the clock alone decides here
    }

    // Runs code; returns what it wrote and, in seconds, how long it held the caller.
    std::pair<std::string, double> TimedScript(const std::string& code)
    {
        const auto start = std::chrono::steady_clock::now();
        std::string written = Script(code);
        return {written, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
    }
};

TEST_F(RunBudget, NoRunHoldsTheFramePastItsTime)
{
    constexpr const char* kStopped = "Script stopped: it ran for more than 0.2 s";
    const struct {
        const char* name;
        const char* code;
        const char* message = kStopped;
    } cases[] = {
        {"plain loop", "while true do end"},
        {"stop caught by pcall", "while true do pcall(function() while true do end end) end"},
        {"coroutine resumed forever", "local co = coroutine.wrap(function() while true do coroutine.yield() end end)\n"
                                      "while true do co() end"},
        {"new coroutine each time", "while true do coroutine.wrap(function() end)() end"},
        {"backtracking pattern", "string.find(string.rep('a', 800), string.rep('a*', 40) .. 'b')"},
        {"balance over a long text", "string.find(string.rep('(', 2e6), '%b()')"},
        {"plain search", "local s, p = string.rep('a', 4e6), string.rep('a', 4e4) .. 'b'\n"
                         "while true do s:find(p, 1, true) end"},
        {"gmatch backtracking", "for w in string.gmatch(string.rep('a', 800), string.rep('a*', 40) .. 'b') do end"},
        {"gsub backtracking", "string.gsub(string.rep('a', 800), string.rep('a*', 40) .. 'b', 'x')"},
        {"large texts in a loop", "while true do local s = string.rep('x', 5e7) end"},
        // Whichever comes first: the memory limit or the time.
        {"texts filling memory", "local t = {} for i = 1, 1e9 do t[#t + 1] = string.rep('y', 1e5) .. i end",
         "-- "},
        {"gsub callback loops", "string.gsub('abc', '.', function() while true do end end)"},
    };
    for (const auto& c : cases) {
        scripts.SetMemoryLimit(size_t(256) << 20);
        const auto [written, seconds] = TimedScript(c.code);
        EXPECT_NE(written.find(c.message), std::string::npos) << c.name << ": " << written;
        // Generous for a loaded machine and the sanitizers; without the budget each is minutes.
        EXPECT_LT(seconds, kTimeLimit + 2.5) << c.name;
        EXPECT_EQ(Script("after = 1"), "") << c.name;
        CollectGarbage();
    }
}

TEST_F(RunBudget, StopNamesTheScriptAndTheLine)
{
    const std::string written = Script("local x = 1\nwhile true do x = x + 1 end");
    EXPECT_NE(written.find("]:2: Script stopped"), std::string::npos) << written;
    EXPECT_NE(written.find("this script will not run again"), std::string::npos) << written;
}

TEST_F(RunBudget, StoppedScriptIsNotRunAgain)
{
    const std::string loop = "runs = (runs or 0) + 1 while true do end";
    EXPECT_NE(Script(loop).find("Script stopped"), std::string::npos);
    const auto [written, seconds] = TimedScript(loop);
    EXPECT_EQ(written, "");
    EXPECT_LT(seconds, kTimeLimit / 2);
    EXPECT_EQ(Number("runs"), 1);
}

TEST_F(RunBudget, StoppedCallbackSaysSoOnceAndIsNotRunAgain)
{
    EXPECT_EQ(Script("calls = 0 spin = function() calls = calls + 1 while true do end end"), "");
    lua_getglobal(L(), "spin");
    Xal::CScriptCallback spin = scripts.StoreCallback(-1);
    lua_pop(L(), 1);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(spin.Call());
    EXPECT_FALSE(spin.Call());
    EXPECT_FALSE(spin.Call());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Script stopped"), std::string::npos) << out;
    EXPECT_NE(out.find("this callback will not run again"), std::string::npos) << out;
    EXPECT_EQ(out.find("Script stopped", out.find("Script stopped") + 1), std::string::npos) << out;
    EXPECT_EQ(Number("calls"), 1);
}

TEST_F(RunBudget, HonestWorkIsNotStopped)
{
    // Work that finishes within the time: library functions over sizeable texts, many
    // coroutines, a sort.
    EXPECT_EQ(Script("local s = string.rep('word ', 2e4)\n"
                  "count = select(2, s:gsub('%a+', '%0'))\n"
                  "local t = {} for i = 1, 1e4 do t[i] = (i * 7919) % 1e4 end table.sort(t)\n"
                  "for i = 1, 1e3 do coroutine.wrap(function() end)() end\n"
                  "empty = #string.rep('', 1e15)"),
              "");
    EXPECT_EQ(Number("count"), 2e4);
    EXPECT_EQ(Number("empty"), 0);
}

TEST_F(RunBudget, EngineObjectsAndTextsCountAgainstTheMemoryLimit)
{
    scripts.SetTimeLimit(120.0); // the memory limit must come first, on a slow machine too
    scripts.SetMemoryLimit(size_t(24) << 20);
    Xal::CBaseObject root("root");
    scripts.SetGlobal("root", &root);
    const struct {
        const char* name;
        const char* code;
    } cases[] = {
        // Each object is small on the Lua side; the tree keeps them all.
        {"objects kept by the tree", "for i = 1, 2e7 do root:AddChild(SLB.CBaseObject('o')) end"},
        // One long text copied into many objects.
        {"texts copied into objects", "local big = string.rep('x', 4e6)\n"
                                      "for i = 1, 40 do root:AddChild(SLB.CBaseObject(big)) end"},
        {"texts kept by objects", "local big = string.rep('x', 4e6) keep = {}\n"
                                  "for i = 1, 40 do local n = SLB.Note() n:SetText(big) keep[i] = n end"},
    };
    for (const auto& c : cases) {
        const std::string written = Script(c.code);
        EXPECT_NE(written.find("Script memory limit"), std::string::npos) << c.name << ": " << written;
        EXPECT_LT(root.ChildCount(), 24u << 11) << c.name;
        root.RemoveAllChilds();
        Script("keep = nil");
        CollectGarbage();
    }
    // Once the objects are gone their memory is free again, and a text set again and again
    // on one object is counted once.
    EXPECT_EQ(Script("local big = string.rep('x', 4e6) local n = SLB.Note()\n"
                  "for i = 1, 40 do n:SetText(big) end\n"
                  "for i = 1, 1000 do root:AddChild(SLB.CBaseObject('o')) end"),
              "");
    EXPECT_EQ(root.ChildCount(), 1000u);
}

} // namespace
