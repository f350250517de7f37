#pragma once

#include <string_view>

namespace Xal {

// True when a data path names something inside the data (the archive or the resources
// folder): none of its parts, between slashes or backslashes, is "..". The one check of
// every data path.
bool IsInsideData(std::string_view path);

// The same check, reporting a path that leaves the data: "Refused a data path that leaves
// the data: <path>".
bool AdmitDataPath(std::string_view path);

} // namespace Xal
