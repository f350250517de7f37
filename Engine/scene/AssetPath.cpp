#include "Engine/scene/AssetPath.h"

#include "Engine/core/Engine.h"

namespace Xal {

std::string LocalizedPath(const std::string& path)
{
    static const std::string kMarker = "%LOCALE%";
    size_t at = path.find(kMarker);
    if (at == std::string::npos) return path;
    std::string locale = HasEngine() ? GetEngine().screen.locale : std::string();
    if (locale.empty() && HasEngine()) GetEngine().config.GetString("locale", locale);
    if (locale.empty()) locale = "en";
    std::string result = path;
    for (; at != std::string::npos; at = result.find(kMarker, at + locale.size()))
        result.replace(at, kMarker.size(), locale);
    return result;
}

} // namespace Xal
