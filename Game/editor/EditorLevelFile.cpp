/*
 * Turns a road file's XML into the editor's level and back, and tells whether a level may be
 * written. Reading goes through the game's own road graph for points and pairs, then takes pair
 * types and object attributes straight from the XML, since the graph does not carry them. Writing
 * numbers points and pairs by their list position, which is what pair ends and object points refer
 * to. The check is separate from the writer, which tests nothing itself, so a caller runs it
 * before writing.
 */
#include "Game/editor/EditorLevelFile.h"

#include "Engine/core/Log.h"
#include "Engine/core/XmlAttributes.h"
#include "Game/level/roads/RoadFileReader.h"

#include <cstdio>
#include <pugixml.hpp>
#include <sstream>

namespace velkar {

namespace {

// Keeps six significant digits and drops trailing zeros: 100 gives "100", 0.5 gives "0.5" and
// 123.456789 gives "123.457".
std::string Float(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

// Attributes the writer puts itself; the object's own copies are left out.
bool WrittenByLevel(const std::string& name) { return name == "id" || name == "ox" || name == "oy" || name == "point"; }

} // namespace

// Replaces whatever level held. Points come first, because adding a pair and checking an object's
// point both need the finished point list.
void ReadEditorLevel(const pugi::xml_node& document, const std::string& fileName, CEditorLevel& level)
{
    // The removed objects are dropped here without destroying their views, so a caller that shows
    // views destroys them before calling.
    level.Clear();
    // pugixml returns empty handles for absent nodes, so a file without "config" gives an empty
    // startup script.
    level.StartupScript() = document.child("config").attribute("startup").value();
    CRoadGraph graph;
    ReadRoadGraph(document, fileName, graph, {});
    for (const GamePoint& point : graph.Points()) {
        // Points are added in graph order, so the indices in the graph's pairs fit the level's
        // list as well.
        const int index = level.AddPoint(point.position);
        level.Point(index).stepScript = point.stepScript;
        level.Point(index).initScript = point.initScript;
    }
    // The game keeps no pair types; the editor writes back each pair's own.
    struct SWritten {
        int p1, p2, type;
        bool used;
    };
    // Types are matched by end points and not by position, because pairs left out by the reader
    // would shift every later index.
    std::vector<SWritten> written;
    for (const pugi::xml_node& element : document.child("pairs").children("pair"))
        written.push_back({Xal::Attr::ToInt(element.attribute("p1").value()), Xal::Attr::ToInt(element.attribute("p2").value()),
                           Xal::Attr::ToInt(element.attribute("type").value()), false});
    // Takes the first unused entry with the same ends in the same order, 0 when none fits. With
    // entries (0,1,type 2) and (0,1,type 5), the first graph pair 0-1 gets 2 and the next gets 5.
    auto typeOf = [&written](const SRoadPair& pair) {
        for (SWritten& entry : written)
            if (!entry.used && entry.p1 == pair.p1 && entry.p2 == pair.p2) {
                entry.used = true;
                return entry.type;
            }
        return 0;
    };
    for (const SRoadPair& pair : graph.Pairs())
        if (!level.AddPair(pair.p1, pair.p2, typeOf(pair)))
            Xal::Info("%s: points %d and %d are joined twice; the second pair is left out", fileName.c_str(), pair.p1,
                      pair.p2);
    for (const pugi::xml_node& element : document.child("objects").children("object")) {
        CEditorLevel::SObject object;
        // All attributes are copied, including those also held in fields below; the writer later
        // takes the position and point from the fields.
        for (const pugi::xml_attribute& attribute : element.attributes())
            object.attributes.emplace_back(attribute.name(), attribute.value());
        object.point = Xal::Attr::ToInt(element.attribute("point").value());
        float value = 0.0f;
        // The offset changes only when the text reads as a number; otherwise it keeps its default.
        if (Xal::Attr::ReadFloat(element.attribute("ox").value(), value)) object.offset.x = value;
        if (Xal::Attr::ReadFloat(element.attribute("oy").value(), value)) object.offset.y = value;
        // An object on a nonexistent point is reported but still added, so it stays in the level,
        // and WhyNotSavable refuses the save until it is gone.
        if (!level.IsPoint(object.point))
            Xal::Info("%s: object \"%s\" stands on point %d, which does not exist", fileName.c_str(),
                      object.Attribute("id").c_str(), object.point);
        level.AddObject(std::move(object));
    }
}

// Returns the first problem found, in the order points, pairs, objects. The text is shown to the
// designer after the "not saved" message.
std::string WhyNotSavable(const CEditorLevel& level)
{
    if (level.Points().empty()) return "the level has no road points";
    for (size_t i = 0; i < level.Pairs().size(); ++i) {
        const CEditorLevel::SPair& pair = level.Pairs()[i];
        if (!level.IsPoint(pair.p1) || !level.IsPoint(pair.p2) || pair.p1 == pair.p2)
            return "pair " + std::to_string(i) + " does not join two points of the level";
    }
    for (const CEditorLevel::SObject& object : level.Objects()) {
        bool onPair = false;
        // A point alone is not enough. With points 0, 1 and 2 and the single pair 0-1, an object
        // on point 2 is refused because no pair touches it.
        for (const CEditorLevel::SPair& pair : level.Pairs()) onPair = onPair || pair.Touches(object.point);
        if (!level.IsPoint(object.point) || !onPair)
            return "object \"" + object.Attribute("id") + "\" stands on no road (point " +
                   std::to_string(object.point) + ")";
    }
    return {};
}

// Builds the four elements side by side at the top of the document, with no common root, as
// ReadEditorLevel looks them up. pugixml copies names and values, so the temporary strings passed
// below need not outlive their statements.
std::string WriteEditorLevel(const CEditorLevel& level)
{
    pugi::xml_document document;
    document.append_child("config").append_attribute("startup") = level.StartupScript().c_str();
    pugi::xml_node points = document.append_child("points");
    for (size_t i = 0; i < level.Points().size(); ++i) {
        const CEditorLevel::SPoint& point = level.Points()[i];
        pugi::xml_node node = points.append_child("point");
        // The id is the list index, the same number that the pairs' p1 and p2 and the objects'
        // point use.
        node.append_attribute("id") = std::to_string(i).c_str();
        node.append_attribute("x") = Float(point.position.x).c_str();
        node.append_attribute("y") = Float(point.position.y).c_str();
        node.append_attribute("script_step") = point.stepScript.c_str();
        node.append_attribute("script_init") = point.initScript.c_str();
    }
    pugi::xml_node pairs = document.append_child("pairs");
    for (size_t i = 0; i < level.Pairs().size(); ++i) {
        const CEditorLevel::SPair& pair = level.Pairs()[i];
        pugi::xml_node node = pairs.append_child("pair");
        node.append_attribute("id") = std::to_string(i).c_str();
        node.append_attribute("p1") = std::to_string(pair.p1).c_str();
        node.append_attribute("p2") = std::to_string(pair.p2).c_str();
        node.append_attribute("type") = std::to_string(pair.type).c_str();
    }
    pugi::xml_node objects = document.append_child("objects");
    for (const CEditorLevel::SObject& object : level.Objects()) {
        pugi::xml_node node = objects.append_child("object");
        // Offset and point come from the fields, since the copies in the attribute list may be
        // stale after the object was moved. The object's pair is not written, so it is -1 after a
        // reload.
        node.append_attribute("ox") = Float(object.offset.x).c_str();
        node.append_attribute("oy") = Float(object.offset.y).c_str();
        node.append_attribute("id") = object.Attribute("id").c_str();
        // The remaining attributes keep their order; skipping the four written here prevents
        // duplicates in the element.
        for (const auto& [name, value] : object.attributes)
            if (!WrittenByLevel(name)) node.append_attribute(name.c_str()) = value.c_str();
        node.append_attribute("point") = std::to_string(object.point).c_str();
    }
    std::ostringstream text;
    document.save(text, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return text.str();
}

} // namespace velkar
