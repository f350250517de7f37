#include "Engine/text/Localization.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/core/Utf.h"
#include "Engine/files/FileSystem.h"
#include "Engine/files/ResourceManager.h"

#include <algorithm>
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
    reportedLoops.clear();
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

const std::u16string& CLocalization::GetText(const std::string& key)
{
    std::u16string* first = Entry(key);
    if (!first) {
        if (!rowOfKey.empty() && !key.empty() && reportedMissing.insert(key).second)
            Info("No text for the key %s; it shows the default text", key.c_str());
        return defaultText;
    }
    // Follow the references without changing anything; only a chain that reaches a text
    // within the bound is written back, so a cut or looping chain answers the same every time.
    std::vector<std::u16string*> chain{first};
    std::vector<std::string> keys{key};
    const std::u16string* resolved = first;
    while (!resolved->empty() && (*resolved)[0] == u'#') {
        if (int(chain.size()) > kMaxReferenceDepth) return *first;
        std::string next = Utf16ToUtf8(std::u16string_view(*resolved).substr(1));
        std::u16string* target = Entry(next);
        if (!target) {
            resolved = &defaultText;
            break;
        }
        if (std::find(chain.begin(), chain.end(), target) != chain.end()) {
            const bool known = std::any_of(keys.begin(), keys.end(),
                                           [this](const std::string& member) { return reportedLoops.count(member) != 0; });
            if (!known) Info("Text %s refers to itself through other texts; it is shown as it stands", key.c_str());
            reportedLoops.insert(keys.begin(), keys.end());
            return *first;
        }
        chain.push_back(target);
        keys.push_back(std::move(next));
        resolved = target;
    }
    const std::u16string text = *resolved;
    for (std::u16string* entry : chain) *entry = text; // resolved once, kept in place
    return *first;
}

std::u16string* CLocalization::Entry(const std::string& key)
{
    auto row = rowOfKey.find(key);
    if (row == rowOfKey.end()) return nullptr;
    auto language = texts.find(locale);
    if (language == texts.end() || row->second >= int(language->second.size())) return nullptr;
    return &language->second[size_t(row->second)];
}

} // namespace Xal
