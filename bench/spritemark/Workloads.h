#pragma once
// The moving things spritemark draws: sprites of one atlas texture, labels of ten
// characters and particles. Each workload lives under one layer of the scene tree and
// moves every object a little each frame through the ordinary scene operations.
#include "Engine/core/Engine.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace spritemark {

class IWorkload {
public:
    virtual ~IWorkload() = default;
    // Moves every object for frame number frame (before the engine's update).
    virtual void Move(int frame) = 0;
    // Objects actually alive and drawn (particles may still be filling the pool).
    virtual int Count() const = 0;
};

// Writes the atlas page, the glyph page and one emitter file per count (particles of
// side x side) under folder/Resources; false when a file cannot be written.
bool WriteData(const std::filesystem::path& folder, const std::vector<int>& particleCounts, float side);

std::unique_ptr<IWorkload> MakeSprites(Xal::CEngine& engine, int count, float side);
std::unique_ptr<IWorkload> MakeLabels(Xal::CEngine& engine, int count);
std::unique_ptr<IWorkload> MakeParticles(Xal::CEngine& engine, int count);

} // namespace spritemark
