/*
 * Runs short Lua scripts in the engine's own script state and compares the globals they leave, or
 * the C++ objects they touched, with expected values. The scene fixture makes the engine first and
 * the runner then borrows its script manager, so g_Random, g_TimeManager and the rest are the
 * globals the engine set up. Script returns what a run wrote to standard error, so an empty string
 * means no error was reported; Number, Text and Boolean then read the results. That check has to
 * come first, because an unset global reads as 0, "<nil>" or false instead of failing.
 */
#include "Engine/scene/AnimatedObject.h"
#include "Engine/scene/Clip.h"
#include "Engine/scene/GraphicsObject.h"
#include "tests/unit/scene/SceneTestSupport.h"
#include "tests/unit/script/ScriptTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The engine's own script state, with its globals.
class EngineInterface : public testing::Test, protected testsupport::SceneFixture, protected testsupport::ScriptRunner {
protected:
    // Bases are constructed in the order they are listed, so SceneFixture has made engine before
    // ScriptRunner binds its reference to engine->scripts. With the two bases swapped, engine
    // would be read before it exists.
    EngineInterface() : ScriptRunner(engine->scripts) {}
};

TEST_F(EngineInterface, ColorFromText)
{
    // The four numbers are alpha, red, green and blue: '255 255 0 0' is opaque red and packs to
    // 0xFFFF0000.
    EXPECT_EQ(Script("local c = SLB.Color('255 255 0 0') packed = c:GetPackedColor() red = c:GetR()"), "");
    // The expected value is unsigned, so the comparison also fails if the packed color reaches Lua
    // as a negative signed number.
    EXPECT_EQ(Number("packed"), double(0xFFFF0000u));
    EXPECT_EQ(Number("red"), 255);

    // A text of three elements is not a script error: standard error stays empty, the complaint
    // goes to standard output and the color comes out as 0xFFFFFFFF.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Script("local c = SLB.Color('255 0 0') kept = c:GetPackedColor()"), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Info: Error: color must contain 4 elements! - 255 0 0\n");
    EXPECT_EQ(Number("kept"), double(0xFFFFFFFFu));
}

TEST_F(EngineInterface, ColorChannelsKeepTheLowByte)
{
    // Integer channels keep the low eight bits: 300 is 0x12C, which leaves 0x2C = 44, and -1
    // leaves 255. Fractions are cut (1.9 gives 1) and NaN gives 0. A single number is a packed
    // color, so green of 0x11223344 is 0x33. FloatColor does not wrap: its alpha stays 300.
    const struct {
        const char* code;
        double value;
    } cases[] = {
        {"local c = SLB.Color() c:SetA(300) value = c:GetA()", 44},
        {"local c = SLB.Color() c:SetB(-1) value = c:GetB()", 255},
        {"local c = SLB.Color(1.9, 2, 3, 4) value = c:GetA()", 1},
        {"local c = SLB.Color(0x11223344) value = c:GetG()", 0x33},
        {"local c = SLB.Color() c:SetColor(0, 1, 2, 3) value = c:GetPackedColor()", 0x00010203},
        {"local c = SLB.Color() c:SetG(0/0) value = c:GetG()", 0},
        {"value = SLB.FloatColor():GetPackedColor()", double(0xFFFFFFFFu)},
        {"value = SLB.FloatColor('300 0 0 0').a", 300},
        {"local f = SLB.FloatColor(1, 2, 3, 4) f:SetColor(5, 6, 7, 8) f:Normalize() value = f.g", 7},
    };
    for (const auto& c : cases) {
        // The cases share the global value, so a script that fails before its assignment would
        // leave the previous case's number there. The empty error text rules that out.
        EXPECT_EQ(Script(c.code), "") << c.code;
        EXPECT_EQ(Number("value"), c.value) << c.code;
    }
}

