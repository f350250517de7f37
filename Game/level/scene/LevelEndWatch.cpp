/*
 * Checks the workers at each update and ends the level at the first one that has arrived and
 * stopped. It then leaves the hidden mark, tells the scene that a win is pending and destroys
 * itself, so this happens once.
 */
#include "Game/level/scene/LevelEndWatch.h"

#include "Engine/core/Utf.h"
#include "Engine/text/LabelObject.h"
#include "Game/level/scene/SceneVelkar.h"
#include "Game/level/workers/Worker.h"

namespace velkar {

int CLevelEndWatch::Update()
{
    if (IsDestroyed()) return 0;
    for (const CWorker* worker : scene.Workers()) {
        if (worker->GetJob() == CWorker::Locked || worker->GetJob() == CWorker::Hidden) continue;
        // A level without an end point is won as soon as a worker stops walking.
        const bool there = scene.GetEndPoint() < 0 || worker->GetCurrentPoint() == scene.GetEndPoint();
        // Being on the end point is not enough: a worker still walking through it does not count.
        if (worker->GetMoveState() == CPerson::Walking || !there) continue;
        MarkWon(scene);
        scene.SetWinPending();
        Destroy();
        return 0;
    }
    return CBaseObject::Update();
}

void CLevelEndWatch::MarkWon(CSceneVelkar& scene)
{
    // A second call changes nothing, so the label keeps the rating of the first.
    if (scene.GetChild("level_won", false)) return;
    auto* mark = new Xal::CLabelObject("level_won");
    mark->SetVisible(false);
    mark->SetText(Xal::Utf8ToUtf16(std::to_string(scene.StarRating())));
    scene.AddChild(mark);
}

} // namespace velkar
