#include "Game/level/houses/GuardsmanObject.h"

#include "Game/level/houses/GuardsmanHouse.h"
#include "Game/level/workers/Worker.h"

namespace velkar {

CGuardsmanObject::CGuardsmanObject(CGuardsmanHouseObject& owner) : CBasePathObject("GuardsmanTarget"), tower(owner)
{
    typeName = kTypeName;
    workDuration = kFightSeconds;
    SetHotSpot(Xal::HS_MD);
    SetSizeF(kWidth, kHeight, 0.0f);
    SetClickable(true);
}

int CGuardsmanObject::GetOrderKind() const
{
    return tower.GuardsmanRaids() && !beingTaken ? kValdorGuardsman : kNoOrder;
}

void CGuardsmanObject::Take()
{
    // Not the base: nothing is given, and the target serves the next raid again.
    beingTaken = false;
    workRemaining = 0.0f;
    DropFocus();
    tower.FoilRaid();
}

} // namespace velkar
