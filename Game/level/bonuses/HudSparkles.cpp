/*
 * Switches a particle emitter between a timed burst, play without a time limit and stopped; a null
 * emitter is ignored in all three cases.
 */
#include "Game/level/bonuses/HudSparkles.h"

#include "Engine/scene/ParticleObject.h"

namespace velkar {

namespace {
constexpr float kBurstSeconds = 0.5f;
}

void SparkleBurst(Xal::CParticleObject* sparkles)
{
    if (sparkles) sparkles->Play(kBurstSeconds);
}

void SparkleSteady(Xal::CParticleObject* sparkles)
{
    if (sparkles) sparkles->Play(0.0f); // no time limit
}

void SparkleOff(Xal::CParticleObject* sparkles)
{
    if (sparkles) sparkles->Stop();
}

} // namespace velkar
