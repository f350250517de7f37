#pragma once

#include "Engine/scene/BaseObject.h"

#include <string>

namespace velkar {

// Something that stands on a road point: an obstacle, a resource, a scripted object, a
// house. The level loader makes one per "object" element of the road file through the
// path-object factory; the families of objects override the virtual operations.
class CBasePathObject : public Xal::CBaseObject {
public:
    // What the object is, for the order queue and the road loader.
    enum Category { Ordinary = 0, GuardsmanHouse = 1, House = 2, MainHouse = 3, ValdorTarget = 4, Elevator = 5 };

    explicit CBasePathObject(std::string name = "UnnamedObject") : CBaseObject(std::move(name)) {}

    virtual std::string GetTypeName() const { return typeName; }
    virtual bool IsSpeedAffected() const { return speedAffected; }
    virtual void SetSpeedAffected(bool on) { speedAffected = on; }
    virtual void OnClick() {}
    virtual void BeginTake() {}
    virtual void PlayHitSound() {}
    virtual void Take() {}
    virtual void GiveRewards() {}
    // Whether route finding must treat the object's point as closed.
    virtual bool BlocksRoad() const { return false; }
    // The family's own attributes and art.
    virtual void LoadExtra(const pugi::xml_node&) {}

    // Reads the attributes every object has ("point", "x", "y", "sx"/"sy", "angle", the
    // scripts), runs the init script and then LoadExtra.
    void Load(const pugi::xml_node& element);

    void SetResourceId(const std::string& name) { typeName = name; }
    int GetPoint() const { return point; }
    void SetPoint(int index) { point = index; }
    int GetCategory() const { return category; }
    // The level's main house (its home point starts every route of the workers).
    bool IsMain() const { return isMain; }
    bool IsTaken() const { return taken; }

protected:
    std::string typeName;
    int point = 0;
    int category = Ordinary;
    bool isMain = false;
    bool taken = false;
    bool beingTaken = false;
    bool speedAffected = true;
    std::string initScript;
    std::string beginTakeScript;
    std::string takeScript;
};

} // namespace velkar
