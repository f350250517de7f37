/*
 * Reports a scene's deletion to its manager, if one is set.
 */
#include "Engine/scene/BaseScene.h"

#include "Engine/scene/SceneManager.h"

namespace Xal {

CBaseScene::~CBaseScene()
{
    if (manager) manager->OnSceneDeleted(this);
}

} // namespace Xal
