// The goods a finished production cycle leaves on the road.
#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/MoveActions.h"
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/scene/GraphicsObject.h"
#include "Game/level/objects/PathObjectFactory.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/common/Sequence.h"
#include "Game/level/houses/BaseHouseObject.h"

#include <pugixml.hpp>

namespace velkar {

namespace {

// The curve bends this far from the road point.
const Xal::Vector kCurveBend{20.0f, -50.0f, 0.0f};

} // namespace

// Creates the goods, loads them as if they came from a level file and hands them to the scene.
// They start at the house, fade in and travel along a curve to its road point.
void CBaseHouseObject::PlaceProduct(const std::string& type)
{
    std::unique_ptr<CBasePathObject> made = CPathObjectFactory::Instance().Create(type);
    if (!made) {
        Xal::Info("House \"%s\": product \"%s\" is no known object; no product", GetId().c_str(), type.c_str());
        // An unknown type costs the house this cycle, and the count starts again from zero.
        productionTimer = 0.0f;
        return;
    }
    CSceneVelkar* scene = CSceneVelkar::Current();
    const Xal::Vector at = GetPosition();
    // Without a scene or a valid road point the curve ends at the house itself.
    Xal::Vector road = at;
    if (scene && scene->Roads().graph.IsPoint(point)) road = scene->Roads().graph.Point(point).position;

    // Load reads its values from an XML element, so one is built in memory. The document owns it
    // and must live until Load returns.
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("object");
    element.append_attribute("point") = point;
    element.append_attribute("x") = at.x;
    element.append_attribute("y") = at.y;
    made->SetId(type);
    made->SetResourceId(type);
    made->SetEconomy(&Economy());
    made->SupplyGiveList(give);
    made->SetClimate(climate);
    made->Load(element);
    if (!productArt.empty())
        if (auto* art = dynamic_cast<Xal::CGraphicsObject*>(made->GetChild("Image", false))) art->SetTexture(productArt);
    // The call is virtual: in a tax house it also turns the thief back.
    made->SetNamedAction("take_action", [this] { RestartProduction(); });
    // The plain pointer is kept because made is empty after release() below, when the parent owns
    // the goods.
    product = made.get();

    Xal::CBaseObject* parent = scene && scene->GetSortable() ? scene->GetSortable() : GetParent();
    if (!parent) parent = this; // a house on its own keeps its goods
    {
        made->SetLayer(GetLayer() + kProductLayerAbove);
        auto* arrival = new CSequence("ProductArrival");
        arrival->Then<Xal::CShowAction>(product, kProductSeconds, 0.0f)
            .Then<Xal::CMoveToBezierAction>(product, kProductSeconds, road, road + kCurveBend, kProductSeconds);
        const Xal::Color color = made->GetOwnColor();
        // Alpha starts at 0 so that the show action can fade the goods in.
        made->SetColor(Xal::Color(0, color.R(), color.G(), color.B()));
        made->AddChild(arrival);
        parent->AddChild(made.release());
    }
    if (scene) scene->AddRoadObject(*product);
    PlaySound(productSound);
    ShowFigure(true);
}

} // namespace velkar
