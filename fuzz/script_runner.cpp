// Level scripts come from data authors: scripts of any shape that call the bound classes
// with wrong counts, wrong types, deleted objects and odd values must fail with a Lua
// error, never crash. The input bytes choose the statements of a generated script.
#include "Engine/core/Engine.h"
#include "fuzz/FuzzEngine.h"
#include "Engine/script/ScriptManager.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Each entry in these tables must parse as Lua wherever Statement puts it. The whole script is
// compiled as one chunk, so a syntax error in one piece would keep every statement from running,
// and pcall could not catch it.
const char* const kConstructors[] = {
    "SLB.CBaseObject('a')", "SLB.CGraphicsObject('g')", "SLB.CAnimatedObject('f')", "SLB.CClip('c')",
    "SLB.Vector()",          "SLB.Vector(1, 2)",        "SLB.Vector(3, 4, 5)",      "SLB.Color('1 2 3 4')",
    "SLB.Color(1, 2, 3)",    "SLB.Color(0xFF00FF00)",   "SLB.FloatColor('x y')",     "SLB.FloatColor(1, 2, 3, 4)",
    "SLB.Event('e', nil)",   "SLB.CRandom()",           "SLB.CGUILuaHelper()",       "SLB.CBaseObject()",
};
const char* const kMethods[] = {
    "GetChild", "GetPosition", "SetPosition", "SetPositionF", "GetScale", "SetScale", "SetScaleF", "GetSize",
    "SetSize", "SetSizeF", "GetColor", "SetColor", "GetRotation", "SetRotation", "GetId", "GetHotSpot",
    "SetHotSpot", "IsContains", "AddChild", "RemoveChild", "RemoveAllChilds", "BringForward", "BringAfter",
    "BringBefore", "BringBackward", "SetLayer", "GetLayer", "Destroy", "SetClickable", "SetDisabled",
    "SetVisible", "DispatchEvent", "GetParent", "Play", "Pause", "Init", "Stop", "Normalize", "DotProduct",
    "GetLength", "GetPackedColor", "GetA", "SetR", "RandI", "RandF", "RandB", "CastToClip", "CastToAnimatedObject",
};
// Includes the script's own locals v0 to v3, so an object made by one statement can be an argument
// of a later one.
const char* const kValues[] = {
    "nil", "true", "0", "-1", "1e300", "0/0", "'name'", "''", "'255 0 0 0'", "{}", "root", "this", "print",
    "SLB.Vector(1, 1)", "g_Random", "v0", "v1", "v2", "v3",
};
const char* const kProperties[] = {"x", "y", "z", "a", "r", "g", "b", "w"};
const char* const kSlb[] = {"type", "copy", "rawptr", "isA", "allTypes"};

// N comes from the array itself, so the index is always in range. Adding an entry changes the
// modulus, and with it the script that an existing input produces.
template <typename T, size_t N>
const char* Pick(const T (&list)[N], uint8_t byte)
{
    return list[byte % N];
}

// Reads past the end give 0 instead of failing, so a statement begun on the last byte is still
// completed. A lone byte 0 becomes v0 = SLB.CBaseObject('a').
struct ByteReader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    uint8_t Next() { return at < size ? data[at++] : 0; }
    bool Done() const { return at >= size; }
};

std::string Variable(uint8_t byte) { return "v" + std::to_string(byte % 4); }

// The first byte gives a count of 0 to 4, then each argument takes one byte. Bytes 7, 1, 15 give
// two arguments: true, v0.
std::string Arguments(ByteReader& in)
{
    std::string list;
    const int count = in.Next() % 5;
    for (int i = 0; i < count; ++i) list += std::string(i ? ", " : "") + Pick(kValues, in.Next());
    return list;
}

// Types are deliberately not tracked: a method may be called on a variable that is nil or holds
// another class.
std::string Statement(ByteReader& in)
{
    const uint8_t kind = in.Next();
    switch (kind % 10) {
    case 0: return Variable(in.Next()) + " = " + Pick(kConstructors, in.Next());
    case 1: return Variable(in.Next()) + " = " + Variable(in.Next()) + ":" + Pick(kMethods, in.Next()) + "(" + Arguments(in) + ")";
    case 2: return "root:AddChild(" + Variable(in.Next()) + ")";
    case 3: return Variable(in.Next()) + ":Destroy()";
    // The name matches the first entry of kConstructors, so the lookup can find a child added
    // earlier.
    case 4: return "collectgarbage()";
    case 5: return Variable(in.Next()) + " = root:GetChild('a', true)";
    case 6: return Variable(in.Next()) + " = g_GuiHelper:" + Pick(kMethods, in.Next()) + "(" + Arguments(in) + ")";
    case 7: return "SLB." + std::string(Pick(kSlb, in.Next())) + "(" + Arguments(in) + ")";
    case 8: return Variable(in.Next()) + "." + Pick(kProperties, in.Next()) + " = " + Pick(kValues, in.Next());
    default: return "root:RemoveAllChilds()";
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Xal::CEngine* engine = &FuzzEngine();
    Xal::CScriptManager& scripts = engine->scripts;
    scripts.Init();
    scripts.SetInstructionLimit(2'000'000);
    scripts.SetMemoryLimit(size_t(64) << 20);
    Xal::CBaseObject& root = engine->scenes.Root();
    scripts.SetGlobal("root", &root);

    ByteReader in{data, size};
    // Declared outside the pcall functions so that values last from one statement to the next.
    std::string code = "local v0, v1, v2, v3\n";
    // A pcall around each statement lets the script go on after an error.
    for (int statement = 0; statement < 64 && !in.Done(); ++statement)
        code += "pcall(function() " + Statement(in) + " end)\n";
    scripts.RunScript(&root, code);
    scripts.Init(); // closing the state collects every handle
    // The engine and its root outlive this input, so children left here would carry over into the
    // next one.
    root.RemoveAllChilds();
    engine->scenes.Update();
    return 0;
}
