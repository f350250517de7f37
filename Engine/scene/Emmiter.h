#pragma once

#include "Engine/scene/BaseObject.h"
#include "Engine/scene/Particle.h"

#include <cstdint>
#include <vector>

namespace pugi {
class xml_node;
}

namespace Xal {

class CTextureResource;

// Birth places of an emitter's particles.
enum EParticleZone { ZonePoint = 0, ZoneRing = 1, ZoneRectangle = 2, ZonePointList = 3, ZoneMask = 4 };

// min + (max - min) * r / 32767 with r the C library generator's next number cut to the
// 0..32767 range the formula was made for; both ends can occur, min > max works backwards.
float ParticleRandom(float min, float max);
int ParticleRandomNumber();

// A fixed pool of particles and the ranges each new particle draws its values from. The
// parameters are public: descriptions fill them, and code that builds emitters itself
// sets the point-list and mask zones.
class CEmmiter : public CBaseObject {
public:
    // Pools larger than this come from damaged descriptions and are refused.
    static constexpr int kMaxParticles = 100000;
    // Particles of all emitters together: pools are made whole when an effect is created,
    // and many large ones would take gigabytes (100 of 100000 took 2.8 GB).
    static constexpr int64_t kMaxPooledParticles = 250000;
    // Particles in the pools of every emitter now.
    static int64_t PooledParticles();

    explicit CEmmiter(std::string name = "UnnamedObject");
    ~CEmmiter() override;

    int OnMouseMove() override { return 0; }
    int Update() override;
    int Draw() override;

    // Makes count inactive particles sharing the texture at texturePath (the placeholder
    // when it is missing); an existing pool is replaced.
    void CreatePool(const std::string& texturePath, int poolSize);
    // Births n particles into free slots; -1 means the rate, and does nothing while stopped.
    void Emit(int n);
    int ActiveCount() const;
    CTextureResource* PoolTexture() const { return poolTexture; }

    // One block, walked front to back every frame.
    std::vector<CParticle> particles;
    int count = 0;
    bool stopped = true;
    float emissionTime = 0.0f;
    float speedMin = 0.0f, speedMax = 0.0f;
    float velocityMin = 0.0f, velocityMax = 0.0f;
    float angularMin = 0.0f, angularMax = 0.0f;
    float lifeMin = 0.0f, lifeMax = 0.0f;
    FloatColor startColor, midColor, endColor;
    int rate = 0;
    Vector sizeMin, sizeMax;
    float angleMin = 0.0f, angleMax = 0.0f;
    bool additive = true;
    int zoneType = ZonePoint;
    float ringMin = 0.0f, ringMax = 0.0f;
    float halfWidth = 0.0f, halfHeight = 0.0f;
    Vector zoneOrigin;
    std::vector<Vector> points;
    int nextPoint = 0;
    std::vector<uint8_t> mask;
    int maskWidth = 0, maskHeight = 0;

private:
    // Births up to n particles from the first slot (n is spent per birth; the scan stops
    // once it is spent, so n = 0 still fills the first slot when it is free).
    void EmitFromPool(int n);
    // False when a used-up point list stopped the emission.
    bool BirthPlace(float angle, Vector& place);
    Vector MaskCell();
    void RefreshSpace();
    void ReleasePoolTexture();

    void ReleasePool();

    CTextureResource* poolTexture = nullptr;
    bool textureCounted = false;
    int64_t pooledHere = 0; // what this emitter counts in PooledParticles
    // The emitter's world placement, parent of every particle's placement.
    Transform particleSpace;
};

// Reads the parameter elements of a particle description into emitter, in their fixed
// order; a missing element prints "<name> param is not exist" and keeps the defaults.
void ReadEmitterParameters(const pugi::xml_node& root, CEmmiter& emitter);

} // namespace Xal
