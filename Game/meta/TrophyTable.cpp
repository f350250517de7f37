#include "Game/meta/TrophyTable.h"

#include "Engine/core/Engine.h"
#include "Engine/core/XmlAttributes.h"

#include <pugixml.hpp>

namespace velkar {

std::vector<STrophyDefinition> ReadTrophyTable()
{
    std::vector<STrophyDefinition> table;
    if (!Xal::HasEngine()) return table;
    Xal::CXmlDocumentHandle file("xml/config/trophies.xml");
    if (!file.Document()) return table;
    for (const pugi::xml_node trophy : file.Document()->document_element().children("trophy"))
        table.push_back({Xal::Attr::String(trophy, "id"), Xal::Attr::Int(trophy, "need")});
    return table;
}

} // namespace velkar
