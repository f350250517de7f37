#pragma once

// How a quick player meets the guard tower's raids: the valdors' barracks is worth building
// while a tower still raids, a raiding guardsman is driven off by a valdor before anything
// else, and while he walks the roads no other order can be placed, so none is tried.

namespace velkar {
class CBaseHouseObject;
class CBasePathObject;
class CSceneVelkar;
} // namespace velkar

namespace autoplay {

// Sending a valdor against the raiding guardsman outweighs every other order.
constexpr int kDriveOffGuardsman = 1000;

// The worth of sending a valdor at the object: kDriveOffGuardsman for a raiding guardsman,
// 0 for anything else.
int DriveOffValue(const velkar::CSceneVelkar& scene, const velkar::CBasePathObject& object);
// What building the house is worth against the raids: the barracks (not built yet) while a
// tower that can still raid stands on the level; a house whose build completes one of the
// level's remaining named goals.
int RaidHouseValue(const velkar::CSceneVelkar& scene, const velkar::CBaseHouseObject& house);
// While a guardsman walks the roads, only valdor orders are accepted.
bool RaidHoldsOrder(const velkar::CSceneVelkar& scene, const velkar::CBasePathObject& object);

} // namespace autoplay
