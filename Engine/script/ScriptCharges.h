#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>

namespace Xal::Script {

// Native memory that scripts hold through the engine: objects they construct and long texts
// they hand to objects. It lives outside the Lua heap, so the allocator never sees it; the
// ledger lets it count against the same limit. A charge lasts as long as the watched object
// (or the handle that owns a value object) lives; dead charges are dropped on the next sweep.
class CScriptCharges {
public:
    // What a charge is for: an object, or one text slot of an object (the function that set
    // it and the argument's position). A new charge under the same key replaces the old one,
    // so a script that sets a long text every frame is charged once.
    struct SKey {
        const void* object = nullptr;
        const void* setter = nullptr;
        int position = 0;
        bool operator==(const SKey&) const = default;
    };

    void Charge(const SKey& key, std::shared_ptr<const bool> alive, size_t bytes);
    size_t Total() const { return total; }
    // Drops the charges whose object is gone; returns the new total.
    size_t Sweep();

private:
    struct SCharge {
        std::shared_ptr<const bool> alive;
        size_t bytes = 0;
    };
    struct SKeyHash {
        size_t operator()(const SKey& key) const
        {
            const size_t a = std::hash<const void*>()(key.object);
            const size_t b = std::hash<const void*>()(key.setter);
            return a ^ (b * 0x9E3779B97F4A7C15ull) ^ size_t(key.position);
        }
    };

    std::unordered_map<SKey, SCharge, SKeyHash> charges;
    size_t total = 0;
    size_t sweptAt = 0; // entries after the last sweep: the next comes once they have doubled
};

} // namespace Xal::Script
