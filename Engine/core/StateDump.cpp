/*
 * Writes a snapshot of a running engine as JSON, from frame counters and screen fit down to the
 * whole object tree. EngineStateJson supplies the outer braces and a closing newline, while
 * WriteEngineState adds only members, so a caller can place them in an object of its own. The tree
 * comes from WriteObject, which calls itself for the children and lets WriteWidgetState add what a
 * particular widget holds.
 */
#include "Engine/core/StateDump.h"

#include "Engine/core/Engine.h"
#include "Engine/core/JsonWriter.h"
#include "Engine/core/Utf.h"
#include "Engine/scene/BaseObject.h"
#include "Engine/scene/ButtonObject.h"
#include "Engine/scene/CheckBoxObject.h"
#include "Engine/scene/InputTextObject.h"
#include "Engine/scene/ListObject.h"
#include "Engine/scene/SliderObject.h"
#include "Engine/text/LabelObject.h"

namespace Xal {

namespace {
// z is left out, since the engine leaves it at 0.
void WriteVector(CJsonWriter& json, const char* key, const Vector& v)
{
    json.BeginObject(key).Value("x", v.x).Value("y", v.y).EndObject();
}
// What a widget shows or holds, for tests that drive it with input.
void WriteWidgetState(CJsonWriter& json, const CBaseObject& object)
{
    // The casts are tried in order and the first match wins, so a class derived from another one
    // in this chain has to be tested before its base. An object that matches none of them gets no
    // extra members.
    if (const auto* label = dynamic_cast<const CLabelObject*>(&object)) json.Value("text", Utf16ToUtf8(label->GetText()));
    else if (const auto* input = dynamic_cast<const CInputTextObject*>(&object))
        json.Value("text", Utf16ToUtf8(input->GetText())).Value("focused", input->IsFocused());
    else if (const auto* slider = dynamic_cast<const CSliderObject*>(&object)) json.Value("value", slider->GetValue());
    else if (const auto* list = dynamic_cast<const CListObject*>(&object))
        json.Value("scroll", list->GetScroll()).Value("max_scroll", list->GetMaxScroll());
    else if (const auto* button = dynamic_cast<const CButtonObject*>(&object)) json.Value("state", button->GetState());
    else if (const auto* box = dynamic_cast<const CCheckBoxObject*>(&object)) json.Value("state", box->GetState());
}

// Opens its object without a name, which suits both an element of the children array and the root,
// whose key is written beforehand. An object without children has no "children" key at all, so a
// reader must take its absence as an empty list.
void WriteObject(CJsonWriter& json, const CBaseObject& object)
{
    json.BeginObject();
    json.Value("id", object.GetId());
    const Vector position = object.GetPosition();
    json.Value("x", position.x).Value("y", position.y);
    // x and y above are the object's own position; these two come from its world transform, so the
    // two pairs can differ for a nested object.
    const Transform world = object.GetWorldTransform();
    json.Value("world_x", world.position.x).Value("world_y", world.position.y);
    json.Value("width", object.GetSize().x).Value("height", object.GetSize().y);
    json.Value("angle", object.GetRotation());
    json.Value("sx", object.GetScale().x).Value("sy", object.GetScale().y);
    json.Value("layer", object.GetLayer());
    json.Value("visible", object.IsVisible());
    // A() gives a uint8_t, which C++ treats as a character type; the cast makes it a plain number
    // from 0 to 255.
    json.Value("alpha", int(object.GetColor().A()));
    WriteWidgetState(json, object);
    if (object.ChildCount() > 0) {
        json.BeginArray("children");
        for (size_t i = 0; i < object.ChildCount(); ++i) WriteObject(json, *object.ChildAt(i));
        json.EndArray();
    }
    json.EndObject();
}

} // namespace

// The writer must already have an object open, because the members go straight into it.
void WriteEngineState(const CEngine& engine, CJsonWriter& json)
{
    // A double holds whole numbers exactly up to 2 to the 53rd, far more frames than a run can
    // reach.
    json.Value("frames", double(engine.frameCount));
    json.Value("total_time", engine.totalTime);
    json.Value("window_title", Utf16ToUtf8(engine.windowTitle));
    json.Value("fullscreen", engine.fullscreen);
    json.Value("paused", engine.paused);
    json.Value("quit", engine.quit);
    json.Value("edition", engine.editions.GetEdition());
    const CBaseScene* top = engine.scenes.TopMostScene();
    // Without a top scene the key is still written, with an empty name, so readers find it in
    // every state.
    json.Value("current_scene", top ? top->GetId() : std::string());
    json.BeginArray("scenes");
    for (const std::string& name : engine.scenes.OpenSceneNames()) json.Value("", name);
    json.EndArray();
    json.BeginObject("screen");
    WriteVector(json, "physical", engine.screen.physical);
    WriteVector(json, "scale", engine.screen.scale);
    WriteVector(json, "visible", engine.screen.visibleSize);
    WriteVector(json, "offset", engine.screen.offset);
    json.EndObject();
    json.BeginObject("input");
    WriteVector(json, "mouse", engine.input.mouse);
    json.Value("last_char", Utf16ToUtf8(engine.input.lastChar));
    json.Value("wheel", engine.input.wheel);
    json.BeginArray("keys_down");
    // Lists the indexes of the keys that are down instead of one flag per key: with only 16 and 65
    // down the array holds 16 and 65.
    for (size_t key = 0; key < engine.input.keys.size(); ++key)
        if (engine.input.keys[key]) json.Value("", int(key));
    json.EndArray();
    json.EndObject();
    // Only the name is written here; WriteObject then opens the object that belongs to it.
    json.Key("tree");
    WriteObject(json, engine.scenes.Root());
    json.BeginObject("sound");
    json.Value("device", engine.sound.HasDevice());
    json.Value("lists_loaded", engine.sound.IsLoaded());
    json.EndObject();
    json.BeginObject("render");
    json.Value("device", engine.render.HasDevice());
    json.Value("draw_calls", engine.render.DrawCallsLastFrame());
    json.Value("triangles", engine.render.TrianglesLastFrame());
    json.EndObject();
}

std::string EngineStateJson(const CEngine& engine)
{
    CJsonWriter json;
    json.BeginObject();
    WriteEngineState(engine, json);
    json.EndObject();
    return json.Text() + "\n";
}

} // namespace Xal
