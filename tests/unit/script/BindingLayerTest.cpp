/*
 * Runs short Lua scripts against the classes published in the SLB table and checks error texts,
 * type checks, inheritance, ownership and the tables kept in the Lua state. Script returns what
 * was written as an error and an empty string on success; results are read from globals, which
 * last from one Script call to the next within a test. Where Lua itself hides something, the tests
 * go through the C API and have to leave its stack as they found it. Objects made by a script
 * belong to their handle, while native objects published with SetGlobal remain with the C++ code.
 */
#include "Engine/scene/BaseObject.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/script/Handle.h"
#include "tests/unit/script/ScriptTestSupport.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

class BindingLayer : public testing::Test, protected testsupport::ScriptFixture {};

TEST_F(BindingLayer, ScriptErrorsGoToStandardErrorAfterTheMarker)
{
    const struct {
        const char* code;
        const char* line;
    } cases[] = {
        {"SLB.CBaseObject('a'):SetLayer(1, 2)", "-- Error number of arguments (given 2 -> expected 1)\n"},
        {"SLB.CBaseObject('a'):AddChild(SLB.Vector())", "-- Expected object of type CBaseObject at #1\n"},
        {"SLB.CBaseObject('a'):SetPosition(1)", "-- Expected object of type Vector at #1\n"},
        {"SLB.CBaseObject.GetId(SLB.Vector())", "-- Invalid object for this method\n"},
        {"SLB.CBaseObject()", "-- Error number of arguments (given 0 -> expected 1)\n"},
        {"SLB.CBaseObject('a'):SetLayer('x')", "-- Expected number at #1 (got string)\n"},
        {"SLB.Vector().w = 1", "-- ("},
        {"local v = SLB.Vector() v.x = {}", "-- Expected number at #1 (got table)\n"},
        {"local a, b = SLB.CBaseObject('a'), SLB.CBaseObject('b') local same = a == b",
         "-- __eq metamethod called but no implementation was given\n"},
        {"SLB.isA(SLB.Vector())", "-- Invalid number of arguments (instance, class)\n"},
        {"local x = SLB.Vector.x", "-- Properties can not be accessed directly\n"},
        {"error('plain failure')", "-- plain failure\n"},
    };
    // The cases share one Lua state, so each also shows that the error before it did no lasting
    // harm.
    for (const auto& c : cases) {
        const std::string written = Message(Script(c.code));
        // Compares only as many characters as the expected line has; whatever follows is left
        // open. For the entry "-- (" that is four characters, and the next test looks for the rest
        // of that message.
        EXPECT_EQ(written.substr(0, std::string(c.line).size()), c.line) << c.code;
    }
}

TEST_F(BindingLayer, NewIndexWithoutPropertyNamesTheMetamethod)
{
    EXPECT_NE(Script("SLB.Vector().w = 1").find("__newindex metamethod not implemented"), std::string::npos);
    // Here the write aims at the table behind SLB, reached through its metatable, and not at an
    // instance.
    EXPECT_NE(Script("SLB.w = nil; getmetatable(SLB).__index.x = 1").find("__newindex metamethod not implemented"),
              std::string::npos);
}

TEST_F(BindingLayer, SyntaxErrorIsReportedAndTheNextScriptRuns)
{
    // A chunk that does not compile runs no part of itself, and its message carries the same
    // marker as a runtime error.
    EXPECT_EQ(Script("this is not lua").substr(0, 3), "-- ");
    EXPECT_EQ(Script("ok = 1"), "");
    EXPECT_EQ(Number("ok"), 1);
}

TEST_F(BindingLayer, DerivedHandleIsAcceptedWhereTheBaseIsExpected)
{
    // The sprite is passed where CBaseObject is expected. isA holds only upwards: a
    // CGraphicsObject is a CBaseObject, but the plain parent is not a CGraphicsObject. The type
    // name remains that of the class the script constructed.
    EXPECT_EQ(Script("local parent = SLB.CBaseObject('p')\n"
                  "local sprite = SLB.CGraphicsObject('s')\n"
                  "parent:AddChild(sprite)\n"
                  "id = sprite:GetId()\n"
                  "parentId = sprite:GetParent():GetId()\n"
                  "isA = SLB.isA(sprite, SLB.CBaseObject)\n"
                  "notA = SLB.isA(parent, SLB.CGraphicsObject)\n"
                  "typeName = SLB.type(sprite)"),
              "");
    EXPECT_EQ(Text("id"), "s");
    EXPECT_EQ(Text("parentId"), "p");
    EXPECT_TRUE(Boolean("isA"));
    EXPECT_FALSE(Boolean("notA"));
    EXPECT_EQ(Text("typeName"), "CGraphicsObject");
}

