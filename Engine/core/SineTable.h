#pragma once

namespace Xal {

// 4096-entry sine table shared by every rotation of the engine.
namespace SineTable {
constexpr int kSize = 4096;
void Fill();
float Sin(float radians);
float Cos(float radians);
} // namespace SineTable

} // namespace Xal
