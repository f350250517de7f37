// Building objects from screen files.
#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/scene/AssetPath.h"
#include "Engine/scene/BaseObject.h"
#include "Engine/scene/LoadBudget.h"
#include "Engine/core/XmlAttributes.h"

#include <pugixml.hpp>

namespace Xal {

namespace {

// Builds a tree of objects from a screen file. LoadFromXML works in two modes: without a target it
// applies an element's attributes to this object, and with one it walks sibling elements and adds
// a new object for each "object" element. The two modes call each other, so children are built
// depth first. Thread-local counters shared by nested loads bound depth and object count.
constexpr float kDegreesToRadians = 3.1415927f / 180.0f;

// Screen files come from outside: objects nested deeper than this are not built, so that
// no file can exhaust the stack. Real screens nest a handful of levels.
constexpr int kMaxObjectDepth = 64;

// Depth of the object being built on this thread (a screen can load others into its
// objects), and whether the current load already reported the bound.
thread_local int t_objectDepth = 0;
thread_local bool t_depthReported = false;
// Loads open on this thread, and objects the outermost one built.
thread_local int t_loadsOpen = 0;
thread_local int t_objectsBuilt = 0;
thread_local bool t_budgetReported = false;

// Ties the depth count to a scope, so every exit lowers it again; a copy would lower it twice for
// one raise.
struct SDepthStep {
    SDepthStep() { ++t_objectDepth; }
    ~SDepthStep() { --t_objectDepth; }
    SDepthStep(const SDepthStep&) = delete;
    SDepthStep& operator=(const SDepthStep&) = delete;
};

} // namespace

CLoadScope::CLoadScope()
{
    // Only the outermost scope resets the counters, so screens loaded from within a load draw on
    // the same budget.
    if (t_loadsOpen++ > 0) return;
    t_objectsBuilt = 0;
    t_budgetReported = false;
    t_depthReported = false;
}

CLoadScope::~CLoadScope() { --t_loadsOpen; }

void CountBuiltObject()
{
    if (t_loadsOpen > 0) ++t_objectsBuilt;
}

bool WithinLoadBudget(const std::string& where)
{
    if (t_objectsBuilt < kMaxObjectsPerLoad) return true;
    if (!t_budgetReported)
        Info("A load builds %d objects at most; the rest is not loaded (from %s on)", kMaxObjectsPerLoad, where.c_str());
    t_budgetReported = true;
    return false;
}

void CBaseObject::LoadFromFile(const std::string& path)
{
    // Kept in a local for the whole load, because pugixml nodes only point into their document.
    CXmlDocumentHandle document(LocalizedPath(path));
    if (document.Document()) LoadFromXML(document.Document()->document_element(), nullptr);
}

void CBaseObject::LoadFromXML(const pugi::xml_node& element, CBaseObject* childTarget)
{
    if (!element) return;
    const CLoadScope load;
    if (childTarget) {
        for (pugi::xml_node node = element; node; node = node.next_sibling()) {
            if (std::string_view(node.name()) != "object") continue;
            // The outermost object loads at depth 0, so 64 levels can be built beneath it; the
            // remaining siblings are at the same depth and are dropped too.
            if (t_objectDepth >= kMaxObjectDepth) {
                if (!t_depthReported)
                    Info("Objects nested deeper than %d levels are not loaded (under %s)", kMaxObjectDepth,
                         childTarget->name.c_str());
                t_depthReported = true;
                return;
            }
            if (!WithinLoadBudget(childTarget->name)) return;
            const std::string type = node.attribute("type").as_string();
            std::unique_ptr<CBaseObject> child = HasEngine() ? GetEngine().guiCreators.CreateObject(type) : nullptr;
            // An unknown type loses its whole subtree, but its siblings are still built.
            if (!child) {
                Info("Type is not registered! '%s'", type.c_str());
                continue;
            }
            {
                const SDepthStep deeper;
                child->LoadFromXML(node, nullptr);
            }
            // Attached only once fully loaded, so the child's own load, OnLoaded included, runs
            // before this parent adopts it.
            childTarget->AddChild(std::move(child));
        }
        return;
    }

    if (Attr::Has(element, "id")) name = element.attribute("id").value();
    const Vector position{Attr::Float(element, "x"), Attr::Float(element, "y"), Attr::Float(element, "z")};
    const Vector newSize{Attr::Float(element, "width"), Attr::Float(element, "height"), 0.0f};
    const int newLayer = Attr::Int(element, "layer");
    const float angle = Attr::Float(element, "angle");
    const Vector scale{Attr::Float(element, "sx", 1.0f), Attr::Float(element, "sy", 1.0f),
                       Attr::Float(element, "sz", 1.0f)};
    Color newColor;
    if (Attr::Has(element, "color")) Attr::ParseColor(element.attribute("color").value(), newColor);
    if (Attr::Has(element, "hide")) visible = !Attr::Bool(element, "hide");
    const bool isClickable = Attr::Bool(element, "clickable");

    transform.position = position;
    clickable = isClickable;
    requestedTransform = transform;
    if (!parent) OnPositionChanged();
    Reanchor();

    size = newSize;
    transform.hotSpotOffset = HotSpotPivot(hotSpot, size, customHotSpot);
    UpdateWorldTransform();
    OnSizeChanged();
    Reanchor();

    transform.scale = scale;
    OnScaleChanged();
    UpdateWorldTransform();

    rotationDegrees = angle;
    // Shifts by one turn: 450 becomes 90, and -90 becomes 270, about 4.712 radians.
    if (rotationDegrees >= 360.0f) rotationDegrees -= 360.0f;
    else if (rotationDegrees < 0.0f) rotationDegrees += 360.0f;
    transform.rotation = rotationDegrees * kDegreesToRadians;
    OnRotationChanged();
    UpdateWorldTransform();

    SetColor(newColor, true);
    SetLayer(newLayer);

    hotSpot = ParseHotSpot(element.attribute("hot_spot").as_string());
    customHotSpot = Vector();
    // The pivot depends on both size and hot spot, so it is computed again now that the hot spot
    // is read.
    transform.hotSpotOffset = HotSpotPivot(hotSpot, size, customHotSpot);
    UpdateWorldTransform();
    OnHotSpotChanged();

    anchor = ParseHotSpot(element.attribute("anchor").as_string());
    Reanchor();

    // Runs after the common attributes, so a class can override them: a window hides itself here
    // whatever "hide" said.
    LoadAttributes(element);

    // Read after LoadAttributes, so an explicit value beats the class's default; without the
    // attribute that default stays.
    if (Attr::Has(element, "disable")) {
        disabled = Attr::Bool(element, "disable");
        OnDisabledChanged();
    }

    LoadFromXML(element.first_child(), this);
    // The children already exist here, so an override can look them up.
    OnLoaded();
    SortChildren();
}

} // namespace Xal
