/*
 * Runs a particle emitter over a fixed pool of slots, from reserving them to batching their quads.
 * CreatePool must come first: it claims slots from a budget shared by all emitters and ties each
 * particle to one texture and one placement. Every frame Update runs down the emission time, moves
 * the living particles and births new ones into free slots, and Draw then copies the living quads
 * into the render batch. Births draw their values from the emitter's public ranges, and the zone
 * type picks the place. A slot is free whenever its particle is inactive, so nothing is allocated
 * while an effect runs.
 */
#include "Engine/scene/Emmiter.h"

#include "Engine/core/Engine.h"
#include "Engine/core/Log.h"
#include "Engine/render/TextureResource.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Xal {

namespace {

// Mask zones draw cells until they hit an allowed one; a mask with almost none falls back
// to a scan after this many draws, and one with none births at the zone's origin.
constexpr int kMaskDraws = 4096;

std::atomic<int64_t> g_pooledParticles{0};

} // namespace

int64_t CEmmiter::PooledParticles() { return g_pooledParticles.load(); }

int ParticleRandomNumber() { return std::rand() % 32768; }

float ParticleRandom(float min, float max) { return min + (max - min) * float(ParticleRandomNumber()) / 32767.0f; }

CEmmiter::CEmmiter(std::string objectName) : CBaseObject(std::move(objectName)) {}

CEmmiter::~CEmmiter()
{
    ReleasePool();
    ReleasePoolTexture();
}

// Gives this emitter's share back to the common budget. Zeroing pooledHere makes a second call
// harmless, as when the destructor follows a CreatePool that was refused.
void CEmmiter::ReleasePool()
{
    particles.clear();
    particles.shrink_to_fit();
    g_pooledParticles -= pooledHere;
    pooledHere = 0;
    count = 0;
}

// Only a texture obtained from the resource manager is released; the placeholder is never counted,
// so it is just forgotten.
void CEmmiter::ReleasePoolTexture()
{
    if (poolTexture && textureCounted && HasEngine()) GetEngine().resources->Release(poolTexture);
    poolTexture = nullptr;
    textureCounted = false;
}

void CEmmiter::CreatePool(const std::string& texturePath, int poolSize)
{
    // The old pool goes first so that its own particles do not count against the new one.
    ReleasePoolTexture();
    ReleasePool();
    if (poolSize > kMaxParticles) {
        Info("Particles %s: a pool of %d is more than %d an emitter; it is left empty", name.c_str(), poolSize,
             kMaxParticles);
    } else if (poolSize > 0) {
        // Reserve first, then check the total from before. With 200000 pooled, asking for 60000
        // gives 260000, over 250000, so the reservation is taken back and count stays 0.
        const int64_t before = g_pooledParticles.fetch_add(poolSize);
        if (before + poolSize <= kMaxPooledParticles) {
            pooledHere = poolSize;
            count = poolSize;
        } else {
            g_pooledParticles -= poolSize;
            Info("Particles %s: a pool of %d would pass the budget of %lld particles of all emitters (%lld pooled); "
                 "it is left empty",
                 name.c_str(), poolSize, static_cast<long long>(kMaxPooledParticles), static_cast<long long>(before));
        }
    }
    if (HasEngine() && !texturePath.empty()) {
        CEngine& engine = GetEngine();
        IResource* resource = engine.resources->Get(texturePath);
        poolTexture = dynamic_cast<CTextureResource*>(resource);
        if (!poolTexture || !poolTexture->info.texture) {
            // A resource that is no texture, or has none loaded, was still fetched and must be
            // given back before the placeholder replaces it.
            if (resource) engine.resources->Release(resource);
            poolTexture = engine.textures->PlaceholderResource();
        } else {
            textureCounted = true;
        }
    }
    particles.resize(size_t(count));
    for (CParticle& particle : particles) {
        particle.texture = poolTexture;
        // Particles point into this emitter, so they are valid only while it stays at the same
        // address.
        particle.transform.parent = &particleSpace;
    }
}

void CEmmiter::RefreshSpace() { particleSpace = GetWorldTransform(); }

int CEmmiter::ActiveCount() const
{
    int alive = 0;
    for (const CParticle& particle : particles) alive += particle.active ? 1 : 0;
    return alive;
}

// An explicit n births even while stopped; only -1 respects the flag.
void CEmmiter::Emit(int n)
{
    if (stopped && n == -1) return;
    if (n == -1) n = rate;
    RefreshSpace();
    EmitFromPool(n);
}

void CEmmiter::EmitFromPool(int n)
{
    for (CParticle& particle : particles) {
        if (!particle.active) {
            // The one angle serves both the place on a ring and the particle's own angle in Spawn.
            const float angle = ParticleRandom(angleMin, angleMax);
            Vector place;
            if (!BirthPlace(angle, place)) return;
            particle.transform.position = place;
            const Vector sizes{ParticleRandom(sizeMin.x, sizeMax.x), ParticleRandom(sizeMin.y, sizeMax.y),
                               ParticleRandom(sizeMin.z, sizeMax.z)};
            const float angular = ParticleRandom(angularMin, angularMax);
            const float acceleration = ParticleRandom(velocityMin, velocityMax);
            const float speed = ParticleRandom(speedMin, speedMax);
            const float life = ParticleRandom(lifeMin, lifeMax);
            particle.Spawn(life, startColor, midColor, endColor, angle, speed, acceleration, sizes, angular);
            --n;
        }
        // Tested after every slot, taken or not. With n = 2 and slots 1 and 3 free, both are
        // filled and the walk ends at slot 3.
        if (n <= 0) return;
    }
}

