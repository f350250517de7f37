#include "Engine/scene/Particle.h"

#include "Engine/core/Engine.h"
#include "Engine/core/SineTable.h"

#include <cmath>

namespace Xal {

namespace {

float Mix(float from, float to, float e) { return from + (to - from) * e; }

FloatColor Mix(const FloatColor& from, const FloatColor& to, float e)
{
    return {Mix(from.a, to.a, e), Mix(from.r, to.r, e), Mix(from.g, to.g, e), Mix(from.b, to.b, e)};
}

} // namespace

CParticle::CParticle()
{
    mesh.vertices.resize(4);
    mesh.indices.assign(std::begin(kQuadIndices), std::end(kQuadIndices));
    const float us[4] = {0, 1, 0, 1};
    const float vs[4] = {0, 0, 1, 1};
    for (size_t i = 0; i < 4; ++i) {
        mesh.vertices[i].u = us[i];
        mesh.vertices[i].v = vs[i];
    }
}

void CParticle::Spawn(float lifeTime, const FloatColor& start, const FloatColor& mid, const FloatColor& end,
                      float angleRadians, float startSpeed, float startAcceleration, const Vector& sizes, float angular)
{
    if (active) return;
    elapsed = 0.0f;
    finished = false;
    life = lifeTime;
    startColor = start;
    midColor = mid;
    endColor = end;
    angle = angleRadians;
    direction = {std::cos(angle), -std::sin(angle), 0.0f};
    speed = startSpeed;
    acceleration = startAcceleration;
    angularVelocity = angular;
    sizeKeys = sizes;
    transform.rotation = 0.0f;
    active = true;
    Update();
}

void CParticle::Update() { Update(HasEngine() ? float(GetEngine().frameDelta) : 0.0f); }

void CParticle::Update(float dt)
{
    if (!active) return;
    elapsed += dt;
    // A life of zero (or less) ends at the first update instead of dividing by it.
    float t = life > 0.0f ? elapsed / life : 1.0f;
    if (!(t < 1.0f)) {
        t = 1.0f;
        active = false;
        finished = true;
    }
    speed += acceleration * dt;
    if (angularVelocity != 0.0f) {
        angle += angularVelocity * dt;
        // Every frame for every spinning particle: the engine's sine table, as all rotations use.
        direction = {SineTable::Cos(angle), -SineTable::Sin(angle), 0.0f};
        transform.rotation = angle;
    }
    transform.position.x += direction.x * speed * dt;
    transform.position.y += direction.y * speed * dt;

    FloatColor now;
    if (t <= 0.5f) {
        const float e = 2.0f * t;
        now = Mix(startColor, midColor, e);
        size = Mix(sizeKeys.x, sizeKeys.y, e);
    } else {
        const float e = 2.0f * (t - 0.5f);
        now = Mix(midColor, endColor, e);
        size = Mix(sizeKeys.y, sizeKeys.z, e);
    }
    color = now.ToColor();
    RebuildQuad();
}

void CParticle::RebuildQuad()
{
    transform.hotSpotOffset = {size * 0.5f, size * 0.5f, 0.0f};
    const Transform world = transform.parent ? transform.CombinedWith(*transform.parent) : transform;
    const Matrix2D m = DrawingMatrix(world);
    const float flipY = HasEngine() ? GetEngine().render.FlipY() : 0.0f;
    // Top-left, top-right, bottom-left, bottom-right, as every sprite.
    const float xs[4] = {0, size, 0, size};
    const float ys[4] = {0, 0, size, size};
    for (size_t i = 0; i < 4; ++i) {
        const Vector corner = m.Apply({xs[i], ys[i], 0.0f});
        SVertex& vertex = mesh.vertices[i];
        vertex.x = corner.x;
        vertex.y = flipY - corner.y;
        vertex.z = 0.0f;
        vertex.color = color.argb;
    }
}

} // namespace Xal