TEST_F(EngineInterface, FloatColorRoundTripsAPackedValue)
{
    // The bytes of 0x80402010 are 0x80, 0x40, 0x20 and 0x10, that is 128, 64, 32 and 16 in the
    // order a, r, g, b. The top bit is set so that packing back also proves the result stays
    // unsigned.
    EXPECT_EQ(Script("local f = SLB.FloatColor(0x80402010)\n"
                  "a, r, g, b = f.a, f.r, f.g, f.b\n"
                  "packed = f:GetPackedColor()"),
              "");
    EXPECT_EQ(Number("a"), 128);
    EXPECT_EQ(Number("r"), 64);
    EXPECT_EQ(Number("g"), 32);
    EXPECT_EQ(Number("b"), 16);
    EXPECT_EQ(Number("packed"), double(0x80402010u));
}

TEST_F(EngineInterface, GraphicsObjectSetPositionTakesThreeNumbers)
{
    // The Vector counts as one argument and the object before the colon is not counted, hence
    // "given 1".
    const std::string written = Message(Script("SLB.CGraphicsObject('s'):SetPosition(SLB.Vector(1, 2))"));
    EXPECT_EQ(written, "-- Error number of arguments (given 1 -> expected 3)\n");
    // The same method name has two signatures: CGraphicsObject takes three numbers, while
    // CBaseObject takes one Vector.
    EXPECT_EQ(Script("local s = SLB.CGraphicsObject('s') s:SetPosition(1, 2, 0) gx = s:GetPosition().x\n"
                  "local o = SLB.CBaseObject('o') o:SetPosition(SLB.Vector(5, 6)) oy = o:GetPosition().y"),
              "");
    EXPECT_EQ(Number("gx"), 1);
    EXPECT_EQ(Number("oy"), 6);
}

TEST_F(EngineInterface, RandomNumbers)
{
    // low and high start outside the range from 2 to 4, so the first draw replaces both. RandI
    // leaves out its upper bound: RandI(0, 3) gives 0, 1 or 2, and 20000 draws make missing one of
    // them practically impossible. Equal bounds are allowed and return that number.
    EXPECT_EQ(Script("anyTrue, low, high, outside = false, 10, -10, false\n"
                  "local seen = {}\n"
                  "for i = 1, 20000 do\n"
                  "  anyTrue = anyTrue or g_Random:RandB()\n"
                  "  local f = g_Random:RandF(2, 4)\n"
                  "  if f < low then low = f end\n"
                  "  if f > high then high = f end\n"
                  "  local n = g_Random:RandI(0, 3)\n"
                  "  seen[n] = true\n"
                  "  if n < 0 or n > 2 then outside = true end\n"
                  "end\n"
                  "allThree = seen[0] and seen[1] and seen[2]\n"
                  "same = g_Random:RandI(5, 5)"),
              "");
    EXPECT_FALSE(Boolean("anyTrue"));
    EXPECT_GE(Number("low"), 2);
    EXPECT_LE(Number("high"), 4);
    EXPECT_FALSE(Boolean("outside"));
    EXPECT_TRUE(Boolean("allThree"));
    EXPECT_EQ(Number("same"), 5);
}

TEST_F(EngineInterface, VectorMethods)
{
    // 3 and 4 give the length 5, and the dot product is 4 + 10 + 18 = 32. Normalizing a zero
    // vector must leave zeros; a plain division by its length would give NaN.
    EXPECT_EQ(Script("length = SLB.Vector(3, 4):GetLength()\n"
                  "local zero = SLB.Vector() zero:Normalize() zx = zero.x\n"
                  "local v = SLB.Vector(0, 5, 0) v:Normalize() vy = v.y\n"
                  "dot = SLB.Vector(1, 2, 3):DotProduct(SLB.Vector(4, 5, 6))\n"
                  "z = SLB.Vector(1, 2, 3).z"),
              "");
    EXPECT_EQ(Number("length"), 5);
    EXPECT_EQ(Number("zx"), 0);
    EXPECT_EQ(Number("vy"), 1);
    EXPECT_EQ(Number("dot"), 32);
    EXPECT_EQ(Number("z"), 3);
}

