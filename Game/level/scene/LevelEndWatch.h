#pragma once

#include "Engine/scene/BaseObject.h"

namespace velkar {

class CSceneVelkar;

// Watches the workers walking to the end point once the last goal is met: the first one
// to stand there wins the level. Removes itself afterwards.
class CLevelEndWatch : public Xal::CBaseObject {
public:
    explicit CLevelEndWatch(CSceneVelkar& scene) : CBaseObject("LevelEndWatch"), scene(scene) {}

    int Update() override;

    // Marks the scene won for whoever inspects it (state dumps, the playtester): a hidden
    // label "level_won" whose text is the star rating.
    static void MarkWon(CSceneVelkar& scene);

private:
    CSceneVelkar& scene;
};

} // namespace velkar
