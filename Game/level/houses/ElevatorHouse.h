#pragma once

#include "Game/level/houses/BaseHouseObject.h"

#include <deque>

namespace velkar {

class CPerson;

// A lift between two road points, driven from the points' step scripts. Its cabin (a back
// and a front part) rides up and down; persons wait in a queue while it is busy. Before it
// is repaired it blocks its point and takes no riders.
class CElevatorHouseObject : public CBaseHouseObject {
public:
    static constexpr float kRideSeconds = 0.7f;
    static constexpr float kEmptyRideSeconds = 0.8f;
    static constexpr float kBackRise = 82.5f;
    static constexpr float kFrontRise = 110.0f;
    static constexpr float kRiderRise = 93.5f;
    static constexpr int kBackLayerAbove = 200;
    static constexpr float kBackAbove = 5.0f;

    CElevatorHouseObject();
    ~CElevatorHouseObject() override;
    bool BlocksRoad() const override { return level == 0; }
    std::string LevelImage(int n) const override;
    void Take() override;

    // A person asks for a ride up or down to the destination point; false when the lift
    // is broken (the person rides on its own then).
    bool Request(CPerson* person, bool up, int destination);
    // The lift the person meant, if the object is one.
    static bool TakeRequest(CBasePathObject& object, CPerson& person, bool up, int destination);

    bool IsCabinUp() const { return cabinUp; }
    bool IsIdle() const { return idle; }
    size_t Waiting() const { return requests.size(); }

protected:
    void MakeArt() override;
    void SetLevelInternal(int n, bool silent) override;

private:
    struct SRequest {
        bool up = true;
        CPerson* person = nullptr;
        int destination = -1;
    };
    void Ride(const SRequest& request);
    void RideFinished(SRequest request);
    void ServeQueue();

    Xal::CGraphicsObject* broken = nullptr;
    Xal::CGraphicsObject* back = nullptr;
    Xal::CGraphicsObject* front = nullptr;
    Xal::CGraphicsObject* snow = nullptr;
    bool cabinUp = false;
    bool idle = true;
    std::deque<SRequest> requests;
    std::vector<int> rideTweens;
};

} // namespace velkar
