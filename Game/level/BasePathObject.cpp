/*
 * Fills a path object from its XML element: the shared attributes first, then the init script,
 * then the family's own part through LoadExtra. The script therefore finds position, layer and
 * rotation set, but nothing that LoadExtra reads.
 */
#include "Game/level/BasePathObject.h"

#include "Engine/core/Engine.h"
#include "Engine/core/XmlAttributes.h"

#include <cmath>
#include <pugixml.hpp>

namespace velkar {

void CBasePathObject::Load(const pugi::xml_node& element)
{
    using namespace Xal;
    point = Attr::Int(element, "point");
    SetPosition({Attr::Float(element, "x"), Attr::Float(element, "y"), 0.0f});
    if (Attr::Has(element, "sx")) SetScale({Attr::Float(element, "sx"), Attr::Float(element, "sy"), 1.0f});
    takeScript = Attr::String(element, "take_script");
    beginTakeScript = Attr::String(element, "begin_take_script");
    initScript = Attr::String(element, "init_script");
    if (Attr::Has(element, "id")) SetId(Attr::String(element, "id"));
    // Lower objects draw in front.
    SetLayer(int(GetPosition().y));
    // fmod keeps the sign, so negative angles are shifted into the range from 0 to 360: -450
    // becomes -90 and then 270, while 450 becomes 90.
    float angle = std::fmod(Attr::Float(element, "angle"), 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    SetRotation(angle);
    if (!initScript.empty() && HasEngine()) GetEngine().scripts.RunScript(this, initScript);
    LoadExtra(element);
}

} // namespace velkar
