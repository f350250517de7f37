#pragma once
// Where a running game's resident memory goes: textures (the decoded pixels we keep and
// the device's copies, which offscreen Mesa holds in ordinary memory), sounds (files,
// decoded samples, stream buffers) and the rest.
#include "Engine/core/Engine.h"

#include <cstddef>

namespace levelframe {

struct SMemory {
    size_t residentBytes = 0;
    size_t peakResidentBytes = 0;
    size_t texturePixelBytes = 0;  // decoded copies kept in our memory
    size_t textureDeviceBytes = 0; // copies uploaded to the device
    size_t textureFileBytes = 0;   // image files' bytes and alpha coverage kept instead of pixels
    size_t textureCount = 0;
    size_t soundBytes = 0;
    size_t resourceFileBytes = 0;  // other resources' file bytes (XML, scripts, ...)
};

SMemory MeasureMemory(Xal::CEngine& engine);
void PrintMemory(int level, const SMemory& memory);
// One line per character atlas page held: full decoded size, pixels held, device copy, file
// bytes kept, and the time to decode freed pixels again.
void PrintCharacterArt(Xal::CEngine& engine);
// One line per texture with a device copy, largest first: what the device memory is.
void PrintTextures(Xal::CEngine& engine);

} // namespace levelframe
