/*
 * Reads the places and paths of a swap board and answers what the pieces may do on it. A place is
 * known by its position in the file, and that index is used in paths and in states, which hold one
 * char per place and belong to the caller. A step is judged in two parts: IsStep tells whether the
 * piece can set out, Bounces whether it is refused on arrival. IsStep comes first, since it checks
 * the indices and Bounces does not.
 */
#include "Game/minigames/swap/SwapBoard.h"

#include "Engine/core/Log.h"
#include "Engine/core/XmlAttributes.h"
#include "Game/minigames/frame/BoardXml.h"

#include <algorithm>

namespace swap {

bool CSwapBoard::Read(const pugi::xml_node& root, const std::string& file)
{
    places.clear();
    // Raw path targets of each place, kept aside until the number of places is known, as a path
    // may lead to a place further down the file.
    std::vector<std::vector<int>> listed;
    const bool tooMany = velkar::ForEachBoardEntry(root, "object", kMaxPlaces, [&](const pugi::xml_node& object) {
        SPlace place;
        const int index = int(places.size());
        place.id = std::to_string(index);
        const std::string id = Xal::Attr::String(object, "id");
        if (id != place.id)
            Xal::Info("Swap board %s: place %d is named \"%s\"; it is known by its index", file.c_str(), index, id.c_str());
        place.at = velkar::BoardToWindow(Xal::Attr::Float(object, "x"), Xal::Attr::Float(object, "y"));
        places.push_back(place);
        listed.emplace_back();
        // Paths refused below leave room for good ones, up to a bound.
        if (velkar::ForEachBoardEntry(object, "move", 4 * kMaxPaths, [&](const pugi::xml_node& move) {
                int to = 0;
                const char* text = move.attribute("id").as_string("0");
                // Unreadable text becomes -1 and is reported below as an unknown place; a missing
                // id reads as 0 and leads to the first place.
                if (!velkar::ReadBoardIndex(text, to)) to = -1;
                listed.back().push_back(to);
            }))
            Xal::Info("Swap board %s: place %d lists too many paths; the rest are left out", file.c_str(), index);
    });
    if (tooMany) Xal::Info("Swap board %s has more than %zu places; the rest are left out", file.c_str(), kMaxPlaces);
    if (places.size() < kMinPlaces) {
        Xal::Info("Swap board %s has %zu places; the puzzle needs at least %zu", file.c_str(), places.size(), kMinPlaces);
        // Leaves no part of a refused board behind in Places().
        places.clear();
        return false;
    }
    const int count = int(places.size());
    for (int i = 0; i < count; ++i) {
        // A repeated path is dropped silently, and before the limit is tested, so a full place
        // does not report a path that it already has.
        for (const int to : listed[size_t(i)]) {
            if (to < 0 || to >= count) Xal::Info("Swap board %s: place %d has a path to an unknown place", file.c_str(), i);
            else if (to == i) Xal::Info("Swap board %s: place %d has a path to itself", file.c_str(), i);
            else if (std::find(places[size_t(i)].moves.begin(), places[size_t(i)].moves.end(), to) != places[size_t(i)].moves.end())
                continue;
            else if (places[size_t(i)].moves.size() == kMaxPaths)
                Xal::Info("Swap board %s: place %d has more than %zu paths; path to %d left out", file.c_str(), i, kMaxPaths, to);
            else places[size_t(i)].moves.push_back(to);
        }
        // Such places are reported but kept. Looking only at earlier places names each pair once.
        for (int j = 0; j < i; ++j)
            if (places[size_t(i)].at == places[size_t(j)].at)
                Xal::Info("Swap board %s: places %d and %d stand on the same spot", file.c_str(), j, i);
    }
    return true;
}

// Needs a board that Read has accepted: after a refusal there are no places, and the start indices
// would fall outside the state.
SSwapState CSwapBoard::Start() const
{
    SSwapState state(places.size(), char(EPiece::None));
    for (const int p : kKnightStart) state[size_t(p)] = char(EPiece::Knight);
    for (const int p : kEnemyStart) state[size_t(p)] = char(EPiece::Enemy);
    return state;
}

bool CSwapBoard::IsStep(const SSwapState& state, int from, int to) const
{
    const int count = int(places.size());
    if (from < 0 || from >= count || to < 0 || to >= count || state.size() != places.size()) return false;
    if (state[size_t(from)] == char(EPiece::None) || state[size_t(to)] != char(EPiece::None)) return false;
    // Only the list of the starting place counts, so a path listed on one end can be walked in one
    // direction only.
    const std::vector<int>& moves = places[size_t(from)].moves;
    return std::find(moves.begin(), moves.end(), to) != moves.end();
}

// Follows the paths listed at the target. The place the piece comes from may be among them, but it
// holds the same side and so does not count. If the target's neighbours hold a knight and an
// enemy, a piece of either side bounces; if they hold knights only, a knight may stay.
bool CSwapBoard::Bounces(const SSwapState& state, int to, EPiece side) const
{
    for (const int near : places[size_t(to)].moves) {
        const char piece = state[size_t(near)];
        if (piece != char(EPiece::None) && piece != char(side)) return true;
    }
    return false;
}

bool CSwapBoard::IsSolved(const SSwapState& state)
{
    // Comes before the lookups, so a state too short for a board counts as unsolved instead of
    // being read past its end.
    if (state.size() < kMinPlaces) return false;
    // Solved means that each side fills the other's start places; where a piece came from does not
    // matter.
    for (const int p : kKnightStart)
        if (state[size_t(p)] != char(EPiece::Enemy)) return false;
    for (const int p : kEnemyStart)
        if (state[size_t(p)] != char(EPiece::Knight)) return false;
    return true;
}

} // namespace swap
