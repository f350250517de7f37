#pragma once

// What a click on a booster's button does at once, by the booster's name.

#include <string>

namespace velkar {

class CSceneVelkar;

// Runs the action of the booster name on the level's objects; whether it did anything
// (a booster whose action finds nothing to do is not spent). braceletInEffect: products
// finished by the action are paid out at once.
bool RunBoosterAction(const std::string& name, CSceneVelkar& scene, bool braceletInEffect);
// Whether the action would do anything now, without running it.
bool BoosterActionWouldAct(const std::string& name, const CSceneVelkar& scene);

} // namespace velkar
