#include "Game/level/roads/RoadFileReader.h"

#include "Engine/core/Log.h"
#include "Engine/core/XmlAttributes.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <pugixml.hpp>
#include <set>

namespace velkar {

namespace {

// Road points lie on the level's picture, a few screens at most: a coordinate beyond this is
// a typo or a hostile file, and would send workers (and their picture names) out of range.
constexpr float kMaxCoordinate = 100000.0f;

// A number attribute; missing reads 0. Text that starts with no number, or a value that is
// not finite or out of range, reads 0 and is reported with the point.
float Coordinate(const pugi::xml_node& point, const char* name, const std::string& fileName, size_t index)
{
    const char* text = point.attribute(name).value();
    if (!*text) return 0.0f;
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    if (end == text) {
        Xal::Info("%s: point %zu: %s=\"%s\" is not a number; 0 is used", fileName.c_str(), index, name, text);
        return 0.0f;
    }
    if (!std::isfinite(value) || std::fabs(value) > kMaxCoordinate) {
        Xal::Info("%s: point %zu: %s=\"%s\" is not a coordinate between -%g and %g; 0 is used", fileName.c_str(),
                  index, name, text, double(kMaxCoordinate), double(kMaxCoordinate));
        return 0.0f;
    }
    return value;
}

// A pair's end as written, when it is a whole decimal number.
bool ReadEnd(const pugi::xml_node& pair, const char* name, int& point)
{
    const char* text = pair.attribute(name).value();
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || end == text || *end || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max())
        return false;
    point = int(value);
    return true;
}

// The "id" as written, when it is a decimal number.
bool ReadId(const pugi::xml_node& point, long& id)
{
    const char* text = point.attribute("id").value();
    char* end = nullptr;
    id = std::strtol(text, &end, 10);
    return *text && end != text;
}

void ReadPoints(const pugi::xml_node& list, const std::string& fileName, CRoadGraph& graph,
                const std::function<void(GamePoint&)>& pointLoaded)
{
    size_t count = 0;
    for (pugi::xml_node node = list.child("point"); node; node = node.next_sibling("point")) ++count;
    graph.ResizePoints(count);
    std::set<long> seen;
    size_t index = 0;
    for (pugi::xml_node node = list.child("point"); node; node = node.next_sibling("point"), ++index) {
        long id = 0;
        if (!ReadId(node, id))
            Xal::Info("%s: point %zu: id \"%s\" is not a number; it is read as point %zu", fileName.c_str(), index,
                      node.attribute("id").value(), index);
        else if (!seen.insert(id).second)
            Xal::Info("%s: point %zu: id %ld appears twice; it is read as point %zu", fileName.c_str(), index, id, index);
        else if (id != long(index))
            Xal::Info("%s: point %zu: id %ld does not match its place in the list; it is read as point %zu",
                      fileName.c_str(), index, id, index);
        GamePoint& point = graph.Point(int(index));
        point.position = {Coordinate(node, "x", fileName, index), Coordinate(node, "y", fileName, index), 0.0f};
        point.stepScript = Xal::Attr::String(node, "script_step");
        point.initScript = Xal::Attr::String(node, "script_init");
        if (pointLoaded) pointLoaded(point);
    }
}

void ReadPairs(const pugi::xml_node& list, const std::string& fileName, CRoadGraph& graph)
{
    size_t index = 0;
    for (pugi::xml_node node = list.child("pair"); node; node = node.next_sibling("pair"), ++index) {
        int p1 = -1, p2 = -1;
        if (!ReadEnd(node, "p1", p1) || !ReadEnd(node, "p2", p2))
            Xal::Info("%s: pair %zu: p1=\"%s\" p2=\"%s\" do not both name a point by number; pair skipped",
                      fileName.c_str(), index, node.attribute("p1").value(), node.attribute("p2").value());
        else if (!graph.IsPoint(p1) || !graph.IsPoint(p2))
            Xal::Info("%s: pair %zu joins points %d and %d, but there are %zu points; pair skipped", fileName.c_str(),
                      index, p1, p2, graph.PointCount());
        else if (p1 == p2)
            Xal::Info("%s: pair %zu joins point %d to itself; pair skipped", fileName.c_str(), index, p1);
        else
            graph.AddPair(p1, p2);
    }
}

} // namespace

void ReadRoadGraph(const pugi::xml_node& document, const std::string& fileName, CRoadGraph& graph,
                   const std::function<void(GamePoint&)>& pointLoaded)
{
    graph.Clear();
    ReadPoints(document.child("points"), fileName, graph, pointLoaded);
    ReadPairs(document.child("pairs"), fileName, graph);
}

} // namespace velkar
