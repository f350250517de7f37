#pragma once

#include "Game/level/objects/BasePathObject.h"

namespace Xal {
class CClip;
class CGraphicsObject;
class CVideoObject;
} // namespace Xal

namespace velkar {

// Something a worker picks up: it blocks its point until taken, and the pick-up itself is
// the job (no timed work). Taking it fades the picture out.
class CResourceObject : public CBasePathObject {
public:
    // texture may hold "{climate}", replaced by the object's climate.
    CResourceObject(const char* texture, float artScale = 1.0f) : texture(texture), artScale(artScale) {}
    int GetOrderKind() const override { return kPickUp; }
    void LoadExtra(const pugi::xml_node& element) override;
    void Take() override;
    std::string TextureFile() const;

protected:
    const char* texture;
    float artScale;
    Xal::CGraphicsObject* image = nullptr;
};

class CWoodObject : public CResourceObject {
public:
    CWoodObject() : CResourceObject("images/elements/resources/wood_{climate}.png", 0.66f) {}
};
class CFoodObject : public CResourceObject {
public:
    CFoodObject() : CResourceObject("images/elements/resources/food_{climate}.png") {}
};
class CStoneObject : public CResourceObject {
public:
    CStoneObject() : CResourceObject("images/elements/resources/stone_{climate}.png") {}
};
class CIronObject : public CResourceObject {
public:
    CIronObject() : CResourceObject("images/elements/resources/iron_{climate}.png") {}
};
class CCottonObject : public CResourceObject {
public:
    CCottonObject() : CResourceObject("images/elements/resources/cotton.png") {}
};
class CFlaxObject : public CResourceObject {
public:
    CFlaxObject() : CResourceObject("images/elements/resources/flax/flax.png") {}
};

// Gold: taxers collect it while its taxer flag is set (the level file's "taxer" attribute);
// picking it up advances the gold trophies.
class CGoldObject : public CResourceObject {
public:
    CGoldObject() : CResourceObject("images/elements/resources/gold_{climate}.png") {}
    int GetOrderKind() const override { return taxer ? kTaxerCollect : kPickUp; }
    virtual void SetTaxer(bool on) { taxer = on; }
    bool IsTaxer() const { return taxer; }
    void LoadExtra(const pugi::xml_node& element) override;
    void Save(pugi::xml_node& element) const override;
    void GiveRewards() override;

private:
    bool taxer = false;
};

// A pumpkin that grows again after each harvest.
class CPumpkinObject : public CBasePathObject {
public:
    static constexpr const char* kArt = "animations/pumpkin.xml";
    int GetOrderKind() const override { return kCarryAway; }
    void LoadExtra(const pugi::xml_node& element) override;
    void BeginTake() override;
    void Take() override;
    void PlayHitSound() override;
    // A pumpkin growing back grows fast from now on (a booster); whether it was growing.
    bool HurryGrowth();
    bool IsGrowing() const;

private:
    void Show(Xal::CClip* clip);
    void Regrown();
    Xal::CClip* idle = nullptr;
    Xal::CClip* carry = nullptr;
    Xal::CClip* grow = nullptr;
};

// Fish in the water: ordering needs a fishing rod in the inventory.
class CFishObject : public CBasePathObject {
public:
    static constexpr const char* kVideo = "video/fish.ogg";
    int GetOrderKind() const override { return kFishing; }
    void LoadExtra(const pugi::xml_node& element) override;
    void OnClick() override;
    void Take() override;
};

class CFishBarrelObject : public CResourceObject {
public:
    CFishBarrelObject() : CResourceObject("images/elements/resources/fish_barrel.png") {}
    int GetOrderKind() const override { return kCarryAway; }
    void LoadExtra(const pugi::xml_node& element) override;
    void Take() override;
};

} // namespace velkar
