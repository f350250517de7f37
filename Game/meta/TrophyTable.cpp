#include "Game/meta/TrophyTable.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/XmlAttributes.h"

#include <charconv>
#include <pugixml.hpp>

namespace velkar {

namespace {

constexpr const char* kTableFile = "xml/config/trophies.xml";

// A need is a whole number of 0 or more; anything else would finish the trophy at its first
// progress (or never), so it is reported and the trophy needs one step instead.
int ReadNeed(const std::string& id, const std::string& text)
{
    const size_t start = text.find_first_not_of(" \t");
    const size_t end = text.find_last_not_of(" \t");
    int need = -1;
    if (start != std::string::npos) {
        const char* first = text.data() + start;
        const char* last = text.data() + end + 1;
        const auto [stop, error] = std::from_chars(first, last, need);
        if (error != std::errc() || stop != last) need = -1;
    }
    if (need >= 0) return need;
    Xal::Info("%s: trophy %s has need \"%s\", not a whole number of 0 or more; it needs %d instead", kTableFile,
              id.c_str(), text.c_str(), kFallbackNeed);
    return kFallbackNeed;
}

} // namespace

std::vector<STrophyDefinition> ReadTrophyTable()
{
    std::vector<STrophyDefinition> table;
    if (!Xal::HasEngine()) return table;
    Xal::CXmlDocumentHandle file(kTableFile);
    if (!file.Document()) return table;
    for (const pugi::xml_node trophy : file.Document()->document_element().children("trophy")) {
        const std::string id = Xal::Attr::String(trophy, "id");
        if (id.empty()) {
            Xal::Info("%s: a trophy without an id is left out", kTableFile);
            continue;
        }
        table.push_back({id, ReadNeed(id, Xal::Attr::String(trophy, "need"))});
    }
    return table;
}

} // namespace velkar
