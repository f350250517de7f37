#include "Engine/script/ScriptCharges.h"

namespace Xal::Script {

void CScriptCharges::Charge(const SKey& key, std::shared_ptr<const bool> alive, size_t bytes)
{
    // Sweeping as the ledger doubles keeps it from growing with objects long gone.
    if (charges.size() >= 2 * sweptAt + 1024) Sweep();
    SCharge& charge = charges[key];
    total -= charge.bytes;
    charge.alive = std::move(alive);
    charge.bytes = bytes;
    total += bytes;
}

size_t CScriptCharges::Sweep()
{
    for (auto it = charges.begin(); it != charges.end();) {
        if (it->second.alive && *it->second.alive) {
            ++it;
            continue;
        }
        total -= it->second.bytes;
        it = charges.erase(it);
    }
    sweptAt = charges.size();
    return total;
}

} // namespace Xal::Script
