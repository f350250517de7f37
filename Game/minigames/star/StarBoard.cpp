/*
 * Turns a board file into crystals and works out which of them glow for a given set of steps. Read
 * repairs the data as it goes, so that afterwards each ray has exactly stepCount angles and
 * targets, and each target is either -1 or the index of another crystal. NextStep, Lit and
 * IsSolved index on the strength of that and make no range checks. The steps themselves live with
 * the caller and are passed in, so one board serves many states.
 */
#include "Game/minigames/star/StarBoard.h"

#include "Engine/core/Log.h"
#include "Game/minigames/frame/BoardXml.h"

#include <algorithm>

namespace star {

namespace {

// Boards come from data and the solver tries every crystal of every state it reaches, so
// each is bounded: crystals (ours have up to 9), rays of a crystal (2), steps of a ray (4),
// plain rays of decoration (none).
constexpr size_t kMaxCrystals = 32;
constexpr size_t kMaxRays = 8;
constexpr size_t kMaxSteps = 64;
constexpr int kMaxPlainRays = 16;

} // namespace

// Works in two passes, because a ray may name a crystal that comes later in the file: targets can
// only be checked once the number of crystals is known.
bool CStarBoard::Read(const pugi::xml_node& root, const std::string& file)
{
    crystals.clear();
    const bool tooMany = velkar::ForEachBoardEntry(root, "object", kMaxCrystals, [&](const pugi::xml_node& object) {
        SCrystal crystal;
        crystal.at = velkar::BoardToWindow(Xal::Attr::Float(object, "x"), Xal::Attr::Float(object, "y"));
        crystal.first = Xal::Attr::Bool(object, "is_first");
        crystal.plainRays = std::clamp(Xal::Attr::Int(object, "rays_count"), 0, kMaxPlainRays);
        const int index = int(crystals.size());
        const bool tooManyRays = velkar::ForEachBoardEntry(object, "ray", kMaxRays, [&](const pugi::xml_node& element) {
            SRay ray;
            ray.type = Xal::Attr::String(element, "type");
            const bool tooManySteps = velkar::ForEachBoardEntry(element, "step", kMaxSteps, [&](const pugi::xml_node& step) {
                int target = -1;
                const char* text = step.attribute("activated").as_string("-1");
                // Text that is no index becomes -2, so that the second pass reports it; a target
                // of -1 is passed over in silence.
                if (!velkar::ReadBoardIndex(text, target)) target = -2;
                ray.angles.push_back(Xal::Attr::Float(step, "angle"));
                ray.targets.push_back(target);
            });
            if (tooManySteps)
                Xal::Info("Crystal board %s: a ray of crystal %d has more than %zu steps; the rest are left out", file.c_str(),
                          index, kMaxSteps);
            // The longest ray sets the count. It starts at 1, so a crystal without steps still has
            // the valid step 0.
            crystal.stepCount = std::max(crystal.stepCount, int(ray.angles.size()));
            crystal.rays.push_back(std::move(ray));
        });
        if (tooManyRays)
            Xal::Info("Crystal board %s: crystal %d has more than %zu rays; the rest are left out", file.c_str(), index, kMaxRays);
        crystals.push_back(std::move(crystal));
    });
    if (tooMany) Xal::Info("Crystal board %s has more than %zu crystals; the rest are left out", file.c_str(), kMaxCrystals);
    if (crystals.empty()) {
        Xal::Info("Crystal board %s has no crystals", file.c_str());
        return false;
    }
    const int count = int(crystals.size());
    for (int c = 0; c < count; ++c) {
        SCrystal& crystal = crystals[size_t(c)];
        for (size_t r = 0; r < crystal.rays.size(); ++r) {
            SRay& ray = crystal.rays[r];
            if (int(ray.angles.size()) != crystal.stepCount)
                Xal::Info("Crystal board %s: ray %zu of crystal %d has %zu steps of %d; the missing ones light nothing",
                          file.c_str(), r, c, ray.angles.size(), crystal.stepCount);
            // Short rays are padded so that one step number fits every ray of the crystal: with 4
            // steps, angles 0, 90 become 0, 90, 90, 90, and the added targets are -1.
            ray.angles.resize(size_t(crystal.stepCount), ray.angles.empty() ? 0.0f : ray.angles.back());
            ray.targets.resize(size_t(crystal.stepCount), -1);
            for (int& target : ray.targets) {
                if (target == c) Xal::Info("Crystal board %s: a ray of crystal %d points at itself", file.c_str(), c);
                else if (target < -1 || target >= count)
                    Xal::Info("Crystal board %s: a ray of crystal %d points at no crystal", file.c_str(), c);
                else continue;
                target = -1;
            }
        }
    }
    if (std::none_of(crystals.begin(), crystals.end(), [](const SCrystal& c) { return c.first; }))
        Xal::Info("Crystal board %s has no crystal that glows from the start", file.c_str());
    return true;
}

int CStarBoard::NextStep(int crystal, int step) const
{
    // With 4 steps, 2 gives 3 and 3 gives 0; a crystal with one step stays at 0.
    return step + 1 >= crystals[size_t(crystal)].stepCount ? 0 : step + 1;
}

// Spreads the light from the first crystals with a stack of those whose rays are still to be
// followed. The state needs one entry per crystal, each below that crystal's stepCount.
std::vector<bool> CStarBoard::Lit(const SStarState& state) const
{
    std::vector<bool> lit(crystals.size(), false);
    std::vector<int> glowing;
    for (size_t c = 0; c < crystals.size(); ++c)
        if (crystals[c].first) {
            lit[c] = true;
            glowing.push_back(int(c));
        }
    while (!glowing.empty()) {
        const int c = glowing.back();
        glowing.pop_back();
        const int step = state[size_t(c)];
        for (const SRay& ray : crystals[size_t(c)].rays) {
            const int target = ray.targets[size_t(step)];
            if (target < 0 || lit[size_t(target)]) continue;
            // Marked before it is pushed, so a crystal enters the stack once at most and rays that
            // form a circle cannot keep the loop running.
            lit[size_t(target)] = true;
            glowing.push_back(target);
        }
    }
    return lit;
}

bool CStarBoard::IsSolved(const SStarState& state) const
{
    const std::vector<bool> lit = Lit(state);
    return std::all_of(lit.begin(), lit.end(), [](bool on) { return on; });
}

} // namespace star
