#include "Engine/scene/ScreenScene.h"

namespace Xal {

void CScreenScene::OnShow()
{
    if (loaded) return;
    loaded = true;
    LoadFromFile(screen);
}

} // namespace Xal
