#pragma once

#include "Game/editor/EditorLevel.h"

#include <string>

namespace pugi {
class xml_node;
}

namespace velkar {

// Reads a road file (its four elements are children of the document) into level, with the
// checks of the game's own reader: what the game would skip is reported and left out.
void ReadEditorLevel(const pugi::xml_node& document, const std::string& fileName, CEditorLevel& level);

// Why the level cannot be saved as a playable road file, or "" when it can: it has no
// points, a pair names a point that is not there, or an object stands on no pair.
std::string WhyNotSavable(const CEditorLevel& level);

// The road file of level: "config", "points", "pairs", "objects", points and pairs numbered
// by their place in the lists; integers "%d", floats "%g".
std::string WriteEditorLevel(const CEditorLevel& level);

} // namespace velkar