TEST_F(EngineInterface, CastsReachTheOwnMethodsOfFoundChildren)
{
    Xal::CBaseObject root("root");
    // The new children are handed over to root, so the test does not delete them.
    root.AddChild(new Xal::CClip("windmill"));
    root.AddChild(new Xal::CAnimatedObject("fire"));
    // root lives on the stack, so the handle made here must not own it.
    scripts.SetGlobal("root", &root);
    // GetChild hands out a CBaseObject handle, which has no Play even when the child is a clip;
    // the cast gives a handle with the clip's own methods. A cast to the wrong class and a search
    // for an unknown name both give nil, so a script can test for them.
    EXPECT_EQ(Script("local found = root:GetChild('windmill', false)\n"
                  "baseHasPlay = found.Play ~= nil\n"
                  "local clip = g_GuiHelper:CastToClip(found)\n"
                  "clip:Play(true) clip:Stop()\n"
                  "clipType = SLB.type(clip)\n"
                  "notClip = g_GuiHelper:CastToClip(root:GetChild('fire', false)) == nil\n"
                  "local fire = g_GuiHelper:CastToAnimatedObject(root:GetChild('fire', false))\n"
                  "fire:Play() fire:Pause() fire:Stop()\n"
                  "missing = root:GetChild('nothing', true) == nil"),
              "");
    EXPECT_FALSE(Boolean("baseHasPlay"));
    EXPECT_EQ(Text("clipType"), "CClip");
    EXPECT_TRUE(Boolean("notClip"));
    EXPECT_TRUE(Boolean("missing"));
}

TEST_F(EngineInterface, ServicesAreGlobals)
{
    // Time is moved by hand on the fixture's clock, which makes the value ReadTimer returns exact.
    clock->Advance(1234);
    // Playing or stopping a sound name that does not exist must not raise a script error.
    EXPECT_EQ(Script("time = g_TimeManager:ReadTimer()\n"
                  "g_SoundManager:Play('no_such_sound') g_SoundManager:Stop('no_such_sound')\n"
                  "kinds = SLB.type(g_TimeManager) .. ' ' .. SLB.type(g_SoundManager) .. ' ' .. SLB.type(g_Random)\n"
                  "  .. ' ' .. SLB.type(g_GuiHelper)"),
              "");
    EXPECT_EQ(Number("time"), 1234);
    EXPECT_EQ(Text("kinds"), "CTimeManager CSoundManager CRandom CGUILuaHelper");
}

TEST_F(EngineInterface, BaseObjectMethodsReachTheObject)
{
    Xal::CBaseObject root("root");
    scripts.SetGlobal("root", &root);
    // Values set from Lua are read back partly through C++ getters and partly through script
    // getters, so a script setter and getter that are wrong in the same way still get caught. sx
    // takes the y part of the scale, hence 3. An event with nil as its second argument must be
    // accepted.
    EXPECT_EQ(Script("root:SetScaleF(2, 3, 0) root:SetSizeF(10, 20, 0) root:SetRotation(90)\n"
                  "root:SetLayer(4) root:SetVisible(false) root:SetHotSpot(0, SLB.Vector())\n"
                  "root:SetColor(SLB.Color('128 1 2 3'), true)\n"
                  "root:DispatchEvent(SLB.Event('named', nil), root)\n"
                  "sx, h, layer, spot = root:GetScale().y, root:GetSize().y, root:GetLayer(), root:GetHotSpot()\n"
                  "alpha = root:GetColor():GetA() angle = root:GetRotation()"),
              "");
    EXPECT_EQ(root.GetScale(), Xal::Vector(2, 3, 0));
    EXPECT_EQ(root.GetSize(), Xal::Vector(10, 20, 0));
    EXPECT_FALSE(root.IsVisible());
    EXPECT_EQ(root.GetLayer(), 4);
    EXPECT_EQ(root.GetColor().A(), 128);
    EXPECT_EQ(Number("sx"), 3);
    EXPECT_EQ(Number("alpha"), 128);
    EXPECT_EQ(Number("angle"), 90);
    EXPECT_EQ(Number("spot"), 0);
}

} // namespace
