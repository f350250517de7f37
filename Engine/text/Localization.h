#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace Xal {

class CResourceManager;
class IFileSystem;

// Texts by key from the string table, a spreadsheet saved as XML: one row per key, one
// column per language. Every column is kept; lookups read the current language's.
class CLocalization {
public:
    // A chain of references ("#other_key") longer than this is left as it stands.
    static constexpr int kMaxReferenceDepth = 16;

    // Uses the engine's configuration, file system and resource manager.
    void Load(const std::string& path);
    // locale is the configured language; it falls back to "en" when the data has no
    // folder "localization/" + locale.
    void Load(const std::string& path, const std::string& configuredLocale, IFileSystem& files,
              CResourceManager& resources);
    // Fills the table from a document's root element (the previous table is dropped).
    void LoadTable(const pugi::xml_node& root);

    // The text of key in the current language, "default_text" for an unknown key. Stable
    // until the next Load.
    const std::u16string& GetText(const std::string& key);
    const std::string& GetLocale() const { return locale; }
    void SetLocale(const std::string& value) { locale = value; }

private:
    // The current language's text of key, none when the table has none.
    std::u16string* Entry(const std::string& key);

    std::string locale = "en";
    std::u16string defaultText = u"default_text";
    std::map<std::string, int> rowOfKey;
    std::map<int, std::string> columns;
    std::map<std::string, std::vector<std::u16string>> texts;
    // Keys of reference loops already reported (each loop is reported once).
    std::set<std::string> reportedLoops;
    // Keys asked for that the table lacks, each reported once so a designer sees a typo.
    std::set<std::string> reportedMissing;
};

} // namespace Xal
