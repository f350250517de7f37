/*
 * Checks data paths purely as text, without touching the disk, and logs those it refuses.
 */
#include "Engine/files/DataPath.h"

#include "Engine/core/Log.h"

#include <string>

namespace Xal {

bool IsInsideData(std::string_view path)
{
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        // Only a whole part counts: "a/../b" is refused, while "a..b/c" passes.
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool AdmitDataPath(std::string_view path)
{
    if (IsInsideData(path)) return true;
    Info("Refused a data path that leaves the data: %s", std::string(path).c_str());
    return false;
}

} // namespace Xal
