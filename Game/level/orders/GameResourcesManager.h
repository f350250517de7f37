#pragma once

#include "Engine/scene/BaseObject.h"
#include "Engine/scene/ObjectRef.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace Xal {
class CLabelObject;
}

namespace velkar {

class CSceneVelkar;
class CGameTasks;

// "g_GameResources": the five resource counters of the HUD and the pop-ups that rise when
// something is gained or paid.
class CGameResourcesManager : public Xal::CBaseObject {
public:
    static constexpr int kKinds = 5;
    // A counter's slot on the HUD holds six digits (or a minus and five); scripts and
    // pick-ups keep the counters within this range, with a message when they would leave it.
    static constexpr int kMaxCounter = 999999;
    static constexpr int kMinCounter = -99999;
    static constexpr float kPulseGrowth = 0.2f;
    static constexpr float kPulseSeconds = 0.4f;
    static constexpr float kPopUpStagger = 0.5f;
    static constexpr float kPopUpScale = 0.5f;
    static constexpr float kPopUpRise = 40.0f;
    static constexpr float kPopUpRiseSeconds = 0.9f;
    static constexpr float kPopUpGrowSeconds = 0.3f;
    static constexpr float kPopUpGrownScale = 0.75f;
    static constexpr float kPopUpLabelGap = 10.0f;

    using Watch = std::function<void(int argument)>;

    // tasks may be null (nothing credits goals then).
    CGameResourcesManager(CSceneVelkar* scene, CGameTasks* tasks);

    // Script "Init": the five counters, shown in their labels.
    void Init(int food, int wood, int stone, int iron, int gold);
    void Add(int kind, int amount);
    void Spend(int kind, int amount);
    int Get(int kind) const;
    // A watch calls back each time the kind's counter is added to and reaches threshold.
    void AddWatch(int kind, int threshold, Watch callback, int argument);
    // The picture of item rises with value from the object, or from the main house.
    void ShowPopUp(const std::string& item, int value, Xal::CBaseObject* at);

    // Refreshes the houses' upgrade markers after a counter changes; the houses install it.
    void SetHouseMarkerRefresh(std::function<void()> refresh) { refreshMarkers = std::move(refresh); }

    int Update() override;

    // Resource kind 0..4 → goal kind; 0 for anything else.
    static int GoalKind(int kind);
    static const char* ResourceName(int kind);

private:
    void Change(int kind, int amount);
    void ShowCounter(int kind, bool pulse);

    CSceneVelkar* scene = nullptr;
    Xal::CObjectRef<CGameTasks> tasks;
    std::array<int, kKinds> counters{};
    std::array<Xal::CObjectRef<Xal::CLabelObject>, kKinds> labels{}; // HUD labels a script may remove
    float baseScale = 1.0f;
    std::map<std::pair<int, int>, std::pair<Watch, int>> watches;
    std::map<const Xal::CBaseObject*, float> popUpDelays;
    std::function<void()> refreshMarkers;
};

} // namespace velkar
