/*
 * Ties the decor element names used in level art to the classes created for them. Registration has
 * to come before such art is loaded, and a name changed here must be changed in the art files too.
 */
#include "Game/level/decor/DecorRegistration.h"

#include "Engine/scene/TypeRegistry.h"
#include "Game/level/decor/AnimalDecor.h"
#include "Game/level/decor/BoatsDecor.h"
#include "Game/level/decor/CatDecor.h"
#include "Game/level/decor/RiverDecor.h"
#include "Game/level/decor/SwayingPlant.h"

namespace velkar {

void RegisterDecorTypes(Xal::CTypeRegistry& registry)
{
    registry.RegisterType<CAnimalDecor>("game_decor_animals");
    registry.RegisterType<CBoatsDecor>("game_decor_boats");
    registry.RegisterType<CBushDecor>("game_decor_bush");
    registry.RegisterType<CCatDecor>("game_decor_cat");
    registry.RegisterType<CRiverDecor>("game_decor_river");
    registry.RegisterType<CTreeDecor>("game_decor_tree");
}

} // namespace velkar
