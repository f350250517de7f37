/*
 * Turns requirement text into typed entries. The text is cut at each ';', every item at its first
 * '|', and the name part is mapped to a kind. A bad item is logged and dropped, so the rest of the
 * list still loads.
 */
#include "Game/level/objects/ResourceCount.h"

#include "Engine/core/Log.h"

#include <charconv>

namespace velkar {

int ParseResourceKind(const std::string& name)
{
    static const char* const kNamed[] = {"food", "wood", "stone", "iron", "gold", "userAction"};
    // The index in kNamed is returned as the kind, so its order must match ResourceKind: "iron"
    // sits at 3, which is kIron.
    for (int kind = 0; kind < 6; ++kind)
        if (name == kNamed[kind]) return kind;
    // These are substring tests, so their order matters: a name holding both "inventory" and
    // "booster" becomes kInventory.
    if (name.find("inventory") != std::string::npos) return kInventory;
    if (name.find("booster") != std::string::npos) return kBooster;
    if (name.find("worker") != std::string::npos) return kWorkerKind;
    return kOtherKind;
}

std::string ItemOfName(const std::string& name)
{
    const size_t colon = name.find(':');
    return colon == std::string::npos ? name : name.substr(colon + 1);
}

ResourceList ParseResourceList(const std::string& text, const std::string& key)
{
    ResourceList list;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos) end = text.size();
        const std::string item = text.substr(start, end - start);
        // After the last item start becomes size + 1, which ends the loop.
        start = end + 1;
        if (item.empty()) continue;
        const size_t bar = item.find('|');
        const std::string name = item.substr(0, bar);
        const std::string number = bar == std::string::npos ? "" : item.substr(bar + 1);
        int count = 0;
        const auto [rest, error] = std::from_chars(number.data(), number.data() + number.size(), count);
        // from_chars stops at the first character it cannot use, so rest must reach the end: "5x"
        // reads 5 but is rejected.
        if (name.empty() || number.empty() || error != std::errc() || rest != number.data() + number.size() ||
            count < 0) {
            Xal::Info("Error: requirement \"%s\": bad item \"%s\" (expected name|count, count a whole number "
                      "from 0); item skipped",
                      key.c_str(), item.c_str());
            continue;
        }
        list.push_back({ParseResourceKind(name), count, name});
    }
    return list;
}

} // namespace velkar