TEST_F(BindingLayer, UsingMakesClassNamesGlobalAndASecondTableJoinsTheSearch)
{
    // The first call makes Vector reachable without the prefix, and (3, 4) has length 5. The
    // second adds a further table to search without dropping the first, so Color is still found.
    EXPECT_EQ(Script("SLB.using(SLB)\n"
                  "length = Vector(3, 4):GetLength()\n"
                  "SLB.using({extra = 7})\n"
                  "extraValue = extra\n"
                  "stillThere = Color ~= nil"),
              "");
    EXPECT_EQ(Number("length"), 5);
    EXPECT_EQ(Number("extraValue"), 7);
    EXPECT_TRUE(Boolean("stillThere"));
    EXPECT_NE(Script("SLB.using(5)").find("table expected"), std::string::npos);
}

TEST_F(BindingLayer, UsingRefusesAGlobalTableThatHasAMetatable)
{
    // Even an empty metatable set by someone else is enough for the refusal. Calling SLB.using
    // twice is fine, as the test above shows.
    EXPECT_NE(Script("setmetatable(_G, {}) SLB.using(SLB)").find("Can not use SLB.using, _G already has a metatable"),
              std::string::npos);
}

TEST_F(BindingLayer, ConstructedObjectIsDeletedWithItsHandlePushedOneSurvives)
{
    // Lives on the C++ stack, so Lua must not delete it when the handle is collected.
    Xal::CBaseObject native("native");
    scripts.SetGlobal("native", &native);
    EXPECT_EQ(Script("made = SLB.CBaseObject('made')"), "");
    lua_getglobal(L(), "made");
    const auto* handle = Xal::Script::ToHandle(L(), -1);
    ASSERT_NE(handle, nullptr);
    // Watch gives a flag that can be read after the object is deleted, which the object pointer
    // could not offer.
    const auto made = static_cast<Xal::CBaseObject*>(handle->object)->LifeSignal().Watch();
    // The stack slot is a reference too; left there, it would keep the object alive through the
    // collection below.
    lua_pop(L(), 1);
    const auto nativeAlive = native.LifeSignal().Watch();

    // Both handles become garbage together, yet only the object constructed by the script may be
    // deleted with its handle.
    Script("made = nil native = nil");
    CollectGarbage();
    EXPECT_FALSE(*made);
    EXPECT_TRUE(*nativeAlive);
}

TEST_F(BindingLayer, OneHandlePerObjectAndClass)
{
    Xal::CBaseObject native("native");
    scripts.SetGlobal("a", &native);
    scripts.SetGlobal("b", &native);
    // rawequal skips metamethods and compares identity, so true means that both globals hold the
    // same handle. A plain == could not show this, since CBaseObject has no __eq.
    EXPECT_EQ(Script("same = rawequal(a, b)"), "");
    EXPECT_TRUE(Boolean("same"));
}

TEST_F(BindingLayer, SlbHelpers)
{
    // The copy is independent: setting c.x to 9 leaves v.x at 1. Two vectors with equal components
    // compare equal although they are separate objects, and isA takes a class name as well as a
    // class.
    EXPECT_EQ(Script("local v = SLB.Vector(1, 2, 3)\n"
                  "local c = SLB.copy(v)\n"
                  "c.x = 9\n"
                  "original, copied = v.x, c.x\n"
                  "equal = SLB.Vector(1, 2) == SLB.Vector(1, 2)\n"
                  "address = SLB.rawptr(v)\n"
                  "nothing = SLB.type(5)\n"
                  "types = SLB.allTypes()\n"
                  "hasColor = types.Color == SLB.Color\n"
                  "byName = SLB.isA(v, 'Vector')"),
              "");
    EXPECT_EQ(Number("original"), 1);
    EXPECT_EQ(Number("copied"), 9);
    EXPECT_TRUE(Boolean("equal"));
    EXPECT_GT(Number("address"), 0);
    // SLB.type gives nil for a value that is not an SLB object, such as the number 5.
    EXPECT_EQ(Text("nothing"), "<nil>");
    EXPECT_TRUE(Boolean("hasColor"));
    EXPECT_TRUE(Boolean("byName"));
    // Vector can be copied but CBaseObject cannot, and trying it is an error.
    EXPECT_NE(Script("SLB.copy(SLB.CBaseObject('x'))").find("Can not push a copy of class"), std::string::npos);
}

