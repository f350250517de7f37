// Feeds arbitrary bytes as a profile slot file, read both as an intact file and as a damaged
// one (the first byte decides). Whatever was read must be written back in a form that reads
// back to the very same profile.
#include "Engine/core/ProfileFiles.h"
#include "Game/meta/VelkarPlayer.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Written(const velkar::CVelkarPlayer& player)
{
    pugi::xml_document document;
    player.Save(document);
    std::ostringstream out;
    document.save(out);
    return out.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const bool intact = data[0] & 1;
    const std::vector<uint8_t> file(data + 1, data + size);
    velkar::CVelkarPlayer player(46);
    Xal::ProfileFiles::LoadProfile(player, file, intact);
    if (!intact && !player.corrupted) __builtin_trap();

    const std::string first = Written(player);
    velkar::CVelkarPlayer again(46);
    Xal::ProfileFiles::LoadProfile(again, std::vector<uint8_t>(first.begin(), first.end()), true);
    if (Written(again) != first) __builtin_trap();
    return 0;
}
