/*
 * Edits a graph of points joined by pairs, with objects that stand on a point and may also name a
 * pair. Points, pairs and objects refer to each other by vector index, so additions go to the end
 * and leave existing indices alone, while RemovePoint has to renumber what follows. PointAt and
 * NearestPair turn a position into an index, and AttachAt turns a place on a pair into a point.
 * Removed objects are handed back to the caller.
 */
#include "Game/editor/EditorLevel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velkar {

namespace {

// Measured in the plane; z is ignored.
float Distance(Xal::Vector a, Xal::Vector b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace

const std::string& CEditorLevel::SObject::Attribute(const std::string& name) const
{
    // Static so that the returned reference outlives the call. A missing attribute and an empty
    // one look the same to the caller.
    static const std::string none;
    for (const auto& [key, value] : attributes)
        if (key == name) return value;
    return none;
}

// Overwrites in place, so a name is not added twice and the attributes keep their order.
void CEditorLevel::SObject::SetAttribute(const std::string& name, const std::string& value)
{
    for (auto& [key, old] : attributes)
        if (key == name) {
            old = value;
            return;
        }
    attributes.emplace_back(name, value);
}

int CEditorLevel::AddPoint(Xal::Vector position)
{
    points.push_back({{position.x, position.y, 0.0f}, {}, {}});
    return int(points.size()) - 1;
}

bool CEditorLevel::AddPair(int p1, int p2, int type)
{
    if (!IsPoint(p1) || !IsPoint(p2) || p1 == p2) return false;
    // Direction does not matter: an existing pair 2-5 also rules out 5-2.
    for (const SPair& pair : pairs)
        if (pair.Touches(p1) && pair.Touches(p2)) return false;
    pairs.push_back({p1, p2, type});
    return true;
}

// Removes the point with its pairs and the objects on either, then closes the gaps in the
// numbering. With pairs 0-1, 1-2 and 3-4, removing point 2 gives the map 0, -1, 1, and the last
// pair becomes 2-3 at index 1. An object on point 4 and pair 2 moves to point 3 and pair 1.
std::vector<CEditorLevel::SObject> CEditorLevel::RemovePoint(int index)
{
    std::vector<SObject> removed;
    if (!IsPoint(index)) return removed;
    // Old pair index -> new one, -1 for a removed pair.
    std::vector<int> pairMap(pairs.size(), -1);
    std::vector<SPair> kept;
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i].Touches(index)) continue;
        pairMap[i] = int(kept.size());
        kept.push_back(pairs[i]);
    }
    // Kept pairs do not touch the removed point, so no two different ends fall together here.
    auto shift = [index](int point) { return point > index ? point - 1 : point; };
    for (SPair& pair : kept) {
        pair.p1 = shift(pair.p1);
        pair.p2 = shift(pair.p2);
    }
    pairs = std::move(kept);
    std::vector<SObject> still;
    for (SObject& object : objects) {
        const bool onRemovedPair = object.pair >= 0 && size_t(object.pair) < pairMap.size() && pairMap[size_t(object.pair)] < 0;
        if (object.point == index || onRemovedPair) {
            // Moved out before the renumbering below, so returned objects still carry their old
            // point and pair indices.
            removed.push_back(std::move(object));
            continue;
        }
        object.point = shift(object.point);
        // A pair index beyond the list does not remove the object; the object just loses its pair.
        if (object.pair >= 0) object.pair = size_t(object.pair) < pairMap.size() ? pairMap[size_t(object.pair)] : -1;
        still.push_back(std::move(object));
    }
    objects = std::move(still);
    points.erase(points.begin() + index);
    return removed;
}

std::vector<CEditorLevel::SObject> CEditorLevel::Clear()
{
    std::vector<SObject> removed = std::move(objects);
    // A moved-from vector is only promised to be valid, not empty.
    objects.clear();
    points.clear();
    pairs.clear();
    return removed;
}

int CEditorLevel::PointAt(Xal::Vector position, float radius) const
{
    int best = -1;
    float bestDistance = radius;
    for (size_t i = 0; i < points.size(); ++i) {
        const float distance = Distance(points[i].position, position);
        // A point exactly at radius still counts, and of equally near points the last one wins.
        if (distance <= bestDistance) {
            best = int(i);
            bestDistance = distance;
        }
    }
    return best;
}

CEditorLevel::SOnPair CEditorLevel::NearestPair(Xal::Vector position) const
{
    SOnPair best;
    best.distance = std::numeric_limits<float>::max();
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Xal::Vector a = points[size_t(pairs[i].p1)].position;
        const Xal::Vector b = points[size_t(pairs[i].p2)].position;
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length2 = dx * dx + dy * dy;
        // Projects the position onto the pair's line; the clamp below keeps the result between the
        // two ends. From (0,0) to (10,0), the position (3,4) gives 30 / 100 = 0.3, the place (3,0)
        // and distance 4. A pair of zero length uses its first end, which avoids dividing by zero.
        float f = length2 > 0.0f ? ((position.x - a.x) * dx + (position.y - a.y) * dy) / length2 : 0.0f;
        f = std::clamp(f, 0.0f, 1.0f);
        const Xal::Vector on{a.x + dx * f, a.y + dy * f, 0.0f};
        const float distance = Distance(on, position);
        if (distance < best.distance) best = {int(i), f, on, distance};
    }
    return best;
}

// Finds or makes the point at fraction f of a pair. At or beyond an end the existing end point is
// returned; in between the pair is split, so 0.25 from (0,0) to (8,0) adds a point at (2,0). A bad
// pair index or a non-finite f gives -1 for both results.
int CEditorLevel::AttachAt(int pair, float f, int& standingPair)
{
    standingPair = -1;
    if (pair < 0 || size_t(pair) >= pairs.size() || !std::isfinite(f)) return -1;
    // A copy, because the entry is overwritten below while its old second end is still needed.
    const SPair whole = pairs[size_t(pair)];
    standingPair = pair;
    if (f <= 0.0f) return whole.p1;
    if (f >= 1.0f) return whole.p2;
    const Xal::Vector a = points[size_t(whole.p1)].position;
    const Xal::Vector b = points[size_t(whole.p2)].position;
    const int middle = AddPoint({a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, 0.0f});
    // The first half keeps the pair's index and the second goes to the end, so the other pairs
    // keep their numbers.
    pairs[size_t(pair)] = {whole.p1, middle, whole.type};
    pairs.push_back({middle, whole.p2, whole.type});
    return middle;
}

void CEditorLevel::MovePoint(int index, Xal::Vector position)
{
    if (!IsPoint(index)) return;
    points[size_t(index)].position = {position.x, position.y, 0.0f};
}

std::vector<size_t> CEditorLevel::ObjectsOn(int point) const
{
    std::vector<size_t> found;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i].point == point) found.push_back(i);
    return found;
}

// The index must be below the number of objects. Later objects move down by one, so to remove
// several found by ObjectsOn, start with the highest index.
CEditorLevel::SObject CEditorLevel::RemoveObject(size_t index)
{
    SObject removed = std::move(objects[index]);
    objects.erase(objects.begin() + long(index));
    return removed;
}

} // namespace velkar
