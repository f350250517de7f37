/*
 * Plans and plays the dotted preview of a route. PlanDots turns the route into spaced positions,
 * and Show gives each one a free pool entry and a fade sequence whose last step calls Free. Create
 * must fill the pool before Show can place anything. Entries still fading from an earlier preview
 * stay taken, so a new one may get fewer dots than planned.
 */
#include "Game/level/roads/PathMarkers.h"

#include "Engine/actions/AlphaActions.h"
#include "Engine/actions/CallbackActions.h"
#include "Engine/actions/ServiceActions.h"
#include "Engine/scene/GraphicsObject.h"
#include "Game/level/common/Sequence.h"

#include <algorithm>
#include <cmath>

namespace velkar {

namespace {

constexpr float kDotSize = 16.0f;
constexpr int kDotLayer = 768;
// A road this many steps long or longer (only a broken road file has one) offers this many
// candidates, spaced wider: the preview never walks a road unit by unit.
constexpr double kMaxCandidatesPerRoad = 1000.0;

float Distance(const Xal::Vector& a, const Xal::Vector& b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace

std::vector<CPathMarkers::SDot> CPathMarkers::PlanDots(const CRoadGraph& graph, const std::vector<int>& route,
                                                       int blockerPoint)
{
    std::vector<SDot> dots;
    // Starts far off so that the route's first candidate is not dropped as too close.
    Xal::Vector last{-10000.0f, -10000.0f, 0.0f};
    bool bad = false;
    for (size_t k = 1; k < route.size() && dots.size() < kPoolSize; ++k) {
        if (!graph.IsPoint(route[k - 1]) || !graph.IsPoint(route[k])) continue;
        // Never reset, so each later road is bad too; the road leading up to the obstacle stays
        // good.
        if (route[k - 1] == blockerPoint) bad = true;
        const Xal::Vector from = graph.Point(route[k - 1]).position;
        const Xal::Vector step = graph.Point(route[k]).position - from;
        const double candidates = std::hypot(double(step.x), double(step.y)) / kDotStep;
        // Written so that a length that is not a number gives one candidate.
        const int count = candidates >= 1.0 ? int(std::min(candidates, kMaxCandidatesPerRoad)) : 1;
        // The road's far end is left to the next road. A straight road of 100 units has candidates
        // at 0, 10, up to 90, and spacing above 26 keeps 0, 30, 60 and 90.
        for (int i = 0; i < count && dots.size() < kPoolSize; ++i) {
            // The first candidate skips the multiplication, since an infinite step times zero
            // would not be a number.
            const Xal::Vector at = i == 0 ? from : from + step * (float(i) / float(count));
            if (!std::isfinite(at.x) || !std::isfinite(at.y) || Distance(at, last) <= kMinSpacing) continue;
            dots.push_back({at, bad});
            last = at;
        }
    }
    return dots;
}

void CPathMarkers::Create(Xal::CBaseObject& sortable)
{
    for (SEntry& entry : pool) {
        auto* image = new Xal::CGraphicsObject("im");
        image->SetTexture(kGoodDot);
        image->SetSize({kDotSize, kDotSize, 0.0f});
        image->SetLayer(kDotLayer);
        image->SetVisible(false);
        sortable.AddChild(image);
        entry = {false, image};
    }
}

size_t CPathMarkers::Show(const CRoadGraph& graph, const std::vector<int>& route, int blockerPoint)
{
    size_t placed = 0;
    for (const SDot& dot : PlanDots(graph, route, blockerPoint)) {
        // An entry whose image has been removed is passed over, as its reference is empty.
        const auto free = std::find_if(pool.begin(), pool.end(), [](const SEntry& e) { return e.image && !e.inUse; });
        if (free == pool.end()) break;
        free->inUse = true;
        Xal::CGraphicsObject& image = *free->image;
        image.SetTexture(dot.bad ? kBadDot : kGoodDot);
        image.SetSize({kDotSize, kDotSize, 0.0f});
        image.SetPosition(dot.position);
        image.SetColor(Xal::Color(0, 255, 255, 255));
        image.SetVisible(true);
        auto* fade = new CSequence("DotFade");
        // The dots light up one after another along the route: the first waits 0, the hundredth 99
        // x 0.005 = 0.495.
        fade->Then<Xal::CSleepAction>(kDelayPerDot * float(placed))
            .Then<Xal::CAlphaToAction>(&image, kFadeSeconds, kDotAlpha, kFadeSeconds)
            .Then<Xal::CAlphaToAction>(&image, kFadeSeconds, 0.0f, kFadeSeconds)
            .Then<Xal::CCallbackAction>(&CPathMarkers::Free, static_cast<void*>(&*free), nullptr);
        image.AddChild(fade);
        ++placed;
    }
    return placed;
}

void CPathMarkers::Free(void* entry, void*)
{
    auto* e = static_cast<SEntry*>(entry);
    // The image may have gone in the meantime; the entry is given back either way.
    if (e->image) e->image->SetVisible(false);
    e->inUse = false;
}

size_t CPathMarkers::InUse() const
{
    return size_t(std::count_if(pool.begin(), pool.end(), [](const SEntry& e) { return e.inUse; }));
}

} // namespace velkar
