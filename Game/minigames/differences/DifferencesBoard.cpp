/*
 * Reads a differences board and answers where presses hit, without drawing anything. Read fills
 * the differences and marks, then checks the outlines with the same inside test that Hits uses for
 * a press. Faults in the data are logged and mostly tolerated: Read fails only when there is no
 * difference at all, while an outline that may not be found merely clears the winnable flag.
 * Coordinates have their origin in the middle of the picture, which is what lets Hits mirror a
 * press by changing the sign of x.
 */
#include "Game/minigames/differences/DifferencesBoard.h"

#include "Engine/core/Log.h"
#include "Engine/core/XmlAttributes.h"
#include "Game/minigames/frame/BoardXml.h"

#include <cmath>
#include <pugixml.hpp>

namespace differences {

namespace {

// Boards come from data: ours have 7 to 10 differences of up to 8 corners.
constexpr size_t kMaxDifferences = 32;
constexpr size_t kMaxCorners = 64;
// Half the picture's size, as the origin is in the middle: x runs from -512 to 512 and y from -384
// to 384, edges included.
constexpr float kHalfWidth = 512.0f, kHalfHeight = 384.0f;

bool OnPicture(const Xal::Vector& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= kHalfWidth && std::fabs(p.y) <= kHalfHeight;
}

Xal::Vector Centre(const velkar::Polygon& outline)
{
    Xal::Vector sum;
    for (const Xal::Vector& p : outline) sum = sum + p;
    // The average of the corners, not of the area; the empty case avoids a division by zero. For a
    // bent outline this point can lie outside.
    return outline.empty() ? sum : sum * (1.0f / float(outline.size()));
}

// Whether a corner or the centre of one outline lies in the other: enough for the small
// convex outlines boards use.
bool Overlap(const velkar::Polygon& a, const velkar::Polygon& b)
{
    const auto anyIn = [](const velkar::Polygon& from, const velkar::Polygon& into) {
        for (const Xal::Vector& p : from)
            if (velkar::IsInside(into, p.x, p.y)) return true;
        const Xal::Vector c = Centre(from);
        return velkar::IsInside(into, c.x, c.y);
    };
    // Both directions are needed: when a small outline lies within a large one, the large one's
    // corners are all outside the small one.
    return anyIn(a, b) || anyIn(b, a);
}

Xal::Vector ReadPoint(const pugi::xml_node& node)
{
    return velkar::BoardToWindow(Xal::Attr::Float(node, "x"), Xal::Attr::Float(node, "y"));
}

} // namespace

bool CDifferencesBoard::Read(const pugi::xml_node& root, const std::string& file)
{
    // Emptied first, so reading another board into the same object does not add to the old one.
    differences.clear();
    marks.clear();
    background = Xal::Attr::String(root, "background", kBackground);
    const bool tooMany = velkar::ForEachBoardEntry(root.child("otherness"), "object", kMaxDifferences, [&](const pugi::xml_node& object) {
        SDifference difference;
        difference.at = ReadPoint(object);
        difference.path = Xal::Attr::String(object, "path");
        // The number this difference is about to get, counted from 0; the messages further down
        // use the same numbering.
        const size_t index = differences.size();
        if (velkar::ForEachBoardEntry(object, "point", kMaxCorners, [&](const pugi::xml_node& point) { difference.outline.push_back(ReadPoint(point)); }))
            Xal::Info("Differences board %s: difference %zu has more than %zu corners; the rest are left out", file.c_str(), index, kMaxCorners);
        differences.push_back(std::move(difference));
    });
    if (tooMany) Xal::Info("Differences board %s has more than %zu differences; the rest are left out", file.c_str(), kMaxDifferences);
    // Without differences the rest is skipped, so marks and mark path are not read.
    if (differences.empty()) {
        Xal::Info("Differences board %s has no differences", file.c_str());
        return false;
    }
    const pugi::xml_node labels = root.child("labels");
    markPath = Xal::Attr::String(labels, "path");
    // Marks share the limit of the differences, so a full board of 32 can still have one for each.
    velkar::ForEachBoardEntry(labels, "object", kMaxDifferences, [&](const pugi::xml_node& mark) { marks.push_back(ReadPoint(mark)); });
    if (marks.size() < differences.size())
        Xal::Info("Differences board %s has %zu marks for %zu differences; the last finds light none", file.c_str(), marks.size(),
                  differences.size());
    // Assumed until an outline below proves otherwise. Too few marks, a place off the picture or
    // an overlap are reported but do not change it.
    winnable = true;
    for (size_t d = 0; d < differences.size(); ++d) {
        const velkar::Polygon& outline = differences[d].outline;
        bool inside = OnPicture(differences[d].at);
        for (const Xal::Vector& p : outline) inside = inside && OnPicture(p);
        // Fewer than three corners enclose no area. The next test relies on PressPoint falling
        // back to the centre: if no point inside was found, that centre fails here.
        if (outline.size() < 3) {
            Xal::Info("Differences board %s: difference %zu has an outline of %zu corners and cannot be found", file.c_str(), d,
                      outline.size());
            winnable = false;
        } else if (!velkar::IsInside(outline, PressPoint(d).x, PressPoint(d).y)) {
            Xal::Info("Differences board %s: the outline of difference %zu is no simple shape and may not be found", file.c_str(), d);
            winnable = false;
        }
        if (!inside) Xal::Info("Differences board %s: difference %zu lies outside the picture", file.c_str(), d);
        // Comparing with earlier differences only takes each pair once: number 2 is tested against
        // 0 and 1.
        for (size_t e = 0; e < d; ++e)
            if (Overlap(outline, differences[e].outline))
                Xal::Info("Differences board %s: differences %zu and %zu overlap; one press finds both", file.c_str(), e, d);
    }
    return true;
}

// The index must be below the number of differences; it is not checked. An outline around (100,
// 50) is hit by a press at (100, 50) and also at (-100, 50).
bool CDifferencesBoard::Hits(size_t d, const Xal::Vector& m) const
{
    const velkar::Polygon& outline = differences[d].outline;
    return velkar::IsInside(outline, m.x, m.y) || velkar::IsInside(outline, -m.x, m.y);
}

// Tries the centre first, then the middle of each triangle made by three neighbouring corners, and
// takes the first point inside. The L with corners (0,0), (4,0), (4,1), (1,1), (1,4), (0,4) has
// its centre at about (1.67, 1.67), outside the shape; its first triangle gives (2.67, 0.33),
// which is inside.
Xal::Vector CDifferencesBoard::PressPoint(size_t d) const
{
    const velkar::Polygon& outline = differences[d].outline;
    const Xal::Vector centre = Centre(outline);
    if (outline.size() < 3 || velkar::IsInside(outline, centre.x, centre.y)) return centre;
    // A bent outline: the middle of a corner's inner side.
    for (size_t i = 0; i < outline.size(); ++i) {
        const Xal::Vector& a = outline[i];
        // The remainder wraps past the last corner: with five corners, i = 4 uses corners 4, 0 and
        // 1.
        const Xal::Vector& b = outline[(i + 2) % outline.size()];
        const Xal::Vector& c = outline[(i + 1) % outline.size()];
        const Xal::Vector p = (a + b + c) * (1.0f / 3.0f);
        if (velkar::IsInside(outline, p.x, p.y)) return p;
    }
    // No point was found; Read notices this by testing the result again.
    return centre;
}

} // namespace differences
