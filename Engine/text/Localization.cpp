#include "Engine/text/Localization.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/Utf.h"
#include "Engine/files/FileSystem.h"
#include "Engine/files/ResourceManager.h"

#include <pugixml.hpp>

namespace Xal {

namespace {

// The first text or character data among the children of the cell's first element.
const char* CellText(const pugi::xml_node& cell)
{
    pugi::xml_node data = cell.first_child();
    while (data && data.type() != pugi::node_element) data = data.next_sibling();
    for (pugi::xml_node child = data.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) return child.value();
    return "";
}

} // namespace

void CLocalization::Load(const std::string& path)
{
    CEngine& engine = GetEngine();
    if (engine.screen.locale.empty()) engine.config.GetString("locale", engine.screen.locale);
    Load(path, engine.screen.locale, *engine.files, *engine.resources);
}

void CLocalization::Load(const std::string& path, const std::string& configuredLocale, IFileSystem& files,
                         CResourceManager& resources)
{
    locale = configuredLocale;
    // An empty name would test the parent folder "localization/" itself.
    if (locale.empty() || !files.IsFolder("localization/" + locale)) locale = "en";
    rowOfKey.clear();
    columns.clear();
    texts.clear();
    CXmlDocumentHandle document(resources, path);
    if (!document.Document()) {
        // A missing file has already been reported by the resource manager in these words.
        Info("Error: no such file - %s", path.c_str());
        return;
    }
    LoadTable(document.Document()->document_element());
}

void CLocalization::LoadTable(const pugi::xml_node& root)
{
    rowOfKey.clear();
    columns.clear();
    texts.clear();
    const pugi::xml_node table = root.child("Worksheet").child("Table");
    int r = 0;
    int nextRow = 0;
    for (pugi::xml_node row : table.children("Row")) {
        const int position = r++;
        if (position == 0) continue;
        int c = 0;
        bool accepted = false;
        for (pugi::xml_node cell : row.children("Cell")) {
            const int column = c++;
            const char* text = CellText(cell);
            if (position == 1) {
                if (column >= 2 && *text) columns[column] = text;
                continue;
            }
            if (column == 0) {
                if (!*text || cell.attribute("ss:MergeAcross")) break; // section title or empty key
                rowOfKey[text] = nextRow++;
                accepted = true;
            } else if (column >= 2) {
                auto name = columns.find(column);
                texts[name == columns.end() ? std::string() : name->second].push_back(
                    Utf8ToUtf16(*text ? text : "!no_text!"));
            }
        }
        // A row that stops before its last language (spreadsheet programs leave out empty
        // trailing cells) counts as empty there; otherwise every later text of that
        // language would move up by one row.
        if (accepted)
            for (const auto& [column, language] : columns) {
                std::vector<std::u16string>& list = texts[language];
                while (int(list.size()) < nextRow) list.push_back(u"!no_text!");
            }
    }
}

const std::u16string& CLocalization::GetText(const std::string& key) { return Lookup(key, 0); }

const std::u16string& CLocalization::Lookup(const std::string& key, int depth)
{
    auto row = rowOfKey.find(key);
    if (row == rowOfKey.end()) return defaultText;
    auto language = texts.find(locale);
    if (language == texts.end() || row->second >= int(language->second.size())) return defaultText;
    std::u16string& entry = language->second[size_t(row->second)];
    // A looping chain of references is a data error: leave the text as it stands.
    if (entry.empty() || entry[0] != u'#' || depth >= kMaxReferenceDepth) return entry;
    const std::u16string& resolved = Lookup(Utf16ToUtf8(std::u16string_view(entry).substr(1)), depth + 1);
    if (&resolved != &entry) entry = std::u16string(resolved); // resolved once, kept in place
    return entry;
}

} // namespace Xal
