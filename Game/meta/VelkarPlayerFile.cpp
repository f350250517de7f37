// The "velkar" part of a profile file: written after the engine's "system" part.
#include "Engine/core/XmlAttributes.h"
#include "Game/meta/VelkarPlayer.h"

#include <pugixml.hpp>

namespace velkar {

namespace {

const char* TrueFalse(bool value) { return value ? "true" : "false"; }

// Mode 1 gives "multiclick_mode". Save and Load both take the element name from here, so renaming
// a mode would leave the entries in existing files unread.
std::string ModeElement(int mode) { return GameModeName(mode) + "_mode"; }

} // namespace

// Under "velkar", the trophies and animals each hold one element per mode, while the stars' mode
// elements sit directly below "velkar". Load finds them by these paths, so both methods have to
// change together.
void CVelkarPlayer::Save(pugi::xml_document& document) const
{
    CBasePlayer::Save(document);
    pugi::xml_node game = document.append_child("velkar");
    game.append_child("version").append_attribute("value") = version;
    game.append_child("current_mode").append_attribute("value") = GameModeName(mode).c_str();
    pugi::xml_node config = game.append_child("config");
    config.append_attribute("first_start") = TrueFalse(firstStart);
    config.append_attribute("voices") = TrueFalse(voices);
    config.append_attribute("max_trophies") = maxTrophies;

    pugi::xml_node trophyList = game.append_child("trophies");
    for (int m = 0; m < kGameModes; ++m) {
        pugi::xml_node list = trophyList.append_child(ModeElement(m).c_str());
        const auto table = trophies.find(m);
        // The mode's element is already written at this point, so a mode without trophies still
        // leaves an empty one.
        if (table == trophies.end()) continue;
        for (const auto& [id, trophy] : table->second) {
            pugi::xml_node entry = list.append_child("trophy");
            entry.append_attribute("id") = id.c_str();
            entry.append_attribute("count") = trophy.count;
            entry.append_attribute("need") = trophy.need;
            entry.append_attribute("done") = TrueFalse(trophy.done);
        }
    }
    pugi::xml_node animalList = game.append_child("animals");
    for (int m = 0; m < kGameModes; ++m) {
        pugi::xml_node list = animalList.append_child(ModeElement(m).c_str());
        const auto found = animals.find(m);
        if (found == animals.end()) continue;
        // An animal's key and value are the same id, so the key alone is stored and Load fills in
        // both.
        for (const auto& [id, same] : found->second) list.append_child("animal").append_attribute("id") = id.c_str();
    }
    for (int m = 0; m < kGameModes; ++m) {
        pugi::xml_node list = game.append_child(ModeElement(m).c_str());
        // One entry per index from 0 to levelsCount - 1, including levels without a result, which
        // are written with 0 stars.
        for (int level = 0; level < levelsCount; ++level) {
            pugi::xml_node entry = list.append_child("level");
            entry.append_attribute("id") = level;
            entry.append_attribute("stars") = GetLevelStars(level, m);
        }
    }
    pugi::xml_node worn = game.append_child("boosters");
    // Entries must be written in position order: Load fills the positions by the order of the
    // elements and does not read "pos".
    for (size_t position = 0; position < boosters.size(); ++position) {
        pugi::xml_node entry = worn.append_child("booster");
        entry.append_attribute("pos") = int(position);
        entry.append_attribute("id") = boosters[position].c_str();
    }
}

// Nothing is cleared first: entries from the file replace or join what the profile already holds.
// For missing elements pugixml gives empty nodes, so the loops simply do not run and no null
// checks are needed.
void CVelkarPlayer::Load(const pugi::xml_document& document)
{
    CBasePlayer::Load(document);
    using namespace Xal;
    const pugi::xml_node game = document.child("velkar");
    version = Attr::ToInt(game.child("version").attribute("value").value());
    // A missing or unknown mode name gives the normal mode, not the relaxed mode that Reset sets.
    mode = GameModeFromName(game.child("current_mode").attribute("value").value());
    const pugi::xml_node config = game.child("config");
    firstStart = Attr::IsTrue(config.attribute("first_start").value());
    voices = Attr::IsTrue(config.attribute("voices").value());
    maxTrophies = Attr::ToInt(config.attribute("max_trophies").value());

    for (int m = 0; m < kGameModes; ++m) {
        const std::string element = ModeElement(m);
        // StarsOf makes the list at least levelsCount long, which is what lets the range test
        // below guard the index.
        std::vector<int>& list = StarsOf(m);
        for (const pugi::xml_node level : game.child(element.c_str()).children("level")) {
            const int id = Attr::ToInt(level.attribute("id").value());
            // With 46 levels, ids 0 to 45 are taken and an entry for level 50 is dropped, so a
            // file from a larger level count still loads.
            if (id >= 0 && id < levelsCount) list[size_t(id)] = Attr::ToInt(level.attribute("stars").value());
        }
        for (const pugi::xml_node entry : game.child("trophies").child(element.c_str()).children("trophy")) {
            const std::string id = entry.attribute("id").value();
            // The values follow the field order of STrophyState, need before count, although Save
            // writes count first.
            trophies[m][id] = {id, Attr::ToInt(entry.attribute("need").value()),
                               Attr::ToInt(entry.attribute("count").value()), Attr::IsTrue(entry.attribute("done").value())};
        }
        for (const pugi::xml_node entry : game.child("animals").child(element.c_str()).children("animal")) {
            const std::string id = entry.attribute("id").value();
            animals[m][id] = id;
        }
    }
    size_t position = 0;
    for (const pugi::xml_node entry : game.child("boosters").children("booster")) {
        // Entries beyond the available positions are ignored; with fewer entries, the remaining
        // positions keep what they held.
        if (position == boosters.size()) break;
        boosters[position++] = entry.attribute("id").value();
    }
}

} // namespace velkar
