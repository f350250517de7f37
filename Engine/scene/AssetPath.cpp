#include "Engine/scene/AssetPath.h"

#include "Engine/core/Engine.h"

namespace Xal {

std::string LocalizedPath(const std::string& path)
{
    static const std::string kMarker = "%LOCALE%";
    size_t at = path.find(kMarker);
    if (at == std::string::npos) return path;
    // The language the texts really use: a configured language without texts of its own
    // falls back to English, and so do its pictures.
    std::string locale = HasEngine() ? GetEngine().localization.GetLocale() : std::string();
    if (locale.empty()) locale = "en";
    std::string result = path;
    for (; at != std::string::npos; at = result.find(kMarker, at + locale.size()))
        result.replace(at, kMarker.size(), locale);
    return result;
}

} // namespace Xal
