#pragma once

#include <functional>
#include <memory>
#include <string>

namespace velkar {

class CMinigameBase;

// Makes a minigame for one of its boards (1 is the first).
using MinigameCreator = std::function<std::unique_ptr<CMinigameBase>(int board)>;

// The program registers the minigames that are built; the first registration of a name wins.
void RegisterMinigame(const std::string& name, MinigameCreator creator);

// The window name of one of the six minigame names ("minigame_swap" -> "Swap"); none for
// any other name.
const char* MinigameWindowName(const std::string& name);

// A registered minigame, a stand-in that ends at once for a known one not built yet, none
// for an unknown name. Not yet built: run BuildWindow before showing it.
std::unique_ptr<CMinigameBase> MakeMinigame(const std::string& name, int board);

// A board file of a minigame's folder: board 1 is "config.xml", board n "config_n.xml".
std::string BoardPath(const std::string& folder, int board);

} // namespace velkar
