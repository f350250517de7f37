#pragma once

#include "Game/level/objects/BasePathObject.h"

namespace Xal {
class CGraphicsObject;
}

namespace velkar {

// A trader who reaps a field for the player: ordered, he walks to his field, works there,
// sends the crop (flax or cotton) to his home spot and, once a worker picked it up, comes home.
class CReaperObject : public CBasePathObject {
public:
    static constexpr const char* kStandArt = "images/misc/reaper/0.png";
    static constexpr const char* kWorkArt = "images/misc/reaper/1.png";
    static constexpr const char* kShadowArt = "images/misc/reaper_shadow.png";

    std::string GetTypeName() const override;
    int GetOrderKind() const override { return kReaperOrder; }
    float GetWorkDuration() const override;
    void LoadExtra(const pugi::xml_node& element) override;
    void Take() override;
    int Update() override;

    void SetFieldCoordinates(float x, float y)
    {
        field = {x, y, 0.0f};
        fieldSet = true;
    }
    void SetReaperType(int type);
    int GetReaperType() const { return reaperType; }
    bool IsWorking() const { return working; }
    // The crop he made last, until it is picked up.
    CBasePathObject* GetProduct() const { return product; }

private:
    void ArriveAtField();
    void Harvest();
    void ComeHome();
    void MoveVia(const Xal::Vector& to, float fade, std::function<void()> then);

    Xal::Vector home;
    Xal::Vector field;
    int reaperType = -1;
    bool working = false;
    bool fieldSet = false;
    float cropFlight = 1.0f; // 0 to 1 along the crop's way home
    bool cropInFlight = false;
    CBasePathObject* product = nullptr;
    Xal::CGraphicsObject* stand = nullptr;
    Xal::CGraphicsObject* work = nullptr;
};

} // namespace velkar
