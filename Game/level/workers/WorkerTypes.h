#pragma once

#include "Engine/core/Types.h"

#include <map>
#include <string>
#include <vector>

namespace velkar {

// Who a worker is.
enum WorkerType { kHeroine = 0, kAtos = 1, kPortos = 2, kAramis = 3, kDwarf = 4, kTaxer = 5, kThief = 6,
                  kGuardsman = 7, kValdor = 8, kWorkerTypeCount = 9 };

// What a worker's sprite shows, by id.
enum WorkerAnimation { kAnimWork = 0, kAnimRepair = 1, kAnimRun = 2, kAnimRunWithBag = 3, kAnimTake = 4,
                       kAnimIdle = 5, kAnimCarry = 6, kAnimBoat = 7, kAnimJump = 8, kAnimHappy = 10,
                       kAnimFishing = 11, kAnimFishingEnd = 12, kAnimInjure = 13, kAnimTired = 14 };

// One frame animation: the frames of direction d are "<folder>/<d>/<frame>.png".
struct SFrameRecord {
    std::string folder;
    std::string mode; // "forwardLoop", "forwardOnce", "pingPong"
    int frameCount = 0;
    float interval = 0.0f;
    int firstFrame = 0;

    // The texture path the frame animation is given for one direction.
    std::string DirectionPath(int direction) const { return folder + "/" + std::to_string(direction) + ".png"; }
    std::string FramePath(int direction, int frame) const
    {
        return folder + "/" + std::to_string(direction) + "/" + std::to_string(frame) + ".png";
    }
    bool Contains(int frame) const { return frame >= firstFrame && frame < firstFrame + frameCount; }
};

// A sound a worker makes on one frame of its sprite.
struct SStrokeSound {
    int frame = 0;
    std::string sound;
};

struct SWorkerTypeInfo {
    const char* who = "";
    float speed = 0.0f; // the thief adds 0..15 at random
    Xal::Vector spriteOffset;
    std::vector<std::string> voices;
    // Frames of the work animation that strike the target in job 8.
    std::vector<int> strokeFrames;
    // Frames that play a sound of their own (the dwarf's hammer).
    std::vector<SStrokeSound> strokeSounds;
    std::map<int, SFrameRecord> animations;
};

// The fixed table of worker types; an unknown type gives the heroine's.
const SWorkerTypeInfo& WorkerTypeInfo(int type);

// Frames on which jobs 14 and 18 strike the target, and the one of job 13.
inline constexpr int kRepairStrokeFrames[] = {55, 69, 89, 133};
inline constexpr int kGrassStrokeFrame = 54;

} // namespace velkar
