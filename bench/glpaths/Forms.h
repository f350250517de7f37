#pragma once
// One way of handing a frame of sprites to OpenGL. Build turns the scene into the form's
// own arrays in client memory (the renderer's share); Submit makes the frame's GL calls
// (the device's and the driver's share), all with the same texture, blend and pixels.
#include "bench/glpaths/GlKit.h"
#include "bench/glpaths/Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace glpaths {

struct SShared {
    GLuint texture = 0;
    GLuint sampler = 0;
};

class IForm {
public:
    virtual ~IForm() = default;
    virtual void Build(const CScene& scene) = 0;
    virtual void Submit() = 0;
    // Draw calls of the last Submit.
    virtual int DrawCalls() const = 0;
};

struct SFormInfo {
    std::string name;
    int glVersion = 33; // the lowest core version it needs, 10 * major + minor
    std::string what;
};

// Every form this program knows, in the order it runs them; the first is the baseline.
const std::vector<SFormInfo>& AllForms();
// Null for an unknown name or when the program does not build.
std::unique_ptr<IForm> MakeForm(const std::string& name, const SShared& shared, int count);

// Forms whose vertices are the quads' corners, and forms reading one record per sprite.
std::unique_ptr<IForm> MakeVertexForm(const std::string& name, const SShared& shared, int count);
std::unique_ptr<IForm> MakeRecordForm(const std::string& name, const SShared& shared, int count);
std::unique_ptr<IForm> MakeTiledForm(const SShared& shared, int count);

// Pixels to clip space with y down: the engine's orthographic transform.
void OrthoMatrix(float out[16]);
inline constexpr float kScale[2] = {2.0f / float(kWidth), -2.0f / float(kHeight)};
inline constexpr float kOffset[2] = {-1.0f, 1.0f};

} // namespace glpaths
