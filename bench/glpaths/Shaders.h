#pragma once

#include "Engine/render/gl/GlShaders.h"

// The forms' shaders. Every one colours a fragment texture x vertex colour, as the
// engine's sprite stage does; they differ in where a corner's position comes from.
namespace glpaths::Shaders {

// The engine's own sprite stage: a mat4 over 24-byte vertices, and the fragment stage
// every form shares.
inline constexpr const char* kVertex24 = Xal::GlShaders::kVertex;
inline constexpr const char* kFragment = Xal::GlShaders::kFragment;

// 16-byte vertices: a 2D position, texel coordinates, the colour; a scale and offset.
inline constexpr const char* kVertex16 = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 uv;
uniform vec4 place;
uniform vec2 texel;
out vec4 vertexColor;
out vec2 texCoord;
void main()
{
    gl_Position = vec4(position * place.xy + place.zw, 0.0, 1.0);
    vertexColor = color;
    texCoord = uv * texel;
}
)";

// The corner of a sprite record: rect is x, y, width, height in pixels, uvRect the
// texels u0, v0, u1, v1. An unrotated sprite skips the sine and cosine, so that its
// corners are exact.
#define GLPATHS_CORNER                                                                                                 \
    "vec4 Corner(vec4 rect, float rotation, vec4 uvRect, vec2 corner, vec4 place, vec2 texel, out vec2 uv)\n"         \
    "{\n"                                                                                                              \
    "    vec2 local = corner * rect.zw;\n"                                                                             \
    "    if (rotation != 0.0) {\n"                                                                                     \
    "        float c = cos(rotation), s = sin(rotation);\n"                                                            \
    "        local = vec2(c * local.x - s * local.y, s * local.x + c * local.y);\n"                                    \
    "    }\n"                                                                                                          \
    "    uv = mix(uvRect.xy, uvRect.zw, corner) * texel;\n"                                                            \
    "    return vec4((rect.xy + local) * place.xy + place.zw, 0.0, 1.0);\n"                                            \
    "}\n"

// One instance per sprite, a 4-vertex strip: top-left, top-right, bottom-left, bottom-right.
inline constexpr const char* kVertexInstanced = "#version 330 core\n" GLPATHS_CORNER R"(
layout(location = 0) in vec4 rect;
layout(location = 1) in float rotation;
layout(location = 2) in vec4 color;
layout(location = 3) in vec4 uvRect;
uniform vec4 place;
uniform vec2 texel;
out vec4 vertexColor;
out vec2 texCoord;
void main()
{
    vec2 corner = vec2(gl_VertexID & 1, gl_VertexID >> 1);
    gl_Position = Corner(rect, rotation, uvRect, corner, place, texel, texCoord);
    vertexColor = color;
}
)";

// Records of two RGBA32UI texels in a texture buffer; PER_SPRITE (6, or 4 with an index
// pattern) vertices per sprite found by gl_VertexID. The prefix defines PER_SPRITE.
inline constexpr const char* kVertexBufferTextureBody = GLPATHS_CORNER R"(
uniform usamplerBuffer records;
uniform vec4 place;
uniform vec2 texel;
out vec4 vertexColor;
out vec2 texCoord;
// The quad pattern's corners: 0, 1, 2, 3, 2, 1.
const vec2 kCorners[6] = vec2[6](vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(1, 1), vec2(0, 1), vec2(1, 0));
void main()
{
    int id = gl_VertexID / PER_SPRITE;
    int k = gl_VertexID - id * PER_SPRITE;
    vec2 corner = PER_SPRITE == 6 ? kCorners[k] : vec2(k & 1, k >> 1);
    uvec4 a = texelFetch(records, id * 2);
    uvec4 b = texelFetch(records, id * 2 + 1);
    uint c = b.y;
    vertexColor = vec4(uvec4((c >> 16) & 255u, (c >> 8) & 255u, c & 255u, c >> 24)) / 255.0;
    vec4 uvRect = vec4(uvec4(b.z & 0xFFFFu, b.z >> 16, b.w & 0xFFFFu, b.w >> 16));
    gl_Position = Corner(uintBitsToFloat(a), uintBitsToFloat(b.x), uvRect, corner, place, texel, texCoord);
}
)";

// One point per sprite carrying the record; the geometry shader makes the strip.
inline constexpr const char* kVertexPassRecord = R"(#version 330 core
layout(location = 0) in vec4 rect;
layout(location = 1) in float rotation;
layout(location = 2) in vec4 color;
layout(location = 3) in vec4 uvRect;
out vec4 vRect;
out float vRotation;
out vec4 vColor;
out vec4 vUvRect;
void main()
{
    vRect = rect;
    vRotation = rotation;
    vColor = color;
    vUvRect = uvRect;
}
)";

inline constexpr const char* kGeometryQuad = "#version 330 core\n" GLPATHS_CORNER R"(
layout(points) in;
layout(triangle_strip, max_vertices = 4) out;
in vec4 vRect[];
in float vRotation[];
in vec4 vColor[];
in vec4 vUvRect[];
uniform vec4 place;
uniform vec2 texel;
out vec4 vertexColor;
out vec2 texCoord;
void main()
{
    for (int k = 0; k < 4; ++k) {
        gl_Position = Corner(vRect[0], vRotation[0], vUvRect[0], vec2(k & 1, k >> 1), place, texel, texCoord);
        vertexColor = vColor[0];
        EmitVertex();
    }
    EndPrimitive();
}
)";

#undef GLPATHS_CORNER

// A square point per sprite: position is its top-left corner, uv its top-left texel.
inline constexpr const char* kVertexPoint = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 uv;
uniform vec4 place;
uniform float side;
flat out vec4 vertexColor;
flat out vec2 uvOrigin;
void main()
{
    gl_Position = vec4((position + 0.5 * side) * place.xy + place.zw, 0.0, 1.0);
    gl_PointSize = side;
    vertexColor = color;
    uvOrigin = uv;
}
)";

inline constexpr const char* kFragmentPoint = R"(#version 330 core
flat in vec4 vertexColor;
flat in vec2 uvOrigin;
uniform sampler2D image;
uniform vec2 texel;
uniform float side;
out vec4 fragColor;
void main()
{
    fragColor = texture(image, (uvOrigin + gl_PointCoord * side) * texel) * vertexColor;
}
)";

} // namespace glpaths::Shaders
