/*
 * Gives actions their default loading and start, and reads the frame time from the engine.
 */
#include "Engine/actions/BaseAction.h"

#include "Engine/core/Engine.h"

namespace Xal {

bool CBaseAction::LoadFromXML(const pugi::xml_node&) { return true; }

void CBaseAction::Start()
{
    blockElapsed = 0.0f;
    started = true;
}

float FrameTime() { return HasEngine() ? float(GetEngine().frameDelta) : 0.0f; }

} // namespace Xal
