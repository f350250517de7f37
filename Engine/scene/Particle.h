#pragma once

#include "Engine/core/Types.h"
#include "Engine/render/Mesh.h"
#include "Engine/scene/Transform.h"

#include <array>

namespace Xal {

class CTextureResource;

// The emitter's world placement as every particle quad of a frame needs it: worked out
// once per frame instead of once per particle.
struct SParticleSpace {
    Transform world;
    float cos = 1.0f;
    float sin = 0.0f;
    float flipY = 0.0f;

    // world none is the identity.
    static SParticleSpace Of(const Transform* world, float flipY);
};

// One particle of an emitter's pool: a textured square that moves in the emitter's space
// and changes colour and size in two straight stages (birth to half life, half life to
// death). Its placement's parent is the emitter's world placement.
class CParticle {
public:
    CParticle();

    // Starts a new life; ignored while the particle is alive. The particle is updated once
    // at once, so it is already a frame old when first drawn.
    void Spawn(float lifeTime, const FloatColor& start, const FloatColor& mid, const FloatColor& end, float angleRadians,
               float startSpeed, float startAcceleration, const Vector& sizes, float angular);
    // One frame of dt seconds (the engine's frame time when not given); only while active.
    // Without a space the particle reads its parent placement and the renderer itself.
    void Update(float dt, const SParticleSpace& space);
    void Update(float dt);
    void Update();

    bool active = false;
    bool finished = false;
    float elapsed = 0.0f;
    float life = 0.0f;
    FloatColor startColor, midColor, endColor;
    Vector direction{1.0f, 0.0f, 0.0f};
    float angle = 0.0f;
    float speed = 0.0f;
    float acceleration = 0.0f;
    float angularVelocity = 0.0f;
    Vector sizeKeys;
    Transform transform;
    CTextureResource* texture = nullptr;
    // Top-left, top-right, bottom-left, bottom-right, as every sprite's quad.
    std::array<SVertex, 4> quad;
    // Colour and side length of the last update, as drawn.
    Color color;
    float size = 0.0f;

private:
    void RebuildQuad(const SParticleSpace& space);

    // Cosine and sine of the last world rotation drawn with.
    float turnedFor = 0.0f;
    float turnCos = 1.0f;
    float turnSin = 0.0f;
};

} // namespace Xal
