/*
 * Turns gameplay moments into trophy progress on the profile held by LevelParts(). The Count
 * functions decide whether a moment counts and pass a trophy id and an amount to Progress. A win
 * also reads the climate file and checks the level's whole season, using SeasonOf, SeasonFinished
 * and SeasonTrophy, which work only from their arguments.
 */
#include "Game/level/common/LevelTrophies.h"

#include "Game/level/common/LevelParts.h"

#include "Engine/core/Engine.h"
#include "Engine/files/ResourceManager.h"

#include <pugixml.hpp>

namespace velkar {

namespace {

constexpr int kHalfwayLevel = 23;
constexpr int kLastLevel = 45;
constexpr int kFirstAutumnLevel = 28;
constexpr int kLastAutumnLevel = 36;
constexpr int kWearPlaces = 6;
constexpr const char* kClimateFile = "xml/config/climate.xml";

void Progress(const char* trophy, int amount) { LevelParts().profile->ProgressTrophy(trophy, amount); }

// The climate of each campaign level, level 1 first ("" where the file names none).
std::vector<std::string> CampaignClimates()
{
    // Sized before anything is read, so that without an engine or a document each level still has
    // an empty climate, which SeasonOf sorts by level number alone.
    std::vector<std::string> climates(static_cast<size_t>(kLastLevel));
    if (!Xal::HasEngine()) return climates;
    Xal::CXmlDocumentHandle document(kClimateFile);
    if (!document.Document()) return climates;
    for (const pugi::xml_node entry : document.Document()->document_element().children("level")) {
        const int level = entry.attribute("id").as_int();
        // An id outside 1 to 45 would index past the vector; a missing id reads as 0 and is
        // skipped too. If an id is repeated, the last entry wins.
        if (level >= 1 && level <= kLastLevel) climates[size_t(level - 1)] = entry.attribute("type").value();
    }
    return climates;
}

// The stars of the level just won must already be in the profile when this runs, or SeasonFinished
// sees 0 for that level and this win does not complete the season.
void CountSeasonFinished(int level)
{
    if (level < 1 || level > kLastLevel) return;
    const std::vector<std::string> climates = CampaignClimates();
    const Season season = SeasonOf(level, climates[size_t(level - 1)]);
    const ILevelProfile& profile = *LevelParts().profile;
    if (SeasonFinished(season, climates, [&profile](int each) { return profile.LevelStars(each); }))
        Progress(SeasonTrophy(season), 1);
}

} // namespace

void CountGoldCollected(int amount, bool byTaxCollector)
{
    if (amount <= 0) return;
    if (byTaxCollector) {
        Progress("trophy_17", amount);
        return;
    }
    Progress("trophy_15", amount);
    Progress("trophy_16", amount);
}

void CountHouseBuilt() { Progress("trophy_40", 1); }

void CountBonusClicked(int index)
{
    if (index == 0) Progress("trophy_5", 1);
}

void CountBonusUsed() { Progress("trophy_41", 1); }

void CountCatClicked() { Progress("trophy_21", 1); }

void CountLevelWon(int level, float timeLimit, float elapsed)
{
    Progress("trophy_1", 1);
    if (level == kHalfwayLevel) Progress("trophy_33", 1);
    if (level == kLastLevel) Progress("trophy_34", 1);
    CountSeasonFinished(level);
    // Without a limit there is no share of time to measure, and the division below would be by
    // zero.
    if (timeLimit <= 0.0f) return;
    // With a limit of 120, an elapsed time of 60 leaves 0.5 and earns only the first trophy; 30
    // leaves 0.75 and earns both.
    const float left = (timeLimit - elapsed) / timeLimit;
    if (left >= 0.5f) Progress("trophy_30", 1);
    if (left >= 2.0f / 3.0f) Progress("trophy_31", 1);
}

void CountHouseLevel(int from, int to, int top, bool mainHouse)
{
    if (from == 0 && to > 0) Progress("trophy_36", 1);
    // Requiring a rise keeps a house already at its top from counting again; with top 3, going
    // from 2 to 3 counts and 3 to 3 does not.
    if (mainHouse && to > from && to >= top) Progress("trophy_18", 1);
}

void CountFishCaught() { Progress("trophy_7", 1); }

void CountRoadsCleared() { Progress("trophy_8", 1); }

void CountThiefStopped() { Progress("trophy_28", 1); }

void CountBoostersWorn(int worn)
{
    if (worn >= kWearPlaces) Progress("trophy_20", 1);
}

Season SeasonOf(int level, const std::string& climate)
{
    // Tested before the level number, so a winter level between 28 and 36 counts as winter, not
    // autumn.
    if (climate == "winter") return Season::Winter;
    if (level >= kFirstAutumnLevel && level <= kLastAutumnLevel) return Season::Autumn;
    return Season::Summer;
}

const char* SeasonTrophy(Season season)
{
    switch (season) {
    case Season::Autumn: return "trophy_3";
    case Season::Winter: return "trophy_4";
    case Season::Summer: break;
    }
    return "trophy_2";
}

bool SeasonFinished(Season season, const std::vector<std::string>& climates, const std::function<int(int)>& stars)
{
    bool any = false;
    for (size_t i = 0; i < climates.size(); ++i) {
        const int level = int(i) + 1;
        if (SeasonOf(level, climates[i]) != season) continue;
        if (stars(level) <= 0) return false;
        any = true;
    }
    return any;
}

} // namespace velkar
