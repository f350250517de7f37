/*
 * Registers a few small C++ types with the script binding and checks how Lua sees them: nested
 * names, static functions, constants, properties, constructors and ownership. The fixture's base
 * has already opened the script state when the constructor adds the classes, so each test only
 * runs a script and then looks at globals or at the C++ object behind a handle.
 */
#include "Engine/script/Handle.h"
#include "Engine/script/ScriptClass.h"
#include "tests/unit/script/ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Classes only these tests register.
struct SGauge {
    int level = 0;
    static int Twice(int value) { return value * 2; }
};
// Deliberately left out of the registration below, so that pushing one can be refused.
struct SUnregistered {};
// Made the way a script callback action is: from the last value of the call.
struct SCallbackHolder {
    Xal::CScriptCallback callback;
};
SCallbackHolder* HoldLastValue(lua_State* L)
{
    auto* holder = new SCallbackHolder();
    // The top of the stack is the last value passed, whatever came before it.
    holder->callback = Xal::CScriptCallback(L, lua_gettop(L));
    return holder;
}
// The Owned wrapper tells the binding that the script has to delete the result; a plain pointer
// from SetGlobal stays with C++.
Xal::Script::Owned<SGauge> MakeGauge() { return {new SGauge{5}}; }

class ScriptClass : public testing::Test, protected testsupport::ScriptFixture {
protected:
    ScriptClass()
    {
        EXPECT_TRUE(scripts.RegisterClasses([](lua_State* L) {
            // The "::" in the name becomes a nested table, reached as SLB.Tools.Gauge. No
            // constructor is given, which makes the class abstract for scripts.
            Xal::Script::CScriptClass<SGauge>(L, "Tools::Gauge")
                .Static("Twice", &SGauge::Twice)
                .Value("Limit", 10)
                .Property("level", &SGauge::level)
                .Static("Make", &MakeGauge);
            Xal::Script::CScriptClass<SCallbackHolder>(L, "Holder").ConstructorFromStack(&HoldLastValue);
        }));
    }
};

TEST_F(ScriptClass, StaticsValuesAndNestedNames)
{
    EXPECT_EQ(Script("twice = SLB.Tools.Gauge.Twice(21) limit = SLB.Tools.Gauge.Limit"), "");
    EXPECT_EQ(Number("twice"), 42);
    EXPECT_EQ(Number("limit"), 10);
    EXPECT_EQ(Message(Script("SLB.Tools.Gauge.Twice(1, 2)")), "-- Error number of arguments (given 2 -> expected 1)\n");
}

TEST_F(ScriptClass, ClassWithoutConstructorIsAbstract)
{
    // The blank before the line break is part of the message.
    EXPECT_EQ(Message(Script("SLB.Tools.Gauge()")),
              "-- ClassInfo 'Tools::Gauge' is abstract ( or doesn't have a constructor ) \n");
}

TEST_F(ScriptClass, PropertiesOfAPushedObjectWriteThrough)
{
    SGauge gauge;
    // The handle refers to the local gauge itself, so the script's assignment changes this very
    // object.
    scripts.SetGlobal("gauge", &gauge);
    EXPECT_EQ(Script("gauge.level = 7 seen = gauge.level"), "");
    EXPECT_EQ(gauge.level, 7);
    EXPECT_EQ(Number("seen"), 7);
}

TEST_F(ScriptClass, PushingAnUnregisteredClassIsRefused)
{
    SUnregistered thing;
    testing::internal::CaptureStdout();
    // The refusal is reported on standard output, not as a script error, and the global stays nil.
    scripts.SetGlobal("thing", &thing);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Unknown class"), std::string::npos) << out;
    EXPECT_NE(out.find("SUnregistered"), std::string::npos) << out;
    EXPECT_EQ(Script("missing = thing == nil"), "");
    EXPECT_TRUE(Boolean("missing"));
}

TEST_F(ScriptClass, ConstructorFromStackTakesTheLastValueWithoutCountingArguments)
{
    // Three arguments, one or none are all accepted, since this kind of constructor makes no
    // argument count check. Without a function as the last value the callback stays unset.
    EXPECT_EQ(Script("called = 0\n"
                     "withFunction = SLB.Holder(1, 2, function() called = called + 1 end)\n"
                     "withNil = SLB.Holder(nil)\n"
                     "withNothing = SLB.Holder()"),
              "");
    // The handle is used after the pop, which works because the global still refers to it. There
    // is no null check, so the global must hold a Holder.
    const auto holder = [&](const char* global) {
        lua_getglobal(L(), global);
        auto* handle = Xal::Script::ToHandle(L(), -1);
        lua_pop(L(), 1);
        return static_cast<SCallbackHolder*>(handle->object);
    };
    EXPECT_TRUE(holder("withFunction")->callback.Call());
    EXPECT_EQ(Number("called"), 1);
    EXPECT_FALSE(holder("withNil")->callback.IsSet());
    EXPECT_FALSE(holder("withNothing")->callback.IsSet());
}

TEST_F(ScriptClass, OwnedResultBelongsToTheScript)
{
    EXPECT_EQ(Script("made = SLB.Tools.Gauge.Make() level = made.level"), "");
    EXPECT_EQ(Number("level"), 5);
    lua_getglobal(L(), "made");
    const auto* handle = Xal::Script::ToHandle(L(), -1);
    lua_pop(L(), 1);
    // Stops the test here, since the next line reads through the pointer.
    ASSERT_NE(handle, nullptr);
    EXPECT_TRUE(handle->owned); // the leak checker sees it deleted when the state closes
}

} // namespace