bool CEmmiter::BirthPlace(float angle, Vector& place)
{
    switch (zoneType) {
    case ZoneRing: {
        const float radius = ParticleRandom(ringMin, ringMax);
        // The angle is in radians and y is subtracted: radius 10 at a quarter turn lands 10 below
        // the origin's y value.
        place = {zoneOrigin.x + radius * std::cos(angle), zoneOrigin.y - radius * std::sin(angle), 0.0f};
        return true;
    }
    case ZoneRectangle: {
        const float x = ParticleRandom(-halfWidth, halfWidth);
        const float y = ParticleRandom(-halfHeight, halfHeight);
        place = {x + zoneOrigin.x, y + zoneOrigin.y, 0.0f};
        return true;
    }
    case ZonePointList:
        if (nextPoint >= 0 && size_t(nextPoint) < points.size()) {
            place = points[size_t(nextPoint)] + zoneOrigin;
            ++nextPoint;
            return true;
        }
        // Three points give three births; the fourth attempt stops the emitter. nextPoint is not
        // rewound here.
        stopped = true;
        return false;
    case ZoneMask: place = MaskCell(); return true;
    default: place = zoneOrigin; return true;
    }
}

Vector CEmmiter::MaskCell()
{
    // Cells are drawn from the first width - 1 columns and height - 1 rows.
    const int columns = maskWidth - 1, rows = maskHeight - 1;
    // This size check keeps every index below inside the mask. Rows are still maskWidth apart: in
    // a 4 by 3 mask, cell (2, 1) is entry 6.
    if (columns <= 0 || rows <= 0 || mask.size() < size_t(maskWidth) * size_t(maskHeight)) return zoneOrigin;
    const auto allowed = [&](int i, int j) { return mask[size_t(j) * size_t(maskWidth) + size_t(i)] == 1; };
    for (int draw = 0; draw < kMaskDraws; ++draw) {
        const int i = ParticleRandomNumber() % columns;
        const int j = ParticleRandomNumber() % rows;
        if (allowed(i, j)) return zoneOrigin + Vector(float(i), float(j), 0.0f);
    }
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i)
            if (allowed(i, j)) return zoneOrigin + Vector(float(i), float(j), 0.0f);
    return zoneOrigin;
}

int CEmmiter::Update()
{
    const float dt = HasEngine() ? float(GetEngine().frameDelta) : 0.0f;
    // A time of zero or less from the start means no limit. With 0.05 left and steps of 0.02, the
    // third step stops the births, while living particles carry on.
    if (emissionTime > 0.0f) {
        emissionTime -= dt;
        if (emissionTime <= 0.0f) {
            emissionTime = 0.0f;
            stopped = true;
        }
    }
    // Must precede the particle updates and births, which use this placement.
    RefreshSpace();
    const SParticleSpace space = SParticleSpace::Of(&particleSpace, HasEngine() ? GetEngine().render.FlipY() : 0.0f);
    // Counted after each particle's update, so slots freed in this frame can be refilled at once.
    size_t alive = 0;
    for (CParticle& particle : particles) {
        particle.Update(dt, space);
        alive += particle.active ? 1 : 0;
    }
    // A full pool has no slot to birth into: the walk over it is spared.
    if (!stopped && alive < particles.size()) EmitFromPool(rate);
    return 0;
}

// The emitter's own visible flag is not consulted: code that builds emitters hides them
// and still expects their particles drawn (a hidden parent still hides them all).
int CEmmiter::Draw()
{
    if (!HasEngine()) return 0;
    // Looking for a living particle first leaves the render state untouched when there is nothing
    // to draw.
    auto firstAlive = particles.begin();
    while (firstAlive != particles.end() && !firstAlive->active) ++firstAlive;
    if (firstAlive == particles.end()) return 0;
    CRender& render = GetEngine().render;
    render.SetBlendMode(additive ? CRender::kBlendAdditive : CRender::kBlendNormal);
    render.SetTextureWrap(false);
    CTexture* texture = poolTexture ? poolTexture->info.texture : nullptr;
    // The living particles' quads go straight into the batch, as much of it as is free.
    for (auto it = firstAlive; it != particles.end();) {
        int room = 0;
        // The slots left are an upper bound on the quads needed. If 100 live and room is 60, the
        // first pass commits 60 and the next goes on from the same iterator.
        SVertex* out = render.ReserveQuads(texture, int(particles.end() - it), room);
        if (!out) return 0;
        int written = 0;
        for (; it != particles.end() && written < room; ++it) {
            if (!it->active) continue;
            // Four vertices a quad, packed by written rather than by slot, so inactive particles
            // leave no gaps.
            std::memcpy(out + written * 4, it->quad.data(), sizeof(it->quad));
            ++written;
        }
        render.CommitQuads(written);
    }
    return 0;
}

} // namespace Xal
