#pragma once

#include <map>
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
    // References ("#other_key") followed further than this are left as they stand.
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
    const std::u16string& Lookup(const std::string& key, int depth);

    std::string locale = "en";
    std::u16string defaultText = u"default_text";
    std::map<std::string, int> rowOfKey;
    std::map<int, std::string> columns;
    std::map<std::string, std::vector<std::u16string>> texts;
};

} // namespace Xal
