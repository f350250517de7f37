/*
 * Describes each worker type by speed, sprite offset, voice names, stroke frames and animations,
 * all fixed in code. WorkerTypeInfo is the way in: its first call runs BuildTable, which fills one
 * entry per type with the help of OrdinaryAnimations and Walker, and later calls read the same
 * constant table. The references it returns therefore stay valid until the program ends.
 */
#include "Game/level/workers/WorkerTypes.h"

#include <array>

namespace velkar {

namespace {

constexpr const char* kLoop = "forwardLoop";
constexpr const char* kOnce = "forwardOnce";

// Joins the path of a person's own folder: Own("dwarf", "run") gives "images/person/dwarf/run".
std::string Own(const char* folder, const char* name) { return std::string("images/person/") + folder + "/" + name; }

// The animations every ordinary worker (the heroine and her three companions) has; the work
// animation and the jump differ per person.
std::map<int, SFrameRecord> OrdinaryAnimations(const char* folder, SFrameRecord work, const char* jump)
{
    // Each record reads folder, mode, frame count, seconds per frame, first frame. Frame numbers
    // start at the last value, so run covers 1 to 20 and run_with_bag 25 to 44. Boat and happy use
    // one folder for everybody.
    return {
        {kAnimWork, std::move(work)},
        {kAnimRepair, {Own(folder, "repair"), kLoop, 20, 0.042f, 50}},
        {kAnimRun, {Own(folder, "run"), kLoop, 20, 0.03f, 1}},
        {kAnimRunWithBag, {Own(folder, "run_with_bag"), kLoop, 20, 0.03f, 25}},
        {kAnimTake, {Own(folder, "take"), kOnce, 12, 0.04f, 150}},
        {kAnimIdle, {Own(folder, "idle"), kLoop, 12, 0.08f, 170}},
        {kAnimCarry, {Own(folder, "carry"), kLoop, 16, 0.05f, 50}},
        {kAnimBoat, {"images/misc/boat", kLoop, 12, 0.08f, 1}},
        {kAnimJump, {jump, kOnce, 16, 0.05f, 1}},
        {kAnimHappy, {"images/person/happy", kLoop, 12, 0.08f, 1}},
        {kAnimFishing, {Own(folder, "fishing"), kLoop, 12, 0.08f, 200}},
        {kAnimFishingEnd, {Own(folder, "fishing_end"), kOnce, 10, 0.06f, 220}},
        {kAnimInjure, {Own(folder, "injure"), kLoop, 8, 0.1f, 240}},
        {kAnimTired, {Own(folder, "tired"), "pingPong", 8, 0.08f, 260}},
    };
}

// The short set for persons who mainly walk. An id left out has no entry, so a reader of the
// constant table must look it up with find or at.
std::map<int, SFrameRecord> Walker(const char* folder, bool bag)
{
    std::map<int, SFrameRecord> animations{
        {kAnimRun, {Own(folder, "run"), kLoop, 20, 0.03f, 1}},
        {kAnimIdle, {Own(folder, "idle"), kLoop, 12, 0.08f, 170}},
        {kAnimBoat, {"images/misc/boat", kLoop, 12, 0.08f, 1}},
    };
    if (bag) animations[kAnimRunWithBag] = {Own(folder, "run_with_bag"), kLoop, 20, 0.03f, 25};
    return animations;
}

// Entries are placed by enum value, so their order here is free. A new type without an entry would
// keep an empty name, speed 0 and no animations.
std::array<SWorkerTypeInfo, kWorkerTypeCount> BuildTable()
{
    constexpr const char* kJumpVictoria = "images/misc/jump/victoria";
    constexpr const char* kJumpAtos = "images/misc/jump/atos";
    std::array<SWorkerTypeInfo, kWorkerTypeCount> table;
    // The braces follow the field order of SWorkerTypeInfo. A stroke frame must lie within the
    // work animation: here frames 130 to 145 contain 132.
    table[kHeroine] = {"worker", 220, {0, -15, 0}, {"voice_victoria_1", "voice_victoria_2"}, {132}, {},
                       OrdinaryAnimations("worker", {Own("worker", "mine"), kLoop, 16, 0.05f, 130}, kJumpVictoria)};
    table[kAtos] = {"atos", 230, {-5, -25, 0}, {"voice_athos_1", "voice_athos_2", "voice_athos_3"}, {83}, {},
                    OrdinaryAnimations("atos", {Own("atos", "mine"), kLoop, 21, 0.042f, 75}, kJumpAtos)};
    table[kPortos] = {"portos", 225, {-5, -15, 0}, {"voice_porthos_1", "voice_porthos_2", "voice_porthos_3"}, {82}, {},
                      OrdinaryAnimations("portos", {Own("portos", "mine"), kLoop, 21, 0.042f, 75}, kJumpAtos)};
    table[kAramis] = {"aramis", 225, {-5, -25, 0}, {"voice_aramis_1", "voice_aramis_2", "voice_aramis_3"}, {91}, {},
                      OrdinaryAnimations("aramis", {Own("aramis", "mine"), kLoop, 20, 0.042f, 81}, kJumpAtos)};

    // Both stroke frames, 26 and 44, also have a sound of their own. Walker gives no repair
    // animation, so it is added below.
    table[kDwarf] = {"dwarf", 210, {-5, 3, 0}, {"voice_craftsman_1"}, {26, 44},
                     {{26, "wave2_blacksmith_1"}, {44, "wave2_blacksmith_2"}}, Walker("dwarf", false)};
    // The dwarf's hammer strokes and the repair strokes fall inside its repair animation.
    table[kDwarf].animations[kAnimRepair] = {Own("dwarf", "repair"), kLoop, 40, 0.042f, 20};
    table[kTaxer] = {"taxer", 200, {-5, -25, 0}, {"voice_taxer_1"}, {26, 43}, {}, Walker("taxer", true)};
    table[kThief] = {"thief", 140, {-5, -30, 0}, {"voice_thief_1"}, {26}, {}, Walker("thief", true)};

    table[kGuardsman] = {"guardsman", 50, {0, -25, 0}, {"voice_guardsman_1", "voice_guardsman_2"}, {}, {}, {}};
    table[kGuardsman].animations = {
        {kAnimWork, {"images/person/guardsman/break", kLoop, 41, 0.042f, 85}},
        {kAnimRun, {"images/misc/guardian/move", kLoop, 20, 0.03f, 1}},
        {kAnimIdle, {"images/misc/guardian/stay", kLoop, 12, 0.08f, 1}},
    };
    // The voice list is empty, so code that picks a voice must allow for none.
    table[kValdor] = {"valdor", 225, {0, -25, 0}, {}, {}, {}, {}};
    table[kValdor].animations = {
        {kAnimWork, {"images/misc/valdor/fight", kLoop, 21, 0.042f, 35}},
        {kAnimRun, {"images/misc/valdor/run", kLoop, 20, 0.03f, 1}},
        {kAnimIdle, {"images/misc/valdor/stay", kLoop, 12, 0.08f, 1}},
    };
    return table;
}

} // namespace

const SWorkerTypeInfo& WorkerTypeInfo(int type)
{
    // Built on the first call, so no other static object can read it before it is filled.
    static const std::array<SWorkerTypeInfo, kWorkerTypeCount> table = BuildTable();
    // Both -1 and 9 fall back to the heroine, which keeps the index in range.
    return table[size_t(type >= 0 && type < kWorkerTypeCount ? type : kHeroine)];
}

} // namespace velkar
