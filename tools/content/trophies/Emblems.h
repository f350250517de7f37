#pragma once

#include <string>
#include <vector>

namespace content {

// The pictures a trophy medal can carry in its centre, drawn as SVG elements around the
// origin within a 44-unit square, in the shared palette with ink outlines.
// Empty for an unknown name.
std::string EmblemSvg(const std::string& name);
std::vector<std::string> EmblemNames();

// One whole trophy picture: a medal of the tier's metal ("bronze", "silver", "gold")
// with a field of the given colour ("green", "blue", "red", "brown", "purple") and the
// emblem. Empty with an error when a name is unknown.
std::string TrophySvg(const std::string& emblem, const std::string& tier, const std::string& field, int size,
                      std::string& error);

} // namespace content