TEST_F(BindingLayer, ClassDescriptionAndAbstractClass)
{
    EXPECT_EQ(Script("description = tostring(SLB.CGraphicsObject)\n"
                  "namespace = tostring(getmetatable(SLB).__index)"),
              "");
    const std::string description = Text("description");
    // Only the fixed parts of the description are compared; the text after each opening bracket is
    // left open.
    EXPECT_EQ(description.rfind("Class(CGraphicsObject) [Xal::CGraphicsObject]", 0), 0u) << description;
    EXPECT_NE(description.find("\n\tinherits from CBaseObject ("), std::string::npos);
    EXPECT_NE(description.find("\n\tfunction (Init) [method]\n\t\t[1] ("), std::string::npos);
    EXPECT_EQ(Text("namespace").rfind("Table(", 0), 0u);
    EXPECT_NE(Text("namespace").find("with keys:"), std::string::npos);
}

TEST_F(BindingLayer, RegistryEntriesExist)
{
    // Scripts no longer reach the registry or handle metatables; native code does.
    const auto field = [&](int table, const char* name) {
        // Pushes the field and returns its absolute position, which stays valid while later calls
        // push more. Nothing is popped here, so the values pile up until the stack is reset at the
        // end.
        lua_getfield(L(), table, name);
        return lua_gettop(L());
    };
    const int top = lua_gettop(L());
    EXPECT_EQ(lua_type(L(), field(LUA_REGISTRYINDEX, "SLB::Manager")), LUA_TLIGHTUSERDATA);
    // The mode "v" makes the values weak and "k" the keys, so being listed in these tables does
    // not keep such an entry from being collected.
    for (const auto& [name, mode] : {std::pair{"SLB_Objects", "v"}, std::pair{"SLB_References", "k"}}) {
        ASSERT_TRUE(lua_getmetatable(L(), field(LUA_REGISTRYINDEX, name))) << name;
        EXPECT_STREQ(lua_tostring(L(), field(-1, "__mode")), mode) << name;
    }
    EXPECT_EQ(Script("vector = SLB.Vector() vectorClass = SLB.Vector hidden = getmetatable(vector)"), "");
    // A script gets nothing from getmetatable on a handle, while lua_getmetatable below does reach
    // the real table.
    EXPECT_FALSE(Boolean("hidden"));
    lua_getglobal(L(), "vector");
    ASSERT_TRUE(lua_getmetatable(L(), -1));
    const int metatable = lua_gettop(L());
    EXPECT_EQ(lua_type(L(), field(metatable, "__indexCache")), LUA_TTABLE);
    EXPECT_EQ(lua_type(L(), field(metatable, "__class_ptr")), LUA_TLIGHTUSERDATA);
    lua_getglobal(L(), "vectorClass");
    EXPECT_TRUE(lua_rawequal(L(), -1, field(metatable, "__back_reference")));
    // Drops everything the lookups left on the stack.
    lua_settop(L(), top);
}

TEST_F(BindingLayer, ThisIsTheObjectWhoseScriptRuns)
{
    Xal::CGraphicsObject sprite("sprite");
    // The second argument becomes this for the script. It is pushed as a CBaseObject, so the type
    // name is the base class even though the object is a CGraphicsObject.
    EXPECT_EQ(Script("name = this:GetId() kind = SLB.type(this)", &sprite), "");
    EXPECT_EQ(Text("name"), "sprite");
    EXPECT_EQ(Text("kind"), "CBaseObject");
    // The current object is still set after the script has ended. The next call, made without an
    // object, resets this to nil, so this check has to come first.
    EXPECT_EQ(scripts.CurrentObject(), &sprite);
    EXPECT_EQ(Script("none = this == nil"), "");
    EXPECT_TRUE(Boolean("none"));
}

} // namespace
