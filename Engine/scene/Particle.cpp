/*
 * Moves a particle through its life and writes its quad ready to draw. Spawn sets the start state,
 * and each Update advances age, speed, direction and position, blends colour and size, then
 * rebuilds the vertices. The emitter's transform is reduced once to an SParticleSpace, which can
 * be passed to many particles so that its sine and cosine are not looked up for each. When its
 * life is over a particle clears active and sets finished, and later updates do nothing until it
 * is spawned again.
 */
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

SParticleSpace SParticleSpace::Of(const Transform* world, float flipY)
{
    SParticleSpace space;
    if (world) space.world = *world;
    if (space.world.rotation != 0.0f) {
        space.cos = SineTable::Cos(space.world.rotation);
        space.sin = SineTable::Sin(space.world.rotation);
    }
    space.flipY = flipY;
    return space;
}

// Texture coordinates are set once here; RebuildQuad writes only positions and colour.
CParticle::CParticle()
{
    const float us[4] = {0, 1, 0, 1};
    const float vs[4] = {0, 0, 1, 1};
    for (size_t i = 0; i < 4; ++i) {
        quad[i].u = us[i];
        quad[i].v = vs[i];
    }
}

void CParticle::Spawn(float lifeTime, const FloatColor& start, const FloatColor& mid, const FloatColor& end,
                      float angleRadians, float startSpeed, float startAcceleration, const Vector& sizes, float angular)
{
    // A living particle is never restarted; the call is ignored until its life has ended.
    if (active) return;
    elapsed = 0.0f;
    finished = false;
    life = lifeTime;
    startColor = start;
    midColor = mid;
    endColor = end;
    angle = angleRadians;
    // Sine is negated because y grows downwards here, so a positive angle moves the particle up.
    direction = {std::cos(angle), -std::sin(angle), 0.0f};
    speed = startSpeed;
    acceleration = startAcceleration;
    angularVelocity = angular;
    sizeKeys = sizes;
    transform.rotation = 0.0f;
    active = true;
    // Builds the quad at once, so a new particle can be drawn before its next regular update. This
    // also ages it by one frame.
    Update();
}

void CParticle::Update() { Update(HasEngine() ? float(GetEngine().frameDelta) : 0.0f); }

void CParticle::Update(float dt)
{
    if (!active) return;
    Update(dt, SParticleSpace::Of(transform.parent, HasEngine() ? GetEngine().render.FlipY() : 0.0f));
}

void CParticle::Update(float dt, const SParticleSpace& space)
{
    if (!active) return;
    elapsed += dt;
    // A life of zero (or less) ends at the first update instead of dividing by it.
    float t = life > 0.0f ? elapsed / life : 1.0f;
    // Written as a negation so that a t that is not a number ends the particle too.
    if (!(t < 1.0f)) {
        t = 1.0f;
        active = false;
        finished = true;
    }
    speed += acceleration * dt;
    // Without spin the angle only steers the travel, and the quad keeps the rotation of 0 set in
    // Spawn.
    if (angularVelocity != 0.0f) {
        angle += angularVelocity * dt;
        // Every frame for every spinning particle: the engine's sine table, as all rotations use.
        direction = {SineTable::Cos(angle), -SineTable::Sin(angle), 0.0f};
        transform.rotation = angle;
        if (space.world.rotation == 0.0f) {
            // The world rotation is the particle's own: its turn is the direction just found.
            turnedFor = angle;
            // Fills the cache that RebuildQuad checks, sparing it a second lookup. The sign flips
            // back because direction.y holds the negated sine.
            turnCos = direction.x;
            turnSin = -direction.y;
        }
    }
    transform.position.x += direction.x * speed * dt;
    transform.position.y += direction.y * speed * dt;

    FloatColor now;
    // The first half of life blends start to mid and the second mid to end. With size keys 10, 20
    // and 0, t 0.25 gives 15 and t 0.75 gives 10.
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
    RebuildQuad(space);
}

void CParticle::RebuildQuad(const SParticleSpace& space)
{
    const float half = size * 0.5f;
    transform.hotSpotOffset = {half, half, 0.0f};
    // The map of DrawingMatrix(transform.CombinedWith(space.world)), written out so that the
    // space's rotation is looked up once per frame and the particle's once per turn.
    const Transform& p = space.world;
    const float px = transform.position.x * p.scale.x;
    const float py = transform.position.y * p.scale.y;
    const float wx = px * space.cos - py * space.sin + p.position.x;
    const float wy = py * space.cos + px * space.sin + p.position.y;
    const float rotation = transform.rotation + p.rotation;
    // The exact comparison is intended: an unchanged rotation reuses the stored sine and cosine.
    if (rotation != turnedFor) {
        turnedFor = rotation;
        turnCos = rotation != 0.0f ? SineTable::Cos(rotation) : 1.0f;
        turnSin = rotation != 0.0f ? SineTable::Sin(rotation) : 0.0f;
    }
    const float sx = transform.scale.x * p.scale.x;
    const float sy = transform.scale.y * p.scale.y;
    const float a = sx * turnCos, b = sx * turnSin, c = -sy * turnSin, d = sy * turnCos;
    // Steps back half a side along both turned axes, so the quad is centred on (wx, wy). Size 10,
    // unscaled and unturned, spans wx - 5 to wx + 5.
    const float tx = -(a + c) * half + wx;
    const float ty = -(b + d) * half + wy;
    // Top-left, top-right, bottom-left, bottom-right, as every sprite.
    const float xs[4] = {tx, tx + a * size, tx + c * size, tx + (a + c) * size};
    const float ys[4] = {ty, ty + b * size, ty + d * size, ty + (b + d) * size};
    SVertex* vertex = quad.data();
    for (size_t i = 0; i < 4; ++i) {
        vertex[i].x = xs[i];
        vertex[i].y = space.flipY - ys[i];
        vertex[i].z = 0.0f;
        vertex[i].color = color.argb;
    }
}

} // namespace Xal
