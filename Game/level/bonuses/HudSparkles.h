#pragma once

// The three states the HUD's sparkle emitters are switched between.

namespace Xal {
class CParticleObject;
}

namespace velkar {

// A short burst that stops by itself.
void SparkleBurst(Xal::CParticleObject* sparkles);
// Sparkles until switched off.
void SparkleSteady(Xal::CParticleObject* sparkles);
void SparkleOff(Xal::CParticleObject* sparkles);

} // namespace velkar
