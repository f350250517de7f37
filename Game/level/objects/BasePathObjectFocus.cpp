// The mouse over a road object: markers and the description panel.
#include "Engine/core/Engine.h"
#include "Engine/scene/GraphicsObject.h"
#include "Game/level/objects/BasePathObject.h"
#include "Game/level/objects/LevelEconomy.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/objects/DescriptionManager.h"

namespace velkar {

namespace {

// One pointer shared by all road objects. The destructor and Unfocus clear it when it points to
// the object concerned, so it does not outlive its target.
CBasePathObject* g_focused = nullptr;

CObjectDescriptionManager* FindPanel()
{
    CSceneVelkar* scene = CSceneVelkar::Current();
    return scene ? dynamic_cast<CObjectDescriptionManager*>(scene->GetChild("DescriptionManager", true)) : nullptr;
}

std::u16string Text(const std::string& key)
{
    return Xal::HasEngine() ? Xal::GetEngine().localization.GetText(key) : std::u16string(key.begin(), key.end());
}

} // namespace

// Tween callbacks may hold this object, so the tracked ones are cancelled before it goes.
CBasePathObject::~CBasePathObject()
{
    if (g_focused == this) g_focused = nullptr;
    if (Xal::HasEngine())
        for (int& id : tweens) Xal::GetEngine().tweens.Cancel(id);
}

CObjectDescriptionManager* CBasePathObject::DescriptionPanel() { return FindPanel(); }

CBasePathObject* CBasePathObject::Focused() { return g_focused; }

// Null hides all three markers. Before Load the array holds null pointers, hence the check.
void CBasePathObject::ShowMarkers(const char* which)
{
    for (Xal::CGraphicsObject* marker : markers)
        if (marker) marker->SetVisible(which && marker->GetId() == which);
}

std::string CBasePathObject::VisibleMarker() const
{
    for (const Xal::CGraphicsObject* marker : markers)
        if (marker && marker->IsVisible()) return marker->GetId();
    return {};
}

void CBasePathObject::Focus()
{
    CSceneVelkar* scene = CSceneVelkar::Current();
    if (taken || (scene && (scene->IsPaused() || scene->IsLevelFinished()))) return;
    focused = true;
    g_focused = this;
    bool blocked = false;
    if (scene && scene->GetMainHouse()) {
        const int home = scene->GetMainHouse()->GetPoint();
        // An object on the home point needs no path, so the search is skipped there. Elsewhere an
        // empty path means that workers cannot reach it.
        blocked = home != point && scene->FindPath(home, point).empty();
    }
    // Being out of reach outranks the cost: the need list is tested only when a path exists, and
    // in check-only mode, so hovering pays nothing.
    if (blocked) ShowMarkers("SelectionDisabled");
    else ShowMarkers(CheckRequirements(nullptr, true) ? "Selection" : "SelectionCondition");
    Describe();
}

void CBasePathObject::Describe()
{
    CObjectDescriptionManager* panel = DescriptionPanel();
    if (!panel) return;
    panel->ClearRows();
    panel->SetTitle(Text(GetTypeName()));
    int row = 0;
    if (!infoString.empty()) panel->SetRowCaption(row++, CObjectDescriptionManager::kFreeText, infoString);
    AddDescriptionLines(row);
    if (DescribesLists()) {
        const std::pair<int, const ResourceList*> lists[] = {{CObjectDescriptionManager::kGives, &give},
                                                             {CObjectDescriptionManager::kNeed, &need},
                                                             {CObjectDescriptionManager::kStock, &stock}};
        for (const auto& [caption, list] : lists) {
            // An empty list uses up no row, so the lists that follow close the gap.
            if (list->empty() || row >= CObjectDescriptionManager::kRowCount) continue;
            panel->SetRowCaption(row, caption, {});
            for (const SResourceCount& entry : *list) panel->AddCell(row, false, entry.kind, entry.count, entry.name);
            ++row;
        }
    }
    panel->LayoutPanel();
    const Xal::Vector at = GetPosition();
    const float halfWidth = GetSize().x * GetScale().x * 0.5f;
    const bool ordinary = category == Ordinary;
    Xal::Vector spot{at.x, at.y - halfWidth - (ordinary ? 50.0f : 0.0f), 0.0f};
    // Too near the top, the panel flips below the object. An ordinary object 100 wide at y = -120
    // gives -120 - 50 - 50 = -220, so the spot becomes -120 + 50 + 50 + 45 = 25.
    if (spot.y <= -200.0f) spot.y = at.y + halfWidth + 50.0f + (ordinary ? 45.0f : 0.0f);
    panel->PlaceAt(spot);
}

void CBasePathObject::Unfocus()
{
    // Without this check, an object that has no focus would hide the panel of the one that has.
    if (!focused) return;
    focused = false;
    if (g_focused == this) g_focused = nullptr;
    ShowMarkers(nullptr);
    if (CObjectDescriptionManager* panel = DescriptionPanel()) panel->HidePanel(false);
}

void CBasePathObject::DropFocus()
{
    if (focused || g_focused == this) {
        // Set so that Unfocus does not return early when only g_focused still points here.
        focused = true;
        Unfocus();
    }
}

} // namespace velkar
