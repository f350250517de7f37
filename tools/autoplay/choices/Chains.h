#pragma once

// Production chains for a quick player: a ruined house whose goods another wanted house needs
// (and the counters lack) is worth building first, as a pile that pays for that house is.

namespace velkar {
class CBaseHouseObject;
class CSceneVelkar;
} // namespace velkar

namespace autoplay {

// Building this producer feeds a house worth building that the counters cannot pay for now.
constexpr int kFeedsAWantedHouse = 60;

// kFeedsAWantedHouse when the house lies in ruins (level 0), makes goods of a kind that a
// clickable house of some worth needs beyond what the counters hold; 0 otherwise.
int ChainHouseValue(const velkar::CSceneVelkar& scene, const velkar::CBaseHouseObject& house);

} // namespace autoplay
