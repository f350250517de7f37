// Loading, saving, requirement lists and scripts of a road object.
#include "Game/level/objects/BasePathObject.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/XmlAttributes.h"
#include "Engine/scene/GraphicsObject.h"
#include "Engine/scene/HotSpot.h"
#include "Engine/scene/SliderObject.h"
#include "Game/level/objects/LevelEconomy.h"
#include "Game/level/scene/SceneVelkar.h"

#include <cmath>
#include <cstdio>
#include <pugixml.hpp>

namespace velkar {

namespace {

// These names become the ids that ShowMarkers compares with, and entry i here belongs to picture i
// in kMarkerArt.
constexpr const char* kMarkerNames[3] = {"Selection", "SelectionDisabled", "SelectionCondition"};
constexpr const char* kMarkerArt[3] = {"images/hud/select_green_small.png", "images/hud/select_red_small.png",
                                       "images/hud/select_orange_small.png"};

// %g keeps six significant digits and drops trailing zeros: 12.50 becomes "12.5".
std::string FormatFloat(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

} // namespace

CBasePathObject::CBasePathObject(std::string name) : CBaseObject(std::move(name)) {}

ILevelEconomy& CBasePathObject::Economy() const
{
    if (economy) return *economy;
    if (!ownEconomy) ownEconomy = std::make_unique<ILevelEconomy>();
    return *ownEconomy;
}

// The order of steps counts: the requirement lists are read before the init script, so the script
// finds them filled and its changes to them are not overwritten. LoadExtra comes last, when
// markers, climate and progress bar are ready for the family's code.
void CBasePathObject::Load(const pugi::xml_node& element)
{
    using namespace Xal;
    point = Attr::Int(element, "point");
    SetPosition({Attr::Float(element, "x"), Attr::Float(element, "y"), 0.0f});
    // "sx" decides for both axes; "sy" without it is ignored.
    if (Attr::Has(element, "sx")) SetScale({Attr::Float(element, "sx"), Attr::Float(element, "sy"), 1.0f});
    takeScript = Attr::String(element, "take_script");
    beginTakeScript = Attr::String(element, "begin_take_script");
    initScript = Attr::String(element, "init_script");
    if (Attr::Has(element, "id")) SetId(Attr::String(element, "id"));
    for (int i = 0; i < 3; ++i) {
        markers[i] = AddImage(kMarkerNames[i], kMarkerArt[i]);
        markers[i]->SetScale({kMarkerScale, kMarkerScale, 1.0f});
        markers[i]->SetVisible(false);
    }
    // Lower objects draw in front.
    SetLayer(int(GetPosition().y));
    // fmod keeps the sign of its input, so the next line lifts negative angles into the range from
    // 0 to 360: -90 becomes 270, and 725 becomes 5.
    float angle = std::fmod(Attr::Float(element, "angle"), 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    SetRotation(angle);
    UpdateRequirements();
    RunScript(initScript);
    // Filled in only after the init script, so a climate the script has chosen stays.
    if (climate.empty()) climate = SceneClimate();
    auto bar = std::make_unique<CSliderObject>("ProgressBar");
    bar->LoadFromFile(kProgressBarScreen);
    bar->SetId("ProgressBar");
    bar->SetScale({kProgressScale, kProgressScale, 1.0f});
    bar->SetLayer(kProgressLayer);
    bar->SetPositionF(0.0f, kProgressAbove, 0.0f);
    bar->SetVisible(false);
    // The plain pointer is taken before the move; from then on the bar belongs to the object's
    // children.
    progressBar = bar.get();
    AddChild(std::move(bar));
    LoadExtra(element);
}

void CBasePathObject::Save(pugi::xml_node& element) const
{
    element.append_attribute("take_script") = takeScript.c_str();
    element.append_attribute("begin_take_script") = beginTakeScript.c_str();
    element.append_attribute("init_script") = initScript.c_str();
    element.append_attribute("resource_id") = typeName.c_str();
    element.append_attribute("x") = FormatFloat(GetPosition().x).c_str();
    element.append_attribute("y") = FormatFloat(GetPosition().y).c_str();
    element.append_attribute("angle") = FormatFloat(GetRotation()).c_str();
    element.append_attribute("point") = std::to_string(point).c_str();
    element.append_attribute("sx") = FormatFloat(GetScale().x).c_str();
    element.append_attribute("sy") = FormatFloat(GetScale().y).c_str();
}

void CBasePathObject::UpdateRequirements()
{
    // Asks the virtual method rather than the typeName field, so a family can vary its keys. A
    // type "stone" reads "stone_need", "stone_give" and "stone_stock".
    const std::string type = GetTypeName();
    auto read = [&type](const char* suffix) {
        std::string text;
        if (Xal::HasEngine()) Xal::GetEngine().config.GetString(type + suffix, text);
        return ParseResourceList(text, type + suffix);
    };
    need = read("_need");
    if (!giveSupplied) give = read("_give");
    stock = read("_stock");
}

// Works before or after Load: the flag keeps every later UpdateRequirements from replacing the
// list.
void CBasePathObject::SupplyGiveList(ResourceList list)
{
    give = std::move(list);
    giveSupplied = true;
}

void CBasePathObject::SetNamedAction(const std::string& name, std::function<void()> action)
{
    namedActions[name] = std::move(action);
}

// An action set to an empty function counts as missing. The result tells only whether an action
// ran, not how it went.
bool CBasePathObject::RunAction(const std::string& name)
{
    const auto it = namedActions.find(name);
    if (it == namedActions.end() || !it->second) {
        Xal::Info("Object \"%s\" has no action \"%s\"", GetId().c_str(), name.c_str());
        return false;
    }
    // The action may replace itself; run a copy.
    const std::function<void()> action = it->second;
    action();
    return true;
}

void CBasePathObject::RunScript(const std::string& code)
{
    if (!code.empty() && Xal::HasEngine()) Xal::GetEngine().scripts.RunScript(this, code);
}

// The returned pointer does not own the image; the object's children do. An empty texture name
// gives an image without a picture.
Xal::CGraphicsObject* CBasePathObject::AddImage(const std::string& name, const std::string& texture)
{
    auto image = std::make_unique<Xal::CGraphicsObject>(name);
    image->SetHotSpot(Xal::HS_MID);
    image->SetAnchor(Xal::HS_MID);
    if (!texture.empty()) image->SetTexture(texture);
    Xal::CGraphicsObject* raw = image.get();
    AddChild(std::move(image));
    return raw;
}

void CBasePathObject::SetArtSize(float width, float height)
{
    SetSize({width, height, 0.0f});
    SetHotSpot(Xal::HS_MID);
}

// A scene whose climate is empty is treated like no scene at all.
std::string CBasePathObject::SceneClimate()
{
    const CSceneVelkar* scene = CSceneVelkar::Current();
    return scene && !scene->GetClimate().empty() ? scene->GetClimate() : "summer";
}

// A name the sound system does not know is skipped silently.
void CBasePathObject::PlaySound(const std::string& name)
{
    if (!name.empty() && Xal::HasEngine() && Xal::GetEngine().sound.Find(name)) Xal::GetEngine().sound.Play(name);
}

} // namespace velkar
