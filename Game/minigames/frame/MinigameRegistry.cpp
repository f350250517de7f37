#include "Game/minigames/frame/MinigameRegistry.h"

#include "Game/minigames/frame/StandInMinigame.h"

#include <map>

namespace velkar {

namespace {

std::map<std::string, MinigameCreator>& Creators()
{
    // Created on first use, so registering works even during static initialisation.
    static std::map<std::string, MinigameCreator> creators;
    return creators;
}

} // namespace

void RegisterMinigame(const std::string& name, MinigameCreator creator)
{
    // An empty creator is ignored, since calling it in MakeMinigame would throw.
    if (creator) Creators().emplace(name, std::move(creator));
}

const char* MinigameWindowName(const std::string& name)
{
    static const std::map<std::string, const char*> kWindows = {
        {"minigame_spear", "Spear"},  {"minigame_ship", "Ship"},
        {"minigame_star", "Star"},    {"minigame_differences", "Differences"},
        {"minigame_final", "FinalFight"}, {"minigame_swap", "Swap"}};
    const auto window = kWindows.find(name);
    return window == kWindows.end() ? nullptr : window->second;
}

std::unique_ptr<CMinigameBase> MakeMinigame(const std::string& name, int board)
{
    const char* window = MinigameWindowName(name);
    if (!window) return nullptr;
    const auto creator = Creators().find(name);
    if (creator == Creators().end()) return std::make_unique<CStandInMinigame>(window);
    return creator->second(board);
}

std::string BoardPath(const std::string& folder, int board)
{
    // Zero and negative numbers also give "config.xml"; 2 gives "config_2.xml".
    return folder + (board <= 1 ? std::string("config.xml") : "config_" + std::to_string(board) + ".xml");
}

} // namespace velkar
