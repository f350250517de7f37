/*
 * Holds the process's single SLevelParts, built on the first LevelParts() call.
 */
#include "Game/level/common/LevelParts.h"

namespace velkar {

SLevelParts& LevelParts()
{
    static SLevelParts parts;
    return parts;
}

} // namespace velkar
