/*
 * Holds the process's one set of level seams, built on first use.
 */
#include "Game/level/LevelParts.h"

namespace velkar {

SLevelParts& LevelParts()
{
    static SLevelParts parts;
    return parts;
}

} // namespace velkar
