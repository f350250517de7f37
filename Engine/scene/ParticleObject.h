#pragma once

#include "Engine/scene/ObjectRef.h"
#include "Engine/scene/BaseObject.h"

#include <string>

namespace Xal {

class CEmmiter;

// A particle effect in the scene tree: it reads a description file and owns the emitter
// it describes as its child.
class CParticleObject : public CBaseObject {
public:
    explicit CParticleObject(std::string name = "UnnamedObject");

    // Screen element "particle": "path", "play_from_start", and "opaque", which holds the
    // emission seconds (0: until stopped).
    void LoadAttributes(const pugi::xml_node& element) override;

    // Reads the description at path and makes its emitter; play starts emitting for
    // seconds (0: until Stop).
    void Init(const std::string& path, bool play, float seconds);
    void Play(float seconds);
    // n particles at once in any state; -1 means the emitter's rate, and only while it plays.
    void Shoot(int n);
    // No more births; living particles finish their lives.
    void Stop();

    CEmmiter* GetEmitter() const { return emitter; }
    const std::string& GetPath() const { return path; }

private:
    CObjectRef<CEmmiter> emitter; // owned as a child; null once a script removes it
    std::string path;
};

} // namespace Xal
