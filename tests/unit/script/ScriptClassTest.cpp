#include "Engine/script/ScriptClass.h"
#include "tests/unit/script/ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Classes only these tests register.
struct SGauge {
    int level = 0;
    static int Twice(int value) { return value * 2; }
};
struct SUnregistered {};

class ScriptClass : public testing::Test, protected testsupport::ScriptFixture {
protected:
    ScriptClass()
    {
        EXPECT_TRUE(scripts.RegisterClasses([](lua_State* L) {
            Xal::Script::CScriptClass<SGauge>(L, "Tools::Gauge")
                .Static("Twice", &SGauge::Twice)
                .Value("Limit", 10)
                .Property("level", &SGauge::level);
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
    EXPECT_EQ(Message(Script("SLB.Tools.Gauge()")),
              "-- ClassInfo 'Tools::Gauge' is abstract ( or doesn't have a constructor ) \n");
}

TEST_F(ScriptClass, PropertiesOfAPushedObjectWriteThrough)
{
    SGauge gauge;
    scripts.SetGlobal("gauge", &gauge);
    EXPECT_EQ(Script("gauge.level = 7 seen = gauge.level"), "");
    EXPECT_EQ(gauge.level, 7);
    EXPECT_EQ(Number("seen"), 7);
}

TEST_F(ScriptClass, PushingAnUnregisteredClassIsRefused)
{
    SUnregistered thing;
    testing::internal::CaptureStdout();
    scripts.SetGlobal("thing", &thing);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Unknown class"), std::string::npos) << out;
    EXPECT_NE(out.find("SUnregistered"), std::string::npos) << out;
    EXPECT_EQ(Script("missing = thing == nil"), "");
    EXPECT_TRUE(Boolean("missing"));
}

} // namespace
