#pragma once

#include "Engine/scene/BaseObject.h"

#include <vector>

namespace velkar {
class CFilm;
}

namespace final_fight {

struct SGuardData;

// One fighter of a wave: it comes in (show), stands (stay, looped) and goes away (hide).
class CGuard : public Xal::CBaseObject {
public:
    explicit CGuard(const SGuardData& data);

    virtual int GetId() const { return id; }
    virtual void SetId(int value) { id = value; }

    velkar::CFilm* Stay() const { return stay; }
    velkar::CFilm* Hide() const { return hide; }
    velkar::CFilm* Show() const { return show; }
    // Stops standing and goes away.
    void Leave();

private:
    int id = 0;
    velkar::CFilm* stay = nullptr;
    velkar::CFilm* hide = nullptr;
    velkar::CFilm* show = nullptr;
};

// A place of the arena a guard stands in, and the outline a strike on it must hit.
class CGuardArea : public Xal::CBaseObject {
public:
    CGuardArea(const Xal::Vector& at, std::vector<Xal::Vector> outline);

    // Its position (where the guard stands) is the object's own.
    virtual int GetGuard() const { return guard; }
    virtual void SetGuard(int value) { guard = value; }
    bool Contains(const Xal::Vector& point) const;

private:
    std::vector<Xal::Vector> outline;
    int guard = -1;
};

} // namespace final_fight
