#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace pugi {
class xml_node;
}

namespace Xal {

// Typed key/value store read from XML "element" entries (id, type, value). The four
// types live in separate maps: the same id may exist once per type.
class CConfig {
public:
    // Always true, as callers expect; a missing or malformed file leaves the maps empty
    // (the loader reports why).
    bool Load(const std::string& path);
    // Fills the maps from the direct "element" children of root (the maps are not emptied).
    void LoadFromNode(const pugi::xml_node& root);
    void Clear();

    void GetInt(const std::string& key, int32_t& out) const;
    void GetFloat(const std::string& key, float& out) const;
    void GetBool(const std::string& key, bool& out) const;
    void GetString(const std::string& key, std::string& out) const;

    const std::string& GetPath() const { return path; }

private:
    std::map<std::string, int32_t> ints;
    std::map<std::string, float> floats;
    std::map<std::string, bool> bools;
    std::map<std::string, std::string> strings;
    std::string path;
};

// The value rules of configuration files, shared with every other reader of such values.
int32_t ParseLeadingInt(const char* text);
float ParseLeadingFloat(const char* text);
// The same float rule, telling whether the text starts with a number at all ("nan", "inf"
// and hexadecimal are none). out is 0 when it does not.
bool ReadLeadingFloat(const char* text, float& out);

} // namespace Xal
