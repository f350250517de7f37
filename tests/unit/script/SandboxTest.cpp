// What a script from a shared level can reach: no files, commands, native code, bytecode or
// interpreter internals; handles and events that cannot be turned against the engine.
#include "Engine/scene/BaseObject.h"
#include "Engine/scene/Event.h"
#include "tests/unit/script/ScriptTestSupport.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// gtest builds a new fixture for each test, so every test starts with its own script state and no
// globals left from another.
class Sandbox : public testing::Test, protected testsupport::ScriptFixture {};

TEST_F(Sandbox, KeepsTheHarmlessLibrariesAndOnlyTheClockOfOs)
{
    // A missing function mostly shows up as a script error, a wrong result as a false ok, so both
    // are checked. The select picks the second result of gsub, the number of replacements, which
    // is 1 for the single comma in 'a,b'.
    EXPECT_EQ(Script("ok = type(string.format) == 'function' and type(table.concat) == 'function'\n"
                  "  and math.floor(2.5) == 2 and bit32.band(6, 3) == 2 and coroutine.wrap ~= nil\n"
                  "  and type(os.time()) == 'number' and type(os.clock()) == 'number'\n"
                  "  and type(os.date('%Y')) == 'string' and load('return 1 + 1')() == 2\n"
                  "  and select(2, ('a,b'):gsub(',', ';')) == 1 and pcall(setmetatable, {}, {__index = {}})"),
              "");
    EXPECT_TRUE(Boolean("ok"));
}

TEST_F(Sandbox, RefusesWhatReachesOutsideTheGame)
{
    // The message shows how a thing is kept out. "call field" means the os table exists without
    // that entry, while "index global" means the whole library is nil. The boolean in the handle
    // case is what getmetatable returns in place of the real metatable.
    const struct {
        const char* what;
        const char* code;
        const char* message;
    } cases[] = {
        {"quit without saving", "os.exit(0)", "attempt to call field 'exit'"},
        {"run a command", "os.execute('true')", "attempt to call field 'execute'"},
        {"delete a file", "os.remove('x')", "attempt to call field 'remove'"},
        {"read the environment", "os.getenv('HOME')", "attempt to call field 'getenv'"},
        {"open a file", "io.open('/etc/passwd')", "attempt to index global 'io'"},
        {"pipe from a command", "io.popen('ls')", "attempt to index global 'io'"},
        {"native library", "package.loadlib('./x.so', 'f')", "attempt to index global 'package'"},
        {"require a module", "require('x')", "attempt to call global 'require'"},
        {"run a file", "dofile('/etc/passwd')", "attempt to call global 'dofile'"},
        {"load a file", "loadfile('/etc/passwd')", "attempt to call global 'loadfile'"},
        {"remove the budget", "debug.sethook()", "attempt to index global 'debug'"},
        {"registry", "debug.getregistry()", "attempt to index global 'debug'"},
        {"bytecode", "assert(load(string.dump(function() end)))", "attempt to load a binary chunk"},
        {"bytecode by mode", "assert(load(string.dump(function() end), 'x', 'b'))", "attempt to load a binary chunk"},
        {"finalizer", "setmetatable({}, {__gc = function() while true do end end})",
         "finalizers (__gc) are not available to scripts"},
        {"handle metatable", "getmetatable(SLB.Vector()).__gc(SLB.Vector())", "attempt to index a boolean value"},
        {"class metatable", "setmetatable(SLB.CBaseObject, {})", "cannot change a protected metatable"},
        {"event with an address", "SLB.Event('load_level', SLB.Vector())", "the payload must be a number or a text"},
    };
    for (const auto& c : cases) {
        const std::string written = Script(c.code);
        EXPECT_NE(written.find(c.message), std::string::npos) << c.what << ": " << written;
    }
    // Text chunks still load, with or without an environment of their own.
    EXPECT_EQ(Script("local env = {x = 5} value = load('return x', 'chunk', 'bt', env)() plain = loadstring('return 3')()"),
              "");
    // No global x is set, so 5 can only come from the environment table passed to load.
    EXPECT_EQ(Number("value"), 5);
    EXPECT_EQ(Number("plain"), 3);
}

TEST_F(Sandbox, BytecodeAsAScriptIsRefused)
{
    // A level file could carry a compiled chunk instead of text.
    std::string bytecode = "\x1bLua";
    // The escape character followed by Lua opens a precompiled chunk. The filler after it is no
    // valid code, so the expected message shows that the chunk is refused for its kind and not for
    // its contents.
    bytecode += std::string(40, '\xff');
    EXPECT_NE(Script(bytecode).find("attempt to load a binary chunk"), std::string::npos);
}

// Records the events a script sends it.
class CEventSink : public Xal::CBaseObject {
public:
    CEventSink() : CBaseObject("sink") {}
    // Copies what it needs during the call, so the tests don't read the event's data pointer
    // afterwards.
    void DispatchEvent(Xal::Event event, Xal::CBaseObject*) override
    {
        name = event.name;
        // No data becomes nullopt, which keeps an event without a number apart from one that
        // carries 0.
        number = event.data ? std::optional<int>(*static_cast<const int*>(event.data)) : std::nullopt;
        text = event.text;
    }
    std::string name;
    std::optional<int> number;
    std::string text;
};

TEST_F(Sandbox, ScriptEventsCarryNumbersOrTexts)
{
    CEventSink sink;
    // The type is named so that the script gets a handle to a CBaseObject; DispatchEvent is
    // virtual, so the call still lands in the sink.
    scripts.SetGlobal<Xal::CBaseObject>("sink", &sink);
    EXPECT_EQ(Script("sink:DispatchEvent(SLB.Event('load_level', 7), sink)"), "");
    EXPECT_EQ(sink.name, "load_level");
    EXPECT_EQ(sink.number, 7);
    EXPECT_EQ(Script("sink:DispatchEvent(SLB.Event('greet', 'hello'), sink)"), "");
    // The previous event left 7 here, so an empty value shows that a text event carries no number.
    EXPECT_EQ(sink.number, std::nullopt);
    EXPECT_EQ(sink.text, "hello");
    EXPECT_EQ(Script("sink:DispatchEvent(SLB.Event('far', 1e30), sink)"), "");
    // 1e30 doesn't fit an int, and converting it directly would be undefined in C++, so it is held
    // at the largest int.
    EXPECT_EQ(sink.number, 2147483647);
    // An event made with a name alone is allowed too, and clears the large number left by the one
    // before.
    EXPECT_EQ(Script("sink:DispatchEvent(SLB.Event('bare'), sink)"), "");
    EXPECT_EQ(sink.number, std::nullopt);
}

} // namespace
